#pragma once
// The game-systems template ("Prefabs/GameSystems") and the layouts of the four scenes.
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

// Engine names of the scenes; the loader scene is the one the program opens first.
struct FrameScenes {
    static constexpr const char* LOADER = "LoaderScene";
    static constexpr const char* STARTUP = "StartupScene";
    static constexpr const char* MAIN_MENU = "MainMenuScene";
    static constexpr const char* GAME = "GameScene";
};

// The UI's main menu content, placed in the main menu scene when the UI registers it.
constexpr const char* MAIN_MENU_CONTENT_TEMPLATE = "Prefabs/UI/MainMenu/UIMainMenu";

void RegisterFrameTemplates(TemplateRegistry& templates, SceneManager& scenes);

}  // namespace bramblewick
