/*
 * Pins down the order in which components get their hooks, and how objects are found, moved and
 * destroyed. Recorders write their hooks as tagged lines into one shared log, so comparing the
 * whole log checks the order across objects as well as within one. A test can hang work on
 * onUpdate to create or destroy objects in the middle of a frame. Clearing the log between steps
 * leaves just the entries of the next step.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

using Log = std::vector<std::string>;

// Writes every hook it gets into a shared log, prefixed with its tag.
class Recorder : public Component {
public:
    // The log is held by reference and is written to even in OnDestroy, so it must outlive the
    // component.
    Recorder(Log& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    std::function<void()> onUpdate;
    int field = 0;  // set by builders, read in Awake

protected:
    // The field shows up in the entry when it is not zero: 7 gives "a.Awake7". That reveals
    // whether it was set before Awake ran.
    void Awake() override { _log.push_back(_tag + ".Awake" + (field ? std::to_string(field) : "")); }
    void OnEnable() override { _log.push_back(_tag + ".OnEnable"); }
    void Start() override { _log.push_back(_tag + ".Start"); }
    void Update() override {
        _log.push_back(_tag + ".Update");
        // Runs after the entry is written, so whatever the callback causes is logged behind this
        // component's own Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { _log.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { _log.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { _log.push_back(_tag + ".OnDestroy"); }
    void OnApplicationFocus(bool focus) override { _log.push_back(_tag + ".Focus" + (focus ? "1" : "0")); }
    void OnApplicationPause(bool paused) override { _log.push_back(_tag + ".Pause" + (paused ? "1" : "0")); }
    void OnApplicationQuit() override { _log.push_back(_tag + ".Quit"); }

private:
    Log& _log;
    std::string _tag;
};

// Keeps its own engine instead of deriving from EngineTest: an engine in the base class would be
// destroyed after this class's log. Members are destroyed in reverse order, so log has to stay
// declared before engine.
class LifecycleTest : public ::testing::Test {
protected:
    void Frames(int n) { engine.RunFrames(n); }
    Log log;  // outlives the engine, whose objects write to it while being destroyed
    Engine engine{HeadlessConfig()};
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    // Instantiate runs this builder first and wakes the components once it has returned, which is
    // why Awake can see the 7.
    engine.GetTemplates().Register("Prefabs/A", [this](GameObject& root) {
        root.AddComponent<Recorder>(log, "a").field = 7;
    });
    GameObject& a = engine.Instantiate("Prefabs/A");
    EXPECT_EQ(log, (Log{"a.Awake7", "a.OnEnable"}));  // fields were set before Awake
    log.clear();
    Frames(2);
    // Start comes once, in the first frame and ahead of Update; the second frame has no Start.
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    engine.GetWorld().DestroyImmediate(a);
    EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeAtCreationAndStartWhenFirstActive) {
    GameObject& holder = engine.CreateObject("holder");
    // Switched off before the component is added, so Awake runs but OnEnable and Start have to
    // wait.
    holder.SetActive(false);
    holder.AddComponent<Recorder>(log, "h");
    Frames(1);
    EXPECT_EQ(log, (Log{"h.Awake"}));
    holder.SetActive(true);
    // OnEnable runs inside SetActive, with no frame in between, while Start waits for the next
    // frame.
    EXPECT_EQ(log.back(), "h.OnEnable");
    Frames(1);
    EXPECT_EQ(log, (Log{"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.LateUpdate"}));
    log.clear();
    holder.SetActive(false);
    Frames(1);
    EXPECT_EQ(log, (Log{"h.OnDisable"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
    auto& spawner = engine.CreateObject("spawner").AddComponent<Recorder>(log, "s");
    bool spawned = false;
    spawner.onUpdate = [&] {
        // The callback runs in each frame, so without this guard the second frame would make
        // another child.
        if (spawned) return;
        spawned = true;
        engine.CreateObject("child").AddComponent<Recorder>(log, "c");
    };
    Frames(1);
    // The child wakes inside the spawner's Update but gets no Start, Update or LateUpdate in that
    // frame.
    EXPECT_EQ(log, (Log{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "c.Awake", "c.OnEnable", "s.LateUpdate"}));
    log.clear();
    Frames(1);
    // Each phase goes through all the components before the next begins, so the child's Start
    // comes even before the spawner's Update.
    EXPECT_EQ(log, (Log{"c.Start", "s.Update", "c.Update", "s.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedAtOnceDuringUpdateIsNotUpdatedAfterwards) {
    auto& killer = engine.CreateObject("killer").AddComponent<Recorder>(log, "k");
    GameObject& victim = engine.CreateObject("victim");
    victim.AddComponent<Recorder>(log, "v");
    // A Ref turns false once its object is destroyed, so the callback can test it before use; a
    // plain reference would dangle.
    const Ref<GameObject> ref(victim);
    killer.onUpdate = [&] {
        if (ref) engine.GetWorld().DestroyImmediate(*ref);
    };
    Frames(1);
    EXPECT_FALSE(ref);
    // The killer was created first and updates first. The victim has already had its Start, but
    // its Update and LateUpdate are missing, and its last hooks run inside the DestroyImmediate
    // call.
    EXPECT_EQ(log, (Log{"k.Awake", "k.OnEnable", "v.Awake", "v.OnEnable", "k.Start", "v.Start", "k.Update",
                        "v.OnDisable", "v.OnDestroy", "k.LateUpdate"}));
    EXPECT_EQ(engine.GetWorld().FindObject("victim"), nullptr);
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    auto& killer = engine.CreateObject("killer").AddComponent<Recorder>(log, "k");
    GameObject& victim = engine.CreateObject("victim");
    victim.AddComponent<Recorder>(log, "v");
    victim.AddChild("leaf");
    bool stillThere = false;
    killer.onUpdate = [&] {
        engine.Destroy(victim);
        // The search comes after Destroy in the same callback and still finds the leaf, which
        // shows that Destroy just marks the object. At the end of the frame the leaf goes together
        // with its parent.
        stillThere = engine.GetWorld().FindObject("leaf") != nullptr;
        killer.onUpdate = nullptr;
    };
    Frames(1);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(engine.GetWorld().FindObject("victim"), nullptr);
    EXPECT_EQ(engine.GetWorld().FindObject("leaf"), nullptr);
    // The victim still ran its own Update and LateUpdate in that frame.
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              (Log{"k.LateUpdate", "v.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponentsThenQuitDestroysAll) {
    engine.CreateObject("app").AddComponent<Recorder>(log, "x");
    engine.SendFocus(false);
    engine.SendPause(true);
    Frames(1);
    log.clear();
    engine.Shutdown();
    // Shutdown tells components about the quit while they are still enabled, then disables and
    // destroys them.
    EXPECT_EQ(log, (Log{"x.Quit", "x.OnDisable", "x.OnDestroy"}));
    // No component is left to hear this; the call has to cope with an empty world.
    engine.SendFocus(true);
}

TEST_F(LifecycleTest, FocusAndPauseArriveInTheFrame) {
    engine.CreateObject("app").AddComponent<Recorder>(log, "x");
    // Gets Awake, OnEnable and Start out of the way, so the log compared below holds one ordinary
    // frame. Focus and pause come in the order sent, ahead of Update.
    Frames(1);
    log.clear();
    engine.SendFocus(false);
    engine.SendPause(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"x.Focus0", "x.Pause1", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectLooksThroughInactiveObjectsAndPrefersTheActiveScene) {
    GameObject& survivor = engine.CreateObject("root");
    survivor.AddChild("target").SetName("shared");
    // Takes the first "shared" out of the active scene. It is older and active, yet the search
    // must prefer the inactive one in the scene.
    engine.DontDestroyOnLoad(survivor);
    GameObject& sceneRoot = engine.CreateObject("sceneRoot");
    GameObject& hidden = sceneRoot.AddChild("box").AddChild("shared");
    sceneRoot.GetChild(0)->SetActive(false);
    EXPECT_EQ(engine.GetWorld().FindObject("shared"), &hidden);
    EXPECT_EQ(engine.GetWorld().FindObject("nothing"), nullptr);
    // Find takes a path relative to the object it is called on and also goes through inactive
    // children.
    EXPECT_EQ(sceneRoot.Find("box/shared"), &hidden);
}

TEST_F(LifecycleTest, ComponentsAreFoundInChildrenOnlyWhileActiveUnlessAsked) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = root.AddChild("child");
    auto& recorder = child.AddComponent<Recorder>(log, "r");
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    // Passing true includes inactive objects; without it the search skips them.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &recorder);
    child.SetActive(true);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &recorder);
    EXPECT_EQ(engine.GetWorld().FindObjectOfType<Recorder>(), &recorder);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacement) {
    GameObject& a = engine.CreateObject("a");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalScale({2, 2, 1});
    GameObject& b = engine.CreateObject("b");
    b.SetLocalPosition({1, 1, 0});
    b.SetParent(&a, true);
    EXPECT_EQ(b.GetPosition(), (Vector3{1, 1, 0}));
    // The world position is turned into the parent's space: (1 - 10) / 2 is -4.5 and (1 - 0) / 2
    // is 0.5.
    EXPECT_EQ(b.GetLocalPosition(), (Vector3{-4.5f, 0.5f, 0}));
    b.SetParent(nullptr, false);
    // With false the local values stay as they are, and without a parent they become the world
    // position, so the object moves.
    EXPECT_EQ(b.GetPosition(), (Vector3{-4.5f, 0.5f, 0}));
}

}  // namespace
}  // namespace bramblewick::test
