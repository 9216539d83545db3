// After the tutorial, on the real game scene, with the player's own gestures: buying an egg from
// the strip, dropping a booster, letting a strong creature go with both confirmations, and
// learning a skill.
#include <algorithm>

#include "board/NewArenaElement.h"
#include "board/UIBoosterIndicator.h"
#include "core/FactoryFreeMergeElements.h"
#include "core/MergeElementsController.h"
#include "core/SkillPointsController.h"
#include "tests/game/GameFlowFixture.h"
#include "platform/engine/Camera.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/skilltree/UISkillTreeStore.h"

namespace bramblewick::test {
namespace {

// Drives board features through taps and drags and then checks both the core's state and the views
// on screen. SetUp plays through the tutorial and clears the popups, so each test starts on a free
// board. A test first prepares the core directly, by adding currency, elements or skill points,
// then runs some frames so that the views catch up. Only then does it look up views or buttons,
// act on them, and compare counts and balances with those noted beforehand.
class BoardFlowsTest : public GameFlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(player().ReachBoard()) << player().Error();
        // The built-in player decides once every 15 frames until the tutorial is both recorded as
        // finished and gone from the scene, within 600 game seconds.
        ASSERT_TRUE(PlayUntil([this] { return misc()._hasFinishedTutorial && !TutorialRunning(); }, 600.0));
        CloseEveryPopup();
    }

    // Popups can follow one another, so the player gets up to 20 turns, each followed by 60 frames
    // for the screens to react.
    void CloseEveryPopup() {
        for (int i = 0; i < 20 && UIManager::Instance().IsAnyPopupDisplayed(); ++i) {
            player().Act();
            player().Frames(60);
        }
        // A fatal failure leaves only this helper. During SetUp it still keeps the test body from
        // running, but a test body that calls the helper carries on after it.
        ASSERT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
    }

    // Empties tiles the way the board does (views go with their elements).
    void MakeRoom(int slots) {
        // The empty slots are counted again before each tile, so no more elements go than needed.
        // With MakeRoom(2) and one slot already empty, one removal brings the count to 2 and the
        // next pass returns.
        MergeElementsController& warehouse = core().GetElementsController();
        for (const Ref<ArenaTile>& tile : Arena()->GetTiles()) {
            int empty = 0;
            for (const auto& pool : warehouse.GetPool()) empty += pool->IsEmpty() ? 1 : 0;
            if (empty >= slots) return;
            if (tile.Get() != nullptr && tile->GetElementPool() != nullptr && !tile->GetElementPool()->IsEmpty()) {
                Arena()->RemoveElement(*tile.Get());
            }
        }
    }

    // Views standing on tiles, by the element they show.
    std::vector<NewArenaElement*> Views() { return engine().GetWorld().FindObjectsOfType<NewArenaElement>(); }
    // Matches by address, not by kind or level, so two equal creatures are told apart. Null means
    // that no view shows the element, which tests also use to prove that a view has gone.
    NewArenaElement* ViewOf(const MergeElementRuntime* element) {
        for (NewArenaElement* view : Views()) {
            if (view->GetElementRuntime() == element) return view;
        }
        return nullptr;
    }
    Vector2 ScreenOf(NewArenaElement& view) {
        const Vector3 screen = engine().GetMainCamera()->WorldToScreenPoint(view.GetGameObject().GetPosition());
        return {screen.x, screen.y};
    }
    // Taps the named button and lets the screens answer.
    void TapButton(const std::string& name) {
        Vector2 point;
        ASSERT_TRUE(player().ScreenCentreOf(name, point)) << name << " is not on screen";
        player().Tap(point);
        player().Frames(60);
    }
    // Waits for a popup whose content is of type T; its content, or none.
    template <class T>
    T* WaitForPopup() {
        // Looks only at the topmost popup, for up to 120 frames. Another kind of popup on top does
        // not end the wait. Once found, the content gets 60 more frames, so buttons are tapped
        // after the opening and not during it.
        for (int i = 0; i < 120; ++i) {
            if (UIPopup* top = UIManager::Instance().GetTopPopup()) {
                if (auto* content = dynamic_cast<T*>(top->GetContent())) {
                    player().Frames(60);  // its opening
                    return content;
                }
            }
            player().Frame();
        }
        return nullptr;
    }
};

