// The steps on their own: the focus timing, the bubbles after the focus, and the merge step's
// hand with as many creatures as it finds.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/screens/TutorialTestFixture.h"

namespace bramblewick::testing {
namespace {

class TutorialStepsTest : public TutorialFixture {
protected:
    // Moves the tutorial on to step `index` the way the board and the level-up would.
    UITutorialStep& GoToStep(int32_t index) {
        UITutorial& tutorial = StartTutorial();
        while (tutorial.GetCurrentStepIndex() < index) Messenger::Broadcast(NEXT);
        return *tutorial.GetCurrentStep();
    }
    UITutorialStepMerge& GoToMerge() {
        auto* merge = dynamic_cast<UITutorialStepMerge*>(&GoToStep(3));
        EXPECT_NE(merge, nullptr);
        return *merge;
    }
    GameObject& Hand(UITutorialStepMerge& merge) { return *merge._gameHand; }
    static Vector2 At(const GameObject& object) { return object.GetPosition().XY(); }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
    }
    // The hand's first round starts with the bubble, once the focus has arrived.
    void UntilFirstRound() { Seconds(3.05f); }
};

TEST_F(TutorialStepsTest, TheFocusWaitsTwoSecondsThenArrivesWithinOneAndOnlyThenTheBubbleSpeaks) {
    struct Case {
        int32_t step;
        Vector2 pivot;
    };
    for (const Case c : {Case{1, BOARD_CENTRE}, Case{2, STORE_LEFT}, Case{5, HUD_SKILL_POINT}}) {
        SCOPED_TRACE(c.step);
        UITutorialStep& step = GoToStep(c.step);
        UITutorialFocusMask& mask = *step._focusMask;
        RectTransform& hole = *mask._rectTransform;
        const Vector2 startSize = hole.GetSize();
        const Vector2 startAt = At(mask.GetGameObject());
        ASSERT_NE(startSize, mask._targetSize);
        Seconds(1.9f);
        EXPECT_EQ(hole.GetSize(), startSize);
        ExpectNear(At(mask.GetGameObject()), startAt);
        EXPECT_FALSE(step._speech->IsDisplayed());
        Seconds(0.6f);
        EXPECT_LT(hole.GetSize().x, startSize.x);
        EXPECT_GT(hole.GetSize().x, mask._targetSize.x);
        EXPECT_FALSE(step._speech->IsDisplayed());
        Seconds(0.55f);
        EXPECT_EQ(hole.GetSize(), mask._targetSize);
        ExpectNear(At(mask.GetGameObject()), c.pivot);
        EXPECT_TRUE(step._speech->IsDisplayed());
        Engine::Current().Destroy(*canvas->FindDescendant("UITutorial"));
        Frames(1);
        NewGame();
    }
}

// The produce step's egg hatches on the first free tile, at the board's top left: the spotlight
// goes to that tile, not to the board's centre, and past any other creature on the board.
TEST_F(TutorialStepsTest, TheProduceSpotlightShowsTheTileOfTheNewCreature) {
    const Vector2 topLeft{190.0f, 1420.0f};
    AddView({800.0f, 800.0f}, 0);
    FakeArenaElement* egg = nullptr;
    // The board: a view on the top-left tile for the element the purchase adds.
    const Callback<MergeElementRuntimePool*> board([&](MergeElementRuntimePool* slot) {
        egg = &AddView(topLeft, 0, false);
        egg->_element = slot->_element.get();
    });
    Messenger::AddListener<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, board);
    UITutorialStep& step = GoToStep(1);
    ASSERT_NE(egg, nullptr);
    Seconds(3.1f);
    ExpectNear(At(step._focusMask->GetGameObject()), topLeft);
    EXPECT_TRUE(step._speech->IsDisplayed());
    Messenger::RemoveListener<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, board);
}

TEST_F(TutorialStepsTest, TheHandDragsTheNewerCreatureOntoTheOlderOneInOneSecondAfterAFifth) {
    FakeArenaElement& older = AddView({300.0f, 900.0f}, 0);
    FakeArenaElement& newer = AddView({800.0f, 1200.0f}, 0, false);  // still an egg
    UITutorialStepMerge& merge = GoToMerge();
    Seconds(1.0f);
    newer._creature = true;  // hatched
    Seconds(2.05f);  // the focus has arrived: the first round
    GameObject& hand = Hand(merge);
    ASSERT_TRUE(hand.ActiveSelf());
    ExpectNear(At(hand), newer._screen);
    Seconds(0.15f);
    ExpectNear(At(hand), newer._screen);
    Seconds(0.6f);
    EXPECT_LT(At(hand).x, newer._screen.x - 10.0f);
    EXPECT_GT(At(hand).x, older._screen.x + 10.0f);
    Seconds(0.5f);
    ExpectNear(At(hand), older._screen);
}

