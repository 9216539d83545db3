/*
 * Checks how templates become object trees: a builder registered under a path fills a new root
 * each time that path is instantiated. The tests compare the number of world roots before and
 * after a failure, and count wake-ups through a component whose static counter is reset before
 * each test. They also cover which resource paths are refused and how an instance is placed under
 * a parent.
 */
#include <stdexcept>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

class Counter : public Component {
public:
    // Static, so it adds up over all instances and outlives a test; the fixture sets it back to
    // zero.
    static inline int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

class TemplatesTest : public EngineTest {
protected:
    void SetUp() override { Counter::awakened = 0; }
    std::size_t RootCount() { return engine.GetWorld().GetAllRoots().size(); }
};

TEST_F(TemplatesTest, EachInstanceIsAFreshTreeNamedAfterThePath) {
    engine.GetTemplates().Register("Prefabs/UI/Card", [](GameObject& root) {
        root.AddChild("Title").AddComponent<Counter>();
    });
    GameObject& a = engine.Instantiate("Prefabs/UI/Card");
    GameObject& b = engine.Instantiate("Prefabs/UI/Card");
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.GetName(), "Card");
    ASSERT_NE(a.Find("Title"), nullptr);
    EXPECT_NE(a.Find("Title"), b.Find("Title"));
    // One wake-up for each instance; registering the builder wakes nothing.
    EXPECT_EQ(Counter::awakened, 2);
}

TEST_F(TemplatesTest, AMissingTemplateNamesThePathAndLeavesNothing) {
    const std::size_t before = RootCount();
    try {
        engine.Instantiate("Prefabs/UI/Nowhere");
        FAIL() << "expected MissingTemplate";
    } catch (const MissingTemplate& e) {
        // The message has to carry the whole path, so that a failed lookup can be traced to its
        // caller.
        EXPECT_NE(std::string(e.what()).find("Prefabs/UI/Nowhere"), std::string::npos);
    }
    EXPECT_EQ(RootCount(), before);
}

TEST_F(TemplatesTest, ABuilderThatFailsHalfwayLeavesNothingAndWakesNothing) {
    // The builder throws when the root and a child already carry a counter. Zero wake-ups
    // afterwards means components wake only once the builder has finished.
    engine.GetTemplates().Register("Prefabs/Broken", [](GameObject& root) {
        root.AddComponent<Counter>();
        root.AddChild("Half").AddComponent<Counter>();
        throw std::runtime_error("template data is bad");
    });
    const std::size_t before = RootCount();
    EXPECT_THROW(engine.Instantiate("Prefabs/Broken"), std::runtime_error);
    EXPECT_EQ(RootCount(), before);
    EXPECT_EQ(Counter::awakened, 0);
}

TEST_F(TemplatesTest, ResourcePathsCannotLeaveTheAssets) {
    for (const char* bad : {"../secret", "/etc/passwd", "Images/../../x", "C:\\x", "a\\b", "", "Data//LevelsDB",
                            "Data/./LevelsDB", "Data/"}) {
        EXPECT_FALSE(AssetPaths::IsSafe(bad)) << bad;
        // None of these is registered either, so the path has to be checked before the template is
        // looked up.
        EXPECT_THROW(engine.Instantiate(bad), InvalidResourcePath) << bad;
    }
    // Two dots inside a longer name, as in a..b, are not a step to the parent folder.
    for (const char* good : {"Images/Gameplay_store/store_egg", "Prefabs/UI/BasicPopup", "a..b/c"}) {
        EXPECT_TRUE(AssetPaths::IsSafe(good)) << good;
    }
    EXPECT_THROW(engine.GetImages().LoadSprite("../../etc/hosts"), InvalidResourcePath);
}

TEST_F(TemplatesTest, AnInstanceUnderAParentKeepsItsLocalOrAnchoredPlacement) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    engine.GetTemplates().Register("Prefabs/TopBar", [](GameObject& root) {
        root.AddComponent<RectTransform>().Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0, -20}, {600, 100});
        root.SetLocalScale({0.5f, 0.5f, 1});
    });
    // The anchor is the canvas's top centre, (540, 1920), and the offset of -20 gives y 1900. The
    // pivot is that same point of the bar, so its half scale does not move it.
    GameObject& bar = engine.Instantiate("Prefabs/TopBar", &canvas);
    // Anchored to the top centre of the whole screen.
    EXPECT_EQ(bar.GetPosition(), (Vector3{540, 1900, 0}));
    EXPECT_EQ(bar.GetLocalScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(bar.GetComponent<RectTransform>()->GetAnchoredPosition(), (Vector2{0, -20}));
}

}  // namespace
}  // namespace bramblewick::test
