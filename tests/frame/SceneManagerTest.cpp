/*
 * Drives GameSceneManager and ResourcesCache inside a running engine. The scene tests open the
 * start-up scene and switch either through GoToState or directly through the engine, then compare
 * the state the manager reports with the scene that is really active. The cache tests write a
 * small picture into the fixture's folder, add that folder as an asset root and compare sprite
 * pointers to tell a cached sprite from a newly loaded one. The cache singleton is created and
 * destroyed around each of those tests.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/frame/FrameFixture.h"
#include "services/ResourcesCache.h"

namespace bramblewick::test {
namespace {

using Scene = GameSceneManager::Scene;

class RecordingListener final : public ISceneLoadedListener {
public:
    // Keeps the names in the order of the calls, so a test can check both which scene was reported
    // and how often.
    void OnSceneLoaded(const bramblewick::Scene& scene) override { _unloaded.push_back(scene.name); }
    std::vector<std::string> _unloaded;
};

class GameSceneManagerTest : public FrameTest {};

TEST_F(GameSceneManagerTest, NamesScenesAndTellsListenersWhatWasUnloaded) {
    OpenStartupAndLoad();
    GameSceneManager& scenes = *ComponentSingleton<GameSceneManager>::Get();
    EXPECT_EQ(scenes.GetCurrentScene(), Scene::Startup);
    EXPECT_EQ(scenes.GetSceneName(Scene::Game), FrameScenes::GAME);
    EXPECT_EQ(scenes.GetSceneName(Scene::None), "");

    RecordingListener listener;
    scenes.RegisterListener(&listener);
    scenes.GoToState(Scene::MainMenu);
    // Asked outside a frame: done at once.
    EXPECT_EQ(scenes.GetCurrentScene(), Scene::MainMenu);
    EXPECT_EQ(listener._unloaded, std::vector<std::string>{FrameScenes::STARTUP});
    // The listener is a local, so it is taken off the manager before it goes out of scope. The
    // count staying at 1 after the next switch shows that it is no longer called.
    scenes.UnregisterListener(&listener);
    scenes.GoToState(Scene::Game);
    EXPECT_EQ(listener._unloaded.size(), 1u);

    // A scene no pair names is None; a state no pair names asks for the empty name, which fails.
    engine().GetScenes().Register("Elsewhere", [](SceneBuilder& builder) { builder.AddRoot("Thing"); });
    engine().GetScenes().LoadScene("Elsewhere");
    EXPECT_EQ(scenes.GetCurrentScene(), Scene::None);
    // Relies on the pair for Scene::Game being the last in _scenes. With another pair after it,
    // GoToState would still find the name and leave "Elsewhere".
    scenes._scenes.pop_back();
    scenes.GoToState(Scene::Game);
    EXPECT_EQ(ActiveScene(), "Elsewhere");
}

TEST_F(GameSceneManagerTest, WhileTheEngineSwitchesTheCurrentSceneIsStillThePreviousOne) {
    OpenStartupAndLoad();
    GameSceneManager& scenes = *ComponentSingleton<GameSceneManager>::Get();
    engine().GetScenes().LoadSceneAsync(FrameScenes::MAIN_MENU);
    // One frame is too short for the asynchronous load to finish, and the five that follow are
    // enough.
    Frames(1);
    EXPECT_EQ(scenes.GetCurrentScene(), Scene::Startup);
    Frames(5);
    EXPECT_EQ(scenes.GetCurrentScene(), Scene::MainMenu);
}

class ResourcesCacheTest : public FrameTest {
protected:
    void SetUp() override {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 30, 90, 255));
        std::filesystem::create_directories(_folder.Path() / "Images");
        // Saved with its extension, while the tests ask for "Images/berry" without one.
        SDL_SaveBMP(surface, (_folder.Path() / "Images" / "berry.bmp").string().c_str());
        SDL_FreeSurface(surface);
        engine().GetAssetPaths().AddRoot(_folder.Path());
        ResourcesCache::CreateInstance();
    }
    void TearDown() override { ResourcesCache::DestroyInstance(); }
};

TEST_F(ResourcesCacheTest, LoadSpriteLoadsOnceAndLoadSprite2Afresh) {
    ResourcesCache& cache = *ResourcesCache::Get();
    SpritePtr first = cache.LoadSprite("Images/berry");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 4);
    EXPECT_EQ(cache.LoadSprite("Images/berry"), first);
    EXPECT_EQ(cache._spritesCached.size(), 1u);

    SpritePtr fresh = cache.LoadSprite2("Images/berry");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    // Both first and fresh are still held here, so a different pointer means a different sprite
    // and not a reused address.
    EXPECT_NE(cache.LoadSprite2("Images/berry"), fresh);
    EXPECT_EQ(cache.LoadSprite2("Images/none"), nullptr);
    EXPECT_THROW(cache.LoadSprite2("../escape"), InvalidResourcePath);
}

}  // namespace
}  // namespace bramblewick::test
