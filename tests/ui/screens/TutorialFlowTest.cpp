// The tutorial from the first frame of the overlay to its end: the steps in order with the exact
// number of advances the board, the level-up and the player give, what it pauses and grants, and
// what is left once it has finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/screens/TutorialTestFixture.h"
#include "base/MessageNames.h"
#include "base/DebugUtils.h"
#include "ui/screens/tutorial/UITutorialInputBlocker.h"

namespace bramblewick::testing {
namespace {

class TutorialFlowTest : public TutorialFixture {
protected:
    // Taps a control of the step shown, once it is shown.
    void TapInStep(std::string_view name) {
        GameObject* object = InShownStep(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name << " in " << ShownStep();
        TapObject(*object);
    }

    bool Speaking() {
        UITutorialStep* step = Tutorial() != nullptr ? Tutorial()->GetCurrentStep() : nullptr;
        return step != nullptr && step->_speech && step->_speech->IsDisplayed();
    }

    // Plays the tutorial as a player and the board would, noting the step shown after each
    // advance. The last step is left by `finish`.
    std::vector<std::string> PlayThrough(const std::function<void()>& finish) {
        std::vector<std::string> seen;
        StartTutorial();
        seen.push_back(ShownStep());
        // Introduction: the second bubble comes after the first; its next button moves on.
        Seconds(5.0f);
        TapInStep("TutorialNextButton");
        seen.push_back(ShownStep());
        // Produce: the creature's first production, as the element view reports it.
        EXPECT_EQ(Elements(), 1);
        Seconds(3.5f);
        EXPECT_TRUE(Speaking());
        Messenger::Broadcast(Messages::ON_TUTORIAL_ELEMENT_PRODUCING);
        seen.push_back(ShownStep());
        // Buy: the first production brought 40 points; the step's own button buys the egg.
        core->GetSoftCurrencyController().AddAmount(LInt(40));
        Seconds(3.5f);
        TapInStep("TutorialBuyButton");
        seen.push_back(ShownStep());
        EXPECT_EQ(Elements(), 2);
        Seconds(3.5f);
        EXPECT_TRUE(Speaking());
        // Merge: the merge's level-up, then the level-up screen closing.
        Messenger::Broadcast(NEXT);
        seen.push_back(ShownStep());
        Messenger::Broadcast(NEXT);
        seen.push_back(ShownStep());
        // Skill point: the next button.
        Seconds(3.5f);
        TapInStep("TutorialNextButton");
        seen.push_back(ShownStep());
        Seconds(3.5f);
        EXPECT_TRUE(Speaking());
        finish();
        Frames(1);
        seen.push_back(ShownStep());
        return seen;
    }
};

const std::vector<std::string> EVERY_STEP = {
    "TutorialStep_Introduction", "TutorialStep_Produce",    "TutorialStep_Buy",
    "TutorialStep_Merge",        "TutorialStep_LevelUp",    "TutorialStep_SkillPoint",
    "TutorialStep_Congratulations", "",
};

TEST_F(TutorialFlowTest, EveryStepIsShownInOrderAndTheLastOneEndsItByButtonOrByATapAnywhere) {
    struct Case {
        const char* name;
        std::function<void()> finish;
    };
    const std::vector<Case> cases = {
        {"next button", [this] { TapInStep("TutorialNextButton"); }},
        {"tap anywhere", [this] { Tap({540.0f, 1500.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        EXPECT_EQ(PlayThrough(c.finish), EVERY_STEP);
        EXPECT_EQ(Tutorial(), nullptr);
        EXPECT_TRUE(UITutorial::HasFinishedTutorial());
    }
}

TEST_F(TutorialFlowTest, SevenAdvancesAfterTheStartFinishIt) {
    UITutorial& tutorial = StartTutorial();
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 0);
    EXPECT_EQ(tutorial._tutorialSteps.size(), 7u);
    for (int advance = 1; advance <= 6; ++advance) {
        Messenger::Broadcast(NEXT);
        EXPECT_EQ(tutorial.GetCurrentStepIndex(), advance);
        EXPECT_EQ(ShownStep(), EVERY_STEP[static_cast<std::size_t>(advance)]);
        EXPECT_FALSE(UITutorial::HasFinishedTutorial());
    }
    Messenger::Broadcast(NEXT);
    EXPECT_TRUE(UITutorial::HasFinishedTutorial());
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
}

TEST_F(TutorialFlowTest, WhileItRunsNothingIsSavedNoGiftsComeAndTheTutorialTrackPlays) {
    ASSERT_TRUE(core->GetFactoryFreeMergeElements().IsEnabled());
    StartTutorial();
    EXPECT_FALSE(Persistency()._isEnabled);
    EXPECT_FALSE(core->GetFactoryFreeMergeElements().IsEnabled());
    EXPECT_EQ(Points(), LInt(200));
    ASSERT_NE(soundManager->GetMusicSource()->GetClip(), nullptr);
    EXPECT_EQ(soundManager->GetMusicSource()->GetClip()->GetName(), TUTORIAL_MUSIC);
    Persistency().Save();
    EXPECT_EQ(savesWritten, 0);
    // The first egg is paid with the starting points.
    Messenger::Broadcast(NEXT);
    EXPECT_EQ(Points(), LInt(100));
    EXPECT_EQ(Elements(), 1);
}

TEST_F(TutorialFlowTest, FinishingTurnsSavingAndGiftsBackOnAndSavesTheFlagForGood) {
    UITutorial& tutorial = StartTutorial();
    tutorial.FinishTutorial();
    EXPECT_TRUE(Persistency()._isEnabled);
    EXPECT_TRUE(core->GetFactoryFreeMergeElements().IsEnabled());
    EXPECT_EQ(savesWritten, 1);
    // What is on disk says so, not only the tree in memory.
    Misc()._hasFinishedTutorial = false;
    ASSERT_TRUE(Persistency().Load());
    EXPECT_TRUE(UITutorial::HasFinishedTutorial());
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
}

TEST_F(TutorialFlowTest, AfterTheEndTheMessageReachesNobody) {
    StartTutorial();
    for (int i = 0; i < 7; ++i) Messenger::Broadcast(NEXT);
    EXPECT_FALSE(Messenger::HasEntry(NEXT));
    EXPECT_FALSE(Messenger::HasEntry(Messages::ON_TUTORIAL_ELEMENT_PRODUCING));
    const int saves = savesWritten;
    Messenger::Broadcast(NEXT);
    Frames(2);
    EXPECT_EQ(savesWritten, saves);
    EXPECT_EQ(Points(), LInt(100));
}

TEST_F(TutorialFlowTest, TheProduceStepEndsAtTheFirstProductionOnly) {
    StartTutorial();
    Messenger::Broadcast(NEXT);
    ASSERT_EQ(ShownStep(), "TutorialStep_Produce");
    Messenger::Broadcast(Messages::ON_TUTORIAL_ELEMENT_PRODUCING);
    Messenger::Broadcast(Messages::ON_TUTORIAL_ELEMENT_PRODUCING);
    EXPECT_EQ(ShownStep(), "TutorialStep_Buy");
}

TEST_F(TutorialFlowTest, TheBuyButtonBuysOneEggHoweverOftenItIsPressed) {
    StartTutorial();
    Messenger::Broadcast(NEXT);
    Messenger::Broadcast(NEXT);
    ASSERT_EQ(ShownStep(), "TutorialStep_Buy");
    core->GetSoftCurrencyController().AddAmount(LInt(1000));
    EXPECT_FALSE(InShownStep("TutorialBuyButton")->ActiveInHierarchy());  // not before the focus
    Seconds(3.5f);
    auto* step = dynamic_cast<UITutorialStepBuy*>(Tutorial()->GetCurrentStep());
    ASSERT_NE(step, nullptr);
    step->OnBuyButtonPressed();
    step->OnBuyButtonPressed();
    EXPECT_EQ(Elements(), 2);
    EXPECT_EQ(ShownStep(), "TutorialStep_Merge");
}

TEST_F(TutorialFlowTest, ABuyThePointsCannotPayStillMovesOnAndTheMergeStepAddsTheMissingCreature) {
    StartTutorial();
    Messenger::Broadcast(NEXT);  // the first egg takes 100 of the 200 points; the next costs 117
    Messenger::Broadcast(NEXT);
    Seconds(3.5f);
    TapObject(*InShownStep("TutorialBuyButton"));
    EXPECT_EQ(ShownStep(), "TutorialStep_Merge");
    EXPECT_EQ(Points(), LInt(100));
    EXPECT_EQ(Elements(), 2);
}

// A tutorial replayed on a saved board that is already full: neither of its purchases takes
// points for an egg that has no slot, and the tutorial still moves on.
TEST_F(TutorialFlowTest, OnAFullBoardTheTutorialsPurchasesSpendNothing) {
    for (MergeElementDescriptor::Type filler : {MergeElementDescriptor::Element, MergeElementDescriptor::Points}) {
        SCOPED_TRACE(filler);
        NewGame();
        MergeElementsController& warehouse = core->GetElementsController();
        for (int32_t slot = 0; slot < warehouse.GetCapacity(); ++slot) warehouse.AddGameElementAt(filler, 0, slot);
        StartTutorial();
        Messenger::Broadcast(NEXT);
        ASSERT_EQ(ShownStep(), "TutorialStep_Produce");
        EXPECT_EQ(Points(), LInt(200));
        Messenger::Broadcast(NEXT);
        ASSERT_EQ(ShownStep(), "TutorialStep_Buy");
        Seconds(3.5f);
        TapObject(*InShownStep("TutorialBuyButton"));
        EXPECT_EQ(ShownStep(), "TutorialStep_Merge");
        EXPECT_EQ(Points(), LInt(200));
        EXPECT_EQ(core->GetStore()._mergeElementPurchases[0]._amountPurchased, 0);
        EXPECT_FALSE(warehouse.HasEmptySlot());
        if (UITutorial* tutorial = Tutorial()) engine.Destroy(tutorial->GetGameObject());
        Frames(1);
    }
}

TEST_F(TutorialFlowTest, AnInterruptedTutorialLeavesSavingOnAndGrantsItsPointsAgainNextTime) {
    UITutorial& first = StartTutorial();
    engine.Destroy(first.GetGameObject());
    Frames(1);
    EXPECT_TRUE(Persistency()._isEnabled);
    EXPECT_TRUE(core->GetFactoryFreeMergeElements().IsEnabled());
    EXPECT_FALSE(UITutorial::HasFinishedTutorial());
    EXPECT_FALSE(Messenger::HasEntry(NEXT));
    StartTutorial();
    EXPECT_EQ(Points(), LInt(400));
    EXPECT_EQ(ShownStep(), "TutorialStep_Introduction");
}

TEST_F(TutorialFlowTest, TheSkipButtonExistsInDebugBuildsOnly) {
    UITutorial& tutorial = StartTutorial();
    GameObject* skip = tutorial.GetGameObject().FindDescendant("TutorialSkipButton");
    if (!DebugUtils::IsDebug()) {
        EXPECT_EQ(skip, nullptr);
        return;
    }
    ASSERT_NE(skip, nullptr);
    TapObject(*skip);
    EXPECT_TRUE(UITutorial::HasFinishedTutorial());
}

TEST_F(TutorialFlowTest, WithoutASaveTheTutorialCountsAsNotFinished) {
    Persistency()._data.reset();
    EXPECT_FALSE(UITutorial::HasFinishedTutorial());
}

}  // namespace
}  // namespace bramblewick::testing
