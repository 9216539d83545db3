// A new player from the first frame: through the start-up screen and the menu, the whole
// tutorial, and back into the game after quitting.
#include <algorithm>
#include <chrono>
#include <optional>
#include <set>

#include "tests/game/GameFlowFixture.h"
#include "ui/screens/rewards/UIOfflineEarnings.h"
#include "ui/screens/tutorial/ITutorialArenaElement.h"
#include "ui/screens/tutorial/UITutorialFocusMask.h"
#include "ui/screens/tutorial/UITutorialSpeechBubble.h"
#include "ui/screens/tutorial/UITutorialStep.h"

namespace bramblewick::test {
namespace {

std::string StepKind(const UITutorialStep* step) {
    if (step == nullptr) return "";
    return step->GetGameObject().GetName();
}

TEST_F(GameFlowTest, ANewPlayerIsLedThroughEveryTutorialStepOnceAndTheGameResumesAfter) {
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    ASSERT_TRUE(PlayUntil([this] { return TutorialRunning(); }, 5.0)) << "no tutorial for a new player";

    // Every step as it becomes current, the popups that open, and whether anything was saved.
    std::vector<std::string> steps;
    std::set<std::string> popups;
    int savesDuringTutorial = 0;
    bool giftsDuringTutorial = false;
    // Saves and gifts while a step is current (finishing saves at once, before the overlay goes).
    const auto inStep = [this] {
        UITutorial* tutorial = engine().GetWorld().FindObjectOfType<UITutorial>();
        return tutorial != nullptr && tutorial->GetCurrentStepIndex() >= 0 && !tutorial->IsFinished();
    };
    GamePersistencySystem::Get()->SetUploadAfterSave([&] {
        if (inStep()) ++savesDuringTutorial;
    });
    // Where the Produce step's spotlight comes to rest, and where the creature it shows stands.
    std::optional<Vector2> spotlight;
    std::optional<Vector2> creature;
    Watch([&] {
        if (UITutorial* tutorial = engine().GetWorld().FindObjectOfType<UITutorial>()) {
            UITutorialStep* current = tutorial->GetCurrentStep();
            if (!spotlight && StepKind(current) == "TutorialStep_Produce" && current->_speech &&
                current->_speech->IsDisplayed()) {
                spotlight = current->_focusMask->GetGameObject().GetPosition().XY();
                for (ITutorialArenaElement* view : engine().GetWorld().FindObjectsOfType<ITutorialArenaElement>()) {
                    if (view->GetTutorialElementLevel() >= 0) creature = view->GetTutorialScreenPosition();
                }
            }
            const std::string kind = StepKind(current);
            if (!kind.empty() && (steps.empty() || steps.back() != kind)) steps.push_back(kind);
            giftsDuringTutorial = giftsDuringTutorial || (inStep() && core().GetFactoryFreeMergeElements().IsEnabled());
        }
        if (const std::string top = TopPopup(); !top.empty()) popups.insert(top);
    });

    ASSERT_TRUE(PlayUntil([this] { return !TutorialRunning(); }, 600.0)) << "the tutorial never ended";

    const std::vector<std::string> expected = {"TutorialStep_Introduction", "TutorialStep_Produce",
                                               "TutorialStep_Buy",          "TutorialStep_Merge",
                                               "TutorialStep_LevelUp",      "TutorialStep_SkillPoint",
                                               "TutorialStep_Congratulations"};
    std::vector<std::string> kinds;
    for (const std::string& step : steps) {
        if (std::find(kinds.begin(), kinds.end(), step) == kinds.end()) kinds.push_back(step);
    }
    EXPECT_EQ(kinds, expected);
    // The spotlight shows the creature that hatches (on the board's first tile), not the centre.
    ASSERT_TRUE(spotlight && creature);
    EXPECT_NEAR(spotlight->x, creature->x, 2.0f);
    EXPECT_NEAR(spotlight->y, creature->y, 2.0f);
    EXPECT_TRUE(std::any_of(popups.begin(), popups.end(),
                            [](const std::string& name) { return name.find("LevelUp") != std::string::npos; }))
        << "the merge's level-up screen never showed";
    EXPECT_EQ(savesDuringTutorial, 0);
    EXPECT_FALSE(giftsDuringTutorial);
    EXPECT_GE(core().GetElementsController().GetPlayerLevel(), 1);

    // After it: saving and gifts are back, and the flag is saved for good.
    EXPECT_TRUE(misc()._hasFinishedTutorial);
    EXPECT_TRUE(core().GetFactoryFreeMergeElements().IsEnabled());
    int saves = 0;
    GamePersistencySystem::Get()->SetUploadAfterSave([&] { ++saves; });
    core().Save();
    EXPECT_EQ(saves, 1);

    Restart();
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    player().Frames(120);
    EXPECT_FALSE(TutorialRunning()) << "the tutorial showed a second time";
    EXPECT_TRUE(misc()._hasFinishedTutorial);
}

// What each tile shows: the level of its element, or -1.
std::vector<int> BoardLevels(ArenaDisplayer& arena) {
    // Null and inactive tiles are left out and do not count as -1, so the length is the number of
    // active tiles. Active tiles showing level 2, nothing and level 0 give {2, -1, 0}. Comparing
    // two such lists therefore checks the tile order and the number of open tiles as well as the
    // elements.
    std::vector<int> levels;
    for (const Ref<ArenaTile>& tile : arena.GetTiles()) {
        if (tile.Get() == nullptr || tile->GetState() != ArenaTile::State::Active) continue;
        MergeElementRuntimePool* pool = tile->GetElementPool();
        const bool shown = !tile->IsFree();
        // A free tile gives -1 even if its pool still holds an element; the pool and the element
        // are tested before the level is read.
        levels.push_back(pool != nullptr && pool->_element && shown ? pool->_element->GetDescriptor()->_level : -1);
    }
    return levels;
}

TEST_F(GameFlowTest, QuittingAndStartingAgainShowsTheBoardAsItWas) {
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    ASSERT_TRUE(PlayUntil([this] { return misc()._hasFinishedTutorial && !TutorialRunning(); }, 600.0));
    // The condition never holds, so this plays for the full 60 game seconds to put something on
    // the board; the result is of no interest.
    PlayUntil([] { return false; }, 60.0);
    while (UIManager::Instance().IsAnyPopupDisplayed()) {
        player().Act();
        player().Frames(30);
    }
    player().Frames(60);

    ASSERT_NE(Arena(), nullptr);
    // These are copies, since the arena and the core they come from do not survive Restart.
    const std::vector<int> before = BoardLevels(*Arena());
    const std::string points = core().GetSoftCurrencyController().GetAmount().ToPackedString();
    const int32_t level = core().GetElementsController().GetPlayerLevel();
    // Two empty boards would compare equal and prove nothing, so at least one element has to be
    // there.
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](int l) { return l >= 0; }), 0);

    Restart();
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    player().Frames(60);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(BoardLevels(*Arena()), before);
    EXPECT_EQ(core().GetElementsController().GetPlayerLevel(), level);
    // Production may have run on between the last save and the quit; never less than saved.
    EXPECT_TRUE(core().GetSoftCurrencyController().GetAmount() >= LInt::ParsePacked(points));
}

