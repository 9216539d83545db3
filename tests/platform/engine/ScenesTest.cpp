/*
 * Checks how the scene manager swaps scenes: at once, at the end of a frame, or over several
 * frames. The fixture registers three scenes whose builders each add one root named after the
 * scene, so looking up a root tells which scene is present. Listeners write unload and load events
 * into a shared list, which lets tests check their order as well as the final state.
 */
#include <string>
#include <vector>

#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

class Caller : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // An empty std::function throws when called, so the test for a target lets a callback
        // clear itself and later frames pass quietly.
        if (onUpdate) onUpdate();
    }
};

class ScenesTest : public EngineTest {
protected:
    void SetUp() override {
        SceneManager& scenes = engine.GetScenes();
        for (const char* name : {"Loader", "StartupScene", "MainMenu"}) {
            // The name is captured as a pointer. That is valid for as long as the builder is kept,
            // because it points to a string literal.
            scenes.Register(name, [name](SceneBuilder& scene) { scene.AddRoot(std::string(name) + "Root"); });
        }
        scenes.SceneUnloaded().AddListener([this](const Scene& s) { events.push_back("unloaded " + s.name); });
        scenes.SceneLoaded().AddListener([this](const Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name); });
    }
    GameObject* Find(const char* name) { return engine.GetWorld().FindObject(name); }
    std::vector<std::string> events;
};

TEST_F(ScenesTest, LoadingReplacesTheSceneButKeepsSurvivors) {
    ASSERT_TRUE(engine.GetScenes().LoadScene("Loader"));
    GameObject& systems = engine.CreateObject("GameSystems");
    // Only this object is marked to survive. Temporary is created in the same way without the mark
    // and must vanish with the Loader scene.
    engine.DontDestroyOnLoad(systems);
    engine.CreateObject("Temporary");
    engine.GetScenes().LoadScene("MainMenu");
    EXPECT_EQ(Find("LoaderRoot"), nullptr);
    EXPECT_EQ(Find("Temporary"), nullptr);
    EXPECT_EQ(Find("GameSystems"), &systems);
    EXPECT_NE(Find("MainMenuRoot"), nullptr);
    EXPECT_EQ(engine.GetScenes().GetActiveScene().name, "MainMenu");
    // The first entry has no scene name because the world starts in an unnamed scene, which is
    // unloaded too. Each unload comes before the load that replaces it.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded ", "loaded Loader", "unloaded Loader", "loaded MainMenu"}));
}

TEST_F(ScenesTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    engine.GetScenes().LoadScene("Loader");
    auto& caller = engine.CreateObject("caller").AddComponent<Caller>();
    bool loaderStillThere = false;
    // The lookup follows the request within the same Update, so it shows that the old tree is
    // still present while components run. Clearing the callback limits the request to one frame.
    caller.onUpdate = [&] {
        engine.GetScenes().LoadScene("MainMenu");
        loaderStillThere = Find("LoaderRoot") != nullptr;
        caller.onUpdate = nullptr;
    };
    Frames(1);
    EXPECT_TRUE(loaderStillThere);
    EXPECT_EQ(Find("LoaderRoot"), nullptr);
    EXPECT_NE(Find("MainMenuRoot"), nullptr);
}

TEST_F(ScenesTest, AsyncLoadReportsProgressThenSwitches) {
    engine.GetScenes().LoadScene("Loader");
    auto op = engine.GetScenes().LoadSceneAsync("StartupScene");
    std::vector<float> progress{op->GetProgress()};
    while (!op->IsDone()) {
        // The old scene must remain through all the waiting frames, up to the one that completes
        // the operation.
        EXPECT_NE(Find("LoaderRoot"), nullptr);
        Frames(1);
        progress.push_back(op->GetProgress());
    }
    // The first value is read before a frame has run, so five values mean four frames: three of
    // 0.3 each and a last one that makes the switch.
    const std::vector<float> expected{0.0f, 0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(Find("LoaderRoot"), nullptr);
    EXPECT_NE(Find("StartupSceneRoot"), nullptr);
}

TEST_F(ScenesTest, AnUnknownSceneIsRefusedAndChangesNothing) {
    engine.GetScenes().LoadScene("Loader");
    // Drops the events of loading Loader, so that the list can prove the refused requests raised
    // none.
    events.clear();
    EXPECT_FALSE(engine.GetScenes().LoadScene(""));
    auto op = engine.GetScenes().LoadSceneAsync("Nowhere");
    // A refused async load still returns an operation, and it is done at once. Callers must ask
    // HasFailed, since IsDone alone does not mean that the scene was loaded.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->HasFailed());
    Frames(2);
    EXPECT_NE(Find("LoaderRoot"), nullptr);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace bramblewick::test
