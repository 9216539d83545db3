#pragma once
// A headless engine with the frame's templates and scenes, a tween system, and a save folder of
// its own; helpers to step frames, tap and find screen objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TestScope.h"
#include "frame/FrameTemplates.h"
#include "services/LoadingController.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/TweenSystem.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "frame/Game.h"
#include "frame/scenes/GameSceneManager.h"

namespace bramblewick::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-frame-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline EngineConfig FrameEngineConfig() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.width = 270;  // a small frame: the tests look at layouts, not at pixels
    config.height = 480;
    config.assetRoots = {BRAMBLEWICK_ASSETS_DIR};
    return config;
}

class FrameTest : public testing_support::ScopedTest {
protected:
    FrameTest() {
        GameLaunchOptions options;
        options._saveFolder = _folder.Path();
        Game::SetLaunchOptions(options);
        _engine = std::make_unique<Engine>(FrameEngineConfig());
        _tweens = std::make_unique<TweenSystem>(*_engine);
        RegisterFrameTemplates(_engine->GetTemplates(), _engine->GetScenes());
    }
    ~FrameTest() override {
        _engine->Shutdown();
        _tweens.reset();
        _engine.reset();
        testing_support::TestScope::End();
    }

    // A new engine, as a new run of the game would have; the save folder stays.
    void Restart() {
        _engine->Shutdown();
        _tweens.reset();
        _engine.reset();
        Messenger::Cleanup();
        _engine = std::make_unique<Engine>(FrameEngineConfig());
        _tweens = std::make_unique<TweenSystem>(*_engine);
        RegisterFrameTemplates(_engine->GetTemplates(), _engine->GetScenes());
    }

    Engine& engine() { return *_engine; }
    void Frames(int n) { _engine->RunFrames(n); }
    std::string ActiveScene() const { return _engine->GetScenes().GetActiveScene().name; }
    // Steps until the named scene is active; false after `limit` frames.
    bool FramesUntilScene(const std::string& name, int limit = 30) {
        for (int i = 0; i < limit && ActiveScene() != name; ++i) _engine->Step();
        return ActiveScene() == name;
    }
    // Straight into the start-up scene (outside a frame the load happens at once), then frames
    // until the start-up account flow has finished loading.
    void OpenStartupAndLoad() {
        _engine->GetScenes().LoadScene(FrameScenes::STARTUP);
        for (int i = 0; i < 30 && !(LoadingController::Get() && LoadingController::Get()->IsLoaded()); ++i) {
            _engine->Step();
        }
    }
    Game* game() const { return ComponentSingleton<Game>::Get(); }
    GameObject* Find(const std::string& name) const { return _engine->GetWorld().FindObject(name); }
    Vector2 CentreOf(const std::string& name) const {
        GameObject* object = Find(name);
        if (object == nullptr) return {};
        return object->GetComponent<RectTransform>()->GetWorldRect().Center();
    }
    void Tap(Vector2 point) {
        _engine->GetInput().InjectTouchDown(0, point);
        _engine->Step();
        _engine->GetInput().InjectTouchUp(0, point);
        _engine->Step();
    }
    // Counts every save that reached the disk from now on.
    int& CountSaves() {
        GamePersistencySystem::Get()->SetUploadAfterSave([this] { ++_saves; });
        return _saves;
    }

    TempFolder _folder;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<TweenSystem> _tweens;
    int _saves = 0;
};

}  // namespace bramblewick::test