TEST_F(GameFlowTest, ReturningAfterThreeHoursShowsTheOfflineEarningsAndPaysThem) {
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    ASSERT_TRUE(PlayUntil([this] { return misc()._hasFinishedTutorial && !TutorialRunning(); }, 600.0));
    while (UIManager::Instance().IsAnyPopupDisplayed()) {
        player().Act();
        player().Frames(30);
    }
    // Taken before Close, which ends the core that holds the amount.
    const LInt atQuit = core().GetSoftCurrencyController().GetAmount();
    Close();

    // Three hours later.
    const double later = GameTime::GetTimestampMilisecondsDetailed() + 3.0 * 3600.0 * 1000.0;
    // Set before Launch so that the second start sees the later time from its first frame. Three
    // hours are 3 * 3600 * 1000 = 10,800,000 ms, and the clock then stands still at that moment.
    // The fixture's destructor removes the override.
    GameTime::SetWallClockOverride([later] { return later; });
    Launch();
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    LInt offered;
    bool shown = false;
    Watch([&] {
        for (UIOfflineEarnings* screen : engine().GetWorld().FindObjectsOfType<UIOfflineEarnings>()) {
            // The screen stays up for many frames; without this latch its rewards would be added
            // again on each of them.
            if (shown) break;
            shown = true;
            for (const Reward& reward : screen->GetRewardList()._rewards) offered = offered + reward._points;
        }
    });
    // Only frames pass here, with no call of Act, so the built-in player does not dismiss the
    // screen before the watcher has seen it.
    player().Frames(30);
    ASSERT_TRUE(shown) << "nothing was shown for the time away";
    EXPECT_TRUE(LInt() < offered);
    // Accept what is offered (the alert, then the rewards screen), as the player would.
    for (int i = 0; i < 20 && UIManager::Instance().IsAnyPopupDisplayed(); ++i) {
        // At most 20 rounds of 90 frames, so a popup that will not close ends in a failed check
        // and not in an endless loop.
        player().Act();
        player().Frames(90);
    }
    EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
    // At least, not exactly: production can add more while the popups are being closed.
    EXPECT_TRUE(core().GetSoftCurrencyController().GetAmount() >= atQuit + offered);
}

