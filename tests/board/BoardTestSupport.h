#pragma once
// What the board's fixtures share: a headless engine at the board's step, a save of their own with
// the tutorial done, and the real sound manager with the generated clips.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"

namespace bramblewick::board_test_support {

inline constexpr float STEP = 1.0f / 60.0f;

// Drawing on: pictures at the game's own resolution.
inline EngineConfig Config(bool render) {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.render = render;
    if (render) {
        config.width = 1080;
        config.height = 1920;
    }
    config.fixedTimeStep = STEP;
    config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
    return config;
}

inline MiscUISaveData& Misc() { return *GamePersistencySystem::Get()->GetData()->_gameSpecificData._miscUISaveData; }

// A fresh save in a temporary folder (returned), with the tutorial done.
inline std::filesystem::path MakeSave(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    GamePersistencySystem::CreateInstance();
    GamePersistencySystem::Get()->SetSaveFolder(pattern);
    GamePersistencySystem::Get()->SetData(AllGameSaveData{});
    Misc()._hasFinishedTutorial = true;
    return pattern;
}

inline void MakeSound(Engine& engine) {
    GameObject& object = engine.CreateObject("SoundManager");
    engine.DontDestroyOnLoad(object);
    SoundManager& manager = AddSoundManager(object, SoundCatalog::Load(engine.GetAssetPaths()));
    ComponentSingleton<SoundManager>::InitInstance(&manager);
}

}  // namespace bramblewick::board_test_support
