/*
 * Checks the helpers that work on game objects, numbers, random strings and lists, and at the end
 * an overlay that a message or a key switches. The cases on the fixture build objects in its
 * engine and step frames where a result comes late; the conversion, nonce and shuffle cases run
 * without it. Random results are judged by their properties over many draws, as no seed is set
 * here. The canvas singleton is shared state, so the case that sets it clears it again in its own
 * body.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/frame/FrameFixture.h"
#include "base/MessageNames.h"
#include "platform/engine/SpriteRenderer.h"
#include "frame/DebugTools.h"
#include "services/GameCanvas.h"
#include "services/utils/EditorPivot.h"
#include "services/utils/MyExtensions.h"
#include "services/utils/Utils.h"

namespace bramblewick::test {
namespace {

// Adds nothing to the shared fixture but a name of its own. The unnamed namespace reopened at the
// end of the file is the same one, so the overlay case can still use this type.
class UtilsTest : public FrameTest {};

TEST_F(UtilsTest, FindObjectSeesInactiveDescendantsAndPrefersTheActiveScene) {
    GameObject& root = engine().CreateObject("Root");
    GameObject& hidden = root.AddChild("Panel").AddChild("Hidden");
    // Only Panel is switched off: Hidden is inactive through its parent, and the search must still
    // go down into it.
    root.GetChild(0)->SetActive(false);
    EXPECT_EQ(Utils::FindObject("Hidden"), &hidden);

    // The surviving Twin is made first and found while it is alone. Once a second Twin exists in
    // the active scene that one wins, so creation order does not decide.
    GameObject& survivor = engine().CreateObject("Twin");
    engine().DontDestroyOnLoad(survivor);
    EXPECT_EQ(Utils::FindObject("Twin"), &survivor);
    GameObject& local = engine().CreateObject("Twin");
    EXPECT_EQ(Utils::FindObject("Twin"), &local);
    EXPECT_EQ(Utils::FindObject("Nowhere"), nullptr);
    EXPECT_EQ(Utils::FindObject("hidden"), nullptr);  // names compare exactly
}

TEST_F(UtilsTest, DestroyWithoutImmediateWaitsForTheEndOfTheFrame) {
    GameObject& root = engine().CreateObject("Root");
    GameObject& child = root.AddChild("Child");
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(child);
    // With false the object and its child both outlive the call, and the frame that follows
    // removes them together. The Ref handles turn false then, where a plain reference would
    // dangle.
    Utils::Destroy(root, false);
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(childRef);
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);

    GameObject& other = engine().CreateObject("Other");
    Ref<GameObject> kept(other);
    Ref<GameObject> gone(other.AddChild("Gone"));
    // With true the children are gone before the call returns, with no frame run, and the parent
    // itself stays.
    Utils::DestroyAllChildren(other, true);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
}

TEST_F(UtilsTest, ApplyLambdaRecursiveWalksInPreOrder) {
    GameObject& a = engine().CreateObject("a");
    GameObject& b = a.AddChild("b");
    b.AddChild("c");
    a.AddChild("d");
    std::string order;
    // Each object comes before its children, and a whole branch before the next sibling: a, b, c,
    // d. A walk level by level would give "abdc".
    Utils::ApplyLambdaRecursive(a, [&order](GameObject& o) { order += o.GetName(); });
    EXPECT_EQ(order, "abcd");
}

TEST_F(UtilsTest, PositionsAndAlphaChangeOneValueOnly) {
    GameObject& o = engine().CreateObject("o");
    o.SetLocalPosition({1, 2, 3});
    // From (1, 2, 3): x is replaced by 5, y becomes 2 + 1 = 3 and z becomes 3 - 3 = 0.
    Utils::SetPosX(o, 5);
    Utils::AddPosY(o, 1);
    Utils::AddPosZ(o, -3);
    EXPECT_EQ(o.GetLocalPosition(), Vector3(5, 3, 0));
    Utils::SetAlphaSprite(o, 0.5f);  // no sprite renderer: nothing
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Utils::SetAlphaSprite(o, 0.5f);
    EXPECT_EQ(sprite.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(UtilsTest, SpawnInCanvasKeepsTheLocalPlacementUnderTheCanvas) {
    engine().GetTemplates().Register("Prefabs/Test/Marker", [](GameObject& root) { root.SetLocalPosition({7, 8, 0}); });
    GameObject& canvasObject = engine().CreateObject("Canvas");
    // SpawnInCanvas takes no parent, so the canvas must be registered as the singleton before the
    // call.
    ComponentSingleton<GameCanvas>::InitInstance(&canvasObject.AddComponent<GameCanvas>());
    GameObject& made = Utils::SpawnInCanvas("Prefabs/Test/Marker");
    EXPECT_EQ(made.GetParent(), &canvasObject);
    EXPECT_EQ(made.GetLocalPosition(), Vector3(7, 8, 0));
    ComponentSingleton<GameCanvas>::UninitInstance();
    // Debug tools are never made in the game's builds.
    if (!DebugUtils::IsDebug()) {
        // Skipped in a debug build, where the expectation of null does not apply.
        EXPECT_EQ(Utils::SpawnIfDebug(Prefab("Prefabs/Test/Marker"), canvasObject), nullptr);
    }
    EXPECT_THROW(Utils::SpawnInRoot("Prefabs/Test/Missing"), MissingTemplate);
}

TEST_F(UtilsTest, EditorPivotsHideThemselves) {
    GameObject& o = engine().CreateObject("Pivot");
    o.AddComponent<EditorPivot>();
    EXPECT_FALSE(o.ActiveSelf());
}

TEST(UtilsConversionTest, FloatsRoundToEvenAndOverflowThrows) {
    struct Case {
        double value;
        int32_t expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -1.5 gives -2. Other
    // values go to the nearest whole number.
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2}, Case{1.49, 1}, Case{7.0, 7}}) {
        EXPECT_EQ(Utils::static_cast_<int32_t>(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Utils::static_cast_<int32_t>(2.5f), 2);
    // 3.0e9 is above the int32_t limit of 2147483647, -1 has no unsigned value, and 300 is above
    // 127, which shows that narrowing between integers is checked too.
    EXPECT_THROW(Utils::static_cast_<int32_t>(3.0e9), std::overflow_error);
    EXPECT_THROW(Utils::static_cast_<uint64_t>(-1.0), std::overflow_error);
    EXPECT_THROW(Utils::static_cast_<int8_t>(300), std::overflow_error);
    EXPECT_EQ(Utils::static_cast_<float>(3), 3.0f);
}

TEST(UtilsConversionTest, UndefinedEnumerationValuesBecomeZero) {
    using Scene = GameSceneManager::Scene;
    EXPECT_EQ(Utils::static_cast_<Scene>(3), Scene::MainMenu);
    EXPECT_EQ(Utils::static_cast_<Scene>(9), Scene::None);
    EXPECT_EQ(Utils::static_cast_<Scene>(-1), Scene::None);
}

TEST(UtilsConversionTest, ClampAndDynamicCast) {
    EXPECT_EQ(Utils::Clamp(-3, 0, 10), 0);
    EXPECT_EQ(Utils::Clamp(12, 0, 10), 10);
    EXPECT_EQ(Utils::Clamp(4, 0, 10), 4);
    GameCanvas canvas;
    Component* component = &canvas;
    // The cast starts from the base pointer; a type that does not match gives null instead of an
    // exception.
    EXPECT_EQ(Utils::dynamic_cast_<GameCanvas>(component), &canvas);
    EXPECT_EQ(Utils::dynamic_cast_<EditorPivot>(component), nullptr);
}

TEST(UtilsNonceTest, NoncesUseAllSixtyTwoCharactersAndNothingElse) {
    EXPECT_EQ(Utils::RandomNonce::Generate(0), "");
    const std::string valid = Utils::RandomNonce::validChars;
    // As exactly 62 different characters must turn up below, this size also proves that none is
    // listed twice.
    ASSERT_EQ(valid.size(), 62u);
    std::set<char> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string nonce = Utils::RandomNonce::Generate(32);
        ASSERT_EQ(nonce.size(), 32u);
        for (char ch : nonce) {
            ASSERT_NE(valid.find(ch), std::string::npos);
            seen.insert(ch);
        }
    }
    // 6400 draws: missing any of the 62 characters is all but impossible.
    EXPECT_EQ(seen.size(), 62u);
    EXPECT_TRUE(seen.contains('9'));
}

TEST(ShuffleTest, KeepsTheElementsAndLeavesShortListsAlone) {
    std::vector<int> empty;
    MyExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{4};
    MyExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> copy = list;
        MyExtensions::Shuffle(copy);
        std::vector<int> sorted = copy;
        std::sort(sorted.begin(), sorted.end());
        // Equal once sorted means that nothing was lost, added or doubled.
        ASSERT_EQ(sorted, list);
        orders.insert(copy);
    }
    // A Shuffle that did nothing would give one order 50 times. Eight elements have 40320 orders,
    // so a second one is practically certain.
    EXPECT_GT(orders.size(), 1u);
}

}  // namespace
}  // namespace bramblewick::test

namespace bramblewick::test {
namespace {

TEST_F(UtilsTest, TheOverlaySwitchesOnItsMessageAndItsKey) {
    GameObject& root = engine().CreateObject("Tools");
    GameObject& overlay = root.AddChild("Overlay");
    auto& displayer = root.AddComponent<MemoryDisplayer>();
    displayer._displayer = &overlay;
    displayer._toggleKeyCode = SDLK_F3;
    // This frame leaves the overlay hidden, and the component must be listening by its end, since
    // the broadcast below has to reach it.
    Frames(1);
    EXPECT_FALSE(overlay.ActiveSelf());
    Messenger::Broadcast(Messages::SWITCH_PERFORMANCE_DISPLAY);
    EXPECT_TRUE(overlay.ActiveSelf());
    // One press is a key down, a frame, a key up and a frame. The overlay must end up off, so the
    // release may not switch it back on.
    engine().GetInput().InjectKeyDown(SDLK_F3);
    Frames(1);
    engine().GetInput().InjectKeyUp(SDLK_F3);
    Frames(1);
    EXPECT_FALSE(overlay.ActiveSelf());
    // Destroying the object must also remove its listener, or a later broadcast would call into a
    // component that is gone.
    engine().DestroyImmediate(root);
    EXPECT_FALSE(Messenger::HasEntry(Messages::SWITCH_PERFORMANCE_DISPLAY));
}

}  // namespace
}  // namespace bramblewick::test