// The phone case: the game is not closed but sent to the background, and comes back three hours
// later with the engine's own order of events (resume, then focus). The offline earnings are
// shown and paid once; a quick trip out and back after that offers nothing more.
TEST_F(GameFlowTest, ComingBackFromThreeHoursInTheBackgroundShowsTheOfflineEarningsOnce) {
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    ASSERT_TRUE(PlayUntil([this] { return misc()._hasFinishedTutorial && !TutorialRunning(); }, 600.0));
    while (UIManager::Instance().IsAnyPopupDisplayed()) {
        player().Act();
        player().Frames(30);
    }
    // The wall clock runs on, three hours ahead once the game is in the background.
    double ahead = 0.0;
    struct AheadClock {
        explicit AheadClock(const double& offset) {
            GameTime::SetWallClockOverride([&offset] {
                const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
                return std::chrono::duration<double, std::milli>(sinceEpoch).count() + offset;
            });
        }
        ~AheadClock() { GameTime::SetWallClockOverride(nullptr); }
    } clock(ahead);
    int screens = 0;
    LInt offered;
    std::set<const UIOfflineEarnings*> seen;
    Watch([&] {
        for (UIOfflineEarnings* screen : engine().GetWorld().FindObjectsOfType<UIOfflineEarnings>()) {
            if (!seen.insert(screen).second) continue;
            ++screens;
            for (const Reward& reward : screen->GetRewardList()._rewards) offered = offered + reward._points;
        }
    });
    auto awayAndBack = [&](double awayMs) {
        engine().SendFocus(false);
        engine().SendPause(true);
        player().Frames(1);
        ahead += awayMs;
        engine().SendPause(false);
        engine().SendFocus(true);
        player().Frames(30);
    };

    const LInt before = core().GetSoftCurrencyController().GetAmount();
    awayAndBack(3.0 * 3600.0 * 1000.0);
    ASSERT_EQ(screens, 1) << "nothing was shown for the time in the background";
    EXPECT_TRUE(LInt() < offered);
    EXPECT_TRUE(core().GetSoftCurrencyController().GetAmount() >= before + offered);
    for (int i = 0; i < 20 && UIManager::Instance().IsAnyPopupDisplayed(); ++i) {
        player().Act();
        player().Frames(90);
    }
    EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());

    awayAndBack(60.0 * 1000.0);
    EXPECT_EQ(screens, 1);
    EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
}

}  // namespace
}  // namespace bramblewick::test
