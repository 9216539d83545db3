#pragma once
// The whole game, headless, from the loader scene on, with a save folder of its own; the built-in
// player's taps and drags drive it, and every frame can be watched through an update hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestScope.h"
#include "app/AutoPlayer.h"
#include "frame/GameContent.h"
#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "frame/FrameTemplates.h"
#include "core/GameCore.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "frame/Game.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/tutorial/UITutorial.h"

namespace bramblewick::test {

class GameFolder {
public:
    GameFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-game-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        _path = pattern;
    }
    ~GameFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The engine of a whole-game test: headless, silent, nothing drawn (the flows look at what the
// objects show, not at pixels).
inline EngineConfig WholeGameConfig() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.render = false;
    config.width = 270;
    config.height = 480;
    config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
    return config;
}

class GameFlowTest : public testing_support::ScopedTest {
protected:
    GameFlowTest() { Launch(); }
    ~GameFlowTest() override {
        Close();
        GameTime::SetWallClockOverride(nullptr);
    }

    void Launch() {
        GameLaunchOptions options;
        options._saveFolder = _folder.Path();
        options._deploymentSettings = _deployment;
        Game::SetLaunchOptions(options);
        _engine = std::make_unique<Engine>(WholeGameConfig());
        _tweens = std::make_unique<TweenSystem>(*_engine);
        RegisterGameContent(*_engine);
        _engine->GetScenes().LoadScene(FrameScenes::LOADER);
        _player = std::make_unique<AutoPlayer>(*_engine, _play);
        _hook = _engine->AddUpdateHook([this] {
            for (const auto& watcher : _watchers) watcher();
        });
    }

    // Quits as a player closing the game would (it saves), and forgets the engine.
    void Close() {
        if (!_engine) return;
        _engine->RemoveUpdateHook(_hook);
        _watchers.clear();
        _engine->Shutdown();
        _player.reset();
        _tweens.reset();
        _engine.reset();
        Messenger::Cleanup();
    }

    void Restart() {
        Close();
        Launch();
    }

    Engine& engine() { return *_engine; }
    AutoPlayer& player() { return *_player; }
    GameCore& core() { return *WeakSingleton<GameCore>::Get(); }
    MiscUISaveData& misc() { return *GamePersistencySystem::Get()->GetData()->_gameSpecificData._miscUISaveData; }

    // Runs `frames` frames, watching each with `watch`.
    void Watch(std::function<void()> watch) { _watchers.push_back(std::move(watch)); }

    // The player's decisions until `done` holds or the game time runs out; true when done.
    bool PlayUntil(const std::function<bool()>& done, double gameSeconds) {
        const double end = player().GetBoardSeconds() + gameSeconds;
        while (!done() && player().GetBoardSeconds() < end) {
            player().Act();
            player().Frames(15);
        }
        return done();
    }

    bool TutorialRunning() { return engine().GetWorld().FindObjectOfType<UITutorial>() != nullptr; }

    ArenaDisplayer* Arena() { return engine().GetWorld().FindObjectOfType<ArenaDisplayer>(); }

    // The name of the content of the popup on top, or "".
    std::string TopPopup() {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        if (top == nullptr) return "";
        if (auto* content = dynamic_cast<Component*>(top->GetContent())) return content->GetGameObject().GetName();
        return top->GetGameObject().GetName();
    }

    GameFolder _folder;
    // What the next Launch (or Restart) starts with: the deployment settings (built-in defaults
    // unless a test sets them) and the built-in player's options.
    DeploymentSettings _deployment;
    AutoPlayer::Options _play = [] {
        AutoPlayer::Options play;
        play.speed = 1.0;
        return play;
    }();
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<TweenSystem> _tweens;
    std::unique_ptr<AutoPlayer> _player;
    std::vector<std::function<void()>> _watchers;
    std::uint64_t _hook = 0;
};

}  // namespace bramblewick::test