TEST_F(TutorialStepsTest, WithOneCreatureTheHandPointsAtItAndTheMissingOneIsAdded) {
    FakeArenaElement& only = AddView({420.0f, 1000.0f}, 0);
    UITutorialStepMerge& merge = GoToMerge();
    // The produce step bought one egg; the buy step was passed without buying.
    EXPECT_EQ(Elements(), 2);
    UntilFirstRound();
    ASSERT_TRUE(Hand(merge).ActiveSelf());
    ExpectNear(At(Hand(merge)), only._screen);
    Seconds(1.5f);
    ExpectNear(At(Hand(merge)), only._screen);
}

TEST_F(TutorialStepsTest, WithNoCreatureTheHandWaitsAndTheBoardGetsAPairAtThePlayerLevel) {
    UITutorialStepMerge& merge = GoToMerge();
    core->GetElementsController().RemoveGameElement(core->GetElementsController().GetPool()[0]->_element.get());
    core->GetElementsController().RemoveGameElement(core->GetElementsController().GetPool()[1]->_element.get());
    ASSERT_EQ(Elements(), 0);
    UntilFirstRound();
    EXPECT_FALSE(Hand(merge).ActiveSelf());
    EXPECT_EQ(Elements(), 2);
    EXPECT_EQ(merge.EnsureMergePair(), 0);  // a pair is there: nothing more is added
    // A full board with no pair at the player level gets none: nothing to crash on either.
    MergeElementsController& warehouse = core->GetElementsController();
    while (warehouse.HasEmptySlot()) warehouse.AddGameElement(MergeElementDescriptor::Element, 1);
    warehouse.RemoveGameElement(warehouse.GetPool()[0]->_element.get());
    warehouse.AddGameElement(MergeElementDescriptor::Element, 2);
    EXPECT_EQ(merge.EnsureMergePair(), 0);
    Seconds(3.0f);
    EXPECT_EQ(Tutorial()->GetCurrentStepIndex(), 3);
}

TEST_F(TutorialStepsTest, ThePairWhoseMergeRaisesThePlayerLevelIsShownAndVanishedViewsAreLetGo) {
    FakeArenaElement& lowA = AddView({200.0f, 800.0f}, 0);
    FakeArenaElement& highA = AddView({300.0f, 1300.0f}, 1);
    FakeArenaElement& lowB = AddView({700.0f, 800.0f}, 0);
    FakeArenaElement& highB = AddView({850.0f, 1300.0f}, 1);
    UITutorialStepMerge& merge = GoToMerge();
    core->GetElementsController().AddGameElement(MergeElementDescriptor::Element, 1);  // player level 1
    UntilFirstRound();
    ExpectNear(At(Hand(merge)), highB._screen);
    Seconds(1.3f);
    ExpectNear(At(Hand(merge)), highA._screen);
    // The two merged: their views are gone before the next round.
    engine.Destroy(highA.GetGameObject());
    engine.Destroy(highB.GetGameObject());
    Seconds(1.4f);
    ASSERT_TRUE(Hand(merge).ActiveSelf());
    ExpectNear(At(Hand(merge)), lowB._screen);
    Seconds(1.3f);
    ExpectNear(At(Hand(merge)), lowA._screen);
}

TEST_F(TutorialStepsTest, StoppingTheMergeStepStopsTheHand) {
    AddView({300.0f, 900.0f}, 0);
    AddView({800.0f, 1200.0f}, 0);
    UITutorialStepMerge& merge = GoToMerge();
    UntilFirstRound();
    Seconds(0.5f);
    const Vector2 stoppedAt = At(Hand(merge));
    Messenger::Broadcast(NEXT);
    EXPECT_EQ(ShownStep(), "TutorialStep_LevelUp");
    EXPECT_FALSE(TweenSystem::Current().IsTweening(merge._animationHandle));
    ExpectNear(At(Hand(merge)), stoppedAt);
}

}  // namespace
}  // namespace bramblewick::testing
