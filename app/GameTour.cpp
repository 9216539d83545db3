#include "app/GameTour.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/templates/frame/FrameTemplates.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectTransform.h"
#include "shell/frame/ComponentSingleton.h"
#include "shell/frame/Game.h"
#include "shell/frame/scenes/GameSceneManager.h"

namespace bramblewick {
namespace {

constexpr int SETTLE_FRAMES = 60;  // a second at the headless step: animations end, bars hide
constexpr int MAX_WAIT_FRAMES = 600;

bool InScene(Engine& engine, const char* name) { return engine.GetScenes().GetActiveScene().name == name; }

bool WaitForScene(Engine& engine, const char* name) {
    for (int i = 0; i < MAX_WAIT_FRAMES && !InScene(engine, name) && !engine.IsQuitRequested(); ++i) engine.Step();
    return InScene(engine, name);
}

void Tap(Engine& engine, Vector2 point) {
    engine.GetInput().InjectTouchDown(0, point);
    engine.Step();
    engine.GetInput().InjectTouchUp(0, point);
    engine.Step();
}

// The centre of a button of the active screen whose object name contains the word.
bool FindButton(Engine& engine, const std::string& word, Vector2& centre) {
    for (Button* button : engine.GetWorld().FindObjectsOfType<Button>()) {
        GameObject& object = button->GetGameObject();
        if (object.GetName().find(word) == std::string::npos) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) {
            centre = rect->GetWorldRect().Center();
            return true;
        }
    }
    return false;
}

void Shot(Engine& engine, const std::filesystem::path& file) {
    if (engine.SaveFrame(file)) std::cout << "  " << file.string() << '\n';
}

}  // namespace

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0.0;
            fields >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0.0;
}

int RunGameTour(Engine& engine, const std::filesystem::path& folder, std::chrono::steady_clock::time_point launched) {
    std::filesystem::create_directories(folder);
    std::cout << "No display here: Bramblewick plays a short tour by itself.\nScreenshots:\n";

    if (!WaitForScene(engine, FrameScenes::STARTUP)) {
        std::cerr << "bramblewick: the start-up screen never opened\n";
        return 1;
    }
    const auto firstFrame = std::chrono::steady_clock::now();
    Shot(engine, folder / "0-loading.png");
    // The loading bar hides half a second of wall clock after loading: let real time pass too.
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        engine.Step();
        SDL_Delay(12);
    }
    Shot(engine, folder / "1-startup.png");
    if (Game::HasStartupError()) {
        std::cerr << "bramblewick: the game could not start: " << Game::GetStartupError() << '\n';
        engine.Shutdown();
        return 1;
    }

    // The player taps the title.
    Vector2 title;
    if (GameObject* titleObject = engine.GetWorld().FindObject("Title")) {
        if (auto* rect = titleObject->GetComponent<RectTransform>()) title = rect->GetWorldRect().Center();
    }
    Tap(engine, title);
    WaitForScene(engine, FrameScenes::MAIN_MENU);
    for (int i = 0; i < SETTLE_FRAMES; ++i) engine.Step();
    Shot(engine, folder / "2-main-menu.png");
    const double menuMegabytes = ResidentMegabytes();

    // Then the start button, or the scene change it makes when the menu has no buttons yet.
    Vector2 start;
    if (FindButton(engine, "Start", start)) {
        Tap(engine, start);
    } else if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
        scenes->GoToState(GameSceneManager::Scene::Game);
    }
    WaitForScene(engine, FrameScenes::GAME);
    for (int i = 0; i < SETTLE_FRAMES; ++i) engine.Step();
    Shot(engine, folder / "3-game.png");

    std::string savePath;
    if (const GamePersistencySystem* persistency = GamePersistencySystem::Get()) {
        savePath = persistency->GetSaveDataFilePath();
    }
    if (Game* game = ComponentSingleton<Game>::Get()) game->ExitGame();
    engine.Shutdown();

    const auto toFirstFrame = std::chrono::duration<double, std::milli>(firstFrame - launched).count();
    std::cout << "The save went to " << savePath << '\n'
              << "Start-up to the first frame of the start-up screen: " << static_cast<int>(toFirstFrame)
              << " ms; resident memory at the main menu: " << static_cast<int>(menuMegabytes) << " MB\n";
    return 0;
}

}  // namespace bramblewick