TEST_F(BoardFlowsTest, BuyingFromTheStripPutsANewEggOnTheBoard) {
    core().GetSoftCurrencyController().AddAmount(LInt(1000000));
    // Room for the egg.
    MergeElementsController& warehouse = core().GetElementsController();
    MakeRoom(1);
    player().Frames(10);
    // The baselines are noted after the ten frames, so that views of elements just removed by
    // MakeRoom are not counted.
    const std::size_t viewsBefore = Views().size();
    const int32_t elementsBefore = warehouse.GetElementsCount();
    const LInt pointsBefore = core().GetSoftCurrencyController().GetAmount();

    TapButton("ButtonBuySC");
    EXPECT_EQ(warehouse.GetElementsCount(), elementsBefore + 1);
    // Only a fall in the balance is checked, not the exact price: creatures left on the board may
    // earn during the 60 frames TapButton runs.
    EXPECT_TRUE(core().GetSoftCurrencyController().GetAmount() < pointsBefore);
    EXPECT_EQ(Views().size(), viewsBefore + 1) << "the bought egg is not shown on the board";
}

TEST_F(BoardFlowsTest, FreeGiftsDropOntoTheBoardAndOpenWithATap) {
    MakeRoom(1);
    FactoryFreeMergeElements& factory = core().GetFactoryFreeMergeElements();
    ASSERT_TRUE(factory.IsEnabled());
    // The remaining wait plus two seconds of margin, at 60 frames per game second: 10 seconds left
    // gives (10 + 2) * 60 = 720 frames. The loop below stops as soon as a gift appears.
    const int frames = static_cast<int>((factory.GetCurrentTimeToNextGift() + 2.0) * 60.0);
    MergeElementRuntime* gift = nullptr;
    for (int i = 0; i < frames && gift == nullptr; ++i) {
        player().Frame();
        for (const auto& pool : core().GetElementsController().GetPool()) {
            if (pool->_element && pool->_element->GetState() == MergeElementRuntime::Gift) gift = pool->_element.get();
        }
    }
    ASSERT_NE(gift, nullptr) << "no gift arrived";
    player().Frames(60);
    NewArenaElement* view = ViewOf(gift);
    ASSERT_NE(view, nullptr);
    GameObject* look = view->GetGameObject().FindDescendant("Gift");
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->ActiveInHierarchy()) << "the gift is not shown wrapped";
    player().Tap(ScreenOf(*view));
    player().Frames(120);
    EXPECT_NE(gift->GetState(), MergeElementRuntime::Gift) << "a tap did not open the gift";
}

TEST_F(BoardFlowsTest, ABoosterDroppedOnACreatureBoostsItAndTheIndicatorSaysBy) {
    MergeElementsController& warehouse = core().GetElementsController();
    // One slot for the creature and one for the booster.
    MakeRoom(2);
    // Below the player's level, so that nothing but the booster changes.
    auto creature = warehouse.AddGameElement(MergeElementDescriptor::Element, 0);
    ASSERT_NE(creature, nullptr);
    creature->SetState(MergeElementRuntime::Idle);
    creature->MarkAsOld();
    auto booster = warehouse.AddGameElement(MergeElementDescriptor::Points, 0);
    ASSERT_NE(booster, nullptr);
    booster->SetState(MergeElementRuntime::Idle);
    booster->MarkAsOld();
    player().Frames(60);
    NewArenaElement* boosterView = ViewOf(booster.get());
    NewArenaElement* creatureView = ViewOf(creature.get());
    ASSERT_NE(boosterView, nullptr);
    ASSERT_NE(creatureView, nullptr);
    // Checks the pairing by itself, with the booster as the dragged element, so that a failure
    // further down points to the drag and not to the merge rule.
    ASSERT_TRUE(MergeElementsController::IsMergeCandidate(booster.get(), creature.get()));

    player().Drag(ScreenOf(*boosterView), ScreenOf(*creatureView));
    player().Frames(5);
    EXPECT_TRUE(creature->GetActiveBoosters().IsBoosterActive(BoostersType::Points)) << "the creature got no booster";
    // The test still holds the booster element, so its address stays valid for this lookup after
    // the board has let it go.
    EXPECT_EQ(ViewOf(booster.get()), nullptr) << "the booster's view stayed";
    ASSERT_NE(creatureView->GetBoosterIndicator(), nullptr);
    EXPECT_TRUE(creatureView->GetBoosterIndicator()->GetGameObject().ActiveInHierarchy());
}

TEST_F(BoardFlowsTest, LettingTheStrongestCreatureGoAsksTwiceThenRemovesIt) {
    MergeElementsController& warehouse = core().GetElementsController();
    MakeRoom(1);
    // At least level 1, even when the board's highest is 0; with a highest level of 3 the new
    // creature is level 3 as well.
    const int32_t strongest = std::max(1, warehouse.GetCurrentMaxElementLevel());
    auto creature = warehouse.AddGameElement(MergeElementDescriptor::Element, strongest);
    ASSERT_NE(creature, nullptr);
    creature->SetState(MergeElementRuntime::Idle);
    creature->MarkAsOld();
    player().Frames(60);
    NewArenaElement* view = ViewOf(creature.get());
    ASSERT_NE(view, nullptr);
    // Counted with the new creature included, so letting it go must give exactly one less.
    const int32_t before = warehouse.GetElementsCount();

    // Off the board, into the band between the board and the store.
    player().Drag(ScreenOf(*view), {540.0f, 445.0f});
    ASSERT_NE(WaitForPopup<UIConfirm>(), nullptr) << "no confirmation for letting it go";
    TapButton("AcceptButton");
    // Both questions use the same content type, so the 60 frames inside TapButton matter: they
    // give the first one time to close before this looks at the top popup.
    ASSERT_NE(WaitForPopup<UIConfirm>(), nullptr) << "no second confirmation for a strong creature";
    TapButton("AcceptButton");
    player().Frames(30);
    EXPECT_EQ(warehouse.GetElementsCount(), before - 1);
    EXPECT_EQ(ViewOf(creature.get()), nullptr);
    EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
}

TEST_F(BoardFlowsTest, LearningASkillFromTheTreeAppliesIt) {
    SkillPointsController& skills = core().GetSkillPointsController();
    skills.AddAmount(20);
    player().Frames(5);
    // Popups that appear after the points are added would cover the skill tree button, so they are
    // cleared before it is tapped.
    CloseEveryPopup();
    const SkillPerk* root = nullptr;
    for (const SkillPerk& perk : skills.GetSkillTree()._skillTreeDB) {
        // Picks the first perk that needs no other perk and is still locked, so that it can be
        // learnt straight away.
        if (perk._unlockDependenciesIds.empty() && !skills.IsSkillTreeNodeUnlocked(perk._id)) {
            root = &perk;
            break;
        }
    }
    ASSERT_NE(root, nullptr);
    // Noted after the 20 points were added, so the final check can demand the exact cost.
    const int32_t before = skills.GetAmount();

    TapButton("ButtonSkillTree");
    ASSERT_NE(WaitForPopup<UISkillTreeStore>(), nullptr);
    // Nodes are named after their perk's id: id 7 is tapped as "SkillNode_7".
    TapButton("SkillNode_" + std::to_string(root->_id));
    TapButton("ButtonLearn");
    ASSERT_NE(WaitForPopup<UIConfirm>(), nullptr);
    TapButton("AcceptButton");
    ASSERT_NE(WaitForPopup<UIAlert>(), nullptr) << "no word that the skill was learnt";
    TapButton("AcceptButton");
    EXPECT_TRUE(skills.IsSkillTreeNodeUnlocked(root->_id));
    EXPECT_EQ(skills.GetAmount(), before - root->_skillPointsCost);
}

}  // namespace
}  // namespace bramblewick::test
