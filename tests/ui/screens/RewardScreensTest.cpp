// The level-up, game-over and offline-earnings screens on their templates, and the answers of the
// alert and the confirmation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/screens/RewardTestFixture.h"
#include "base/MessageNames.h"
#include "base/Messenger.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIElementDynamic.h"
#include "ui/screens/rewards/UIGameOver.h"
#include "ui/screens/rewards/UILevelUp.h"
#include "platform/engine/RectTransform.h"
#include "ui/screens/rewards/UIOfflineEarnings.h"
#include "ui/screens/rewards/UIOfflineReward.h"

namespace bramblewick::testing {
namespace {

constexpr int OPENING_FRAMES = 60;  // the opening animation lasts one second

class RewardScreensTest : public RewardFixture {
protected:
    // The rewards and both levels travel to the popup in one map. The popup is returned without a
    // frame stepped, so each test decides how far into the opening it looks.
    UIPopup& OpenLevelUp(const std::vector<Reward>& rewards, int preLevel = 4, int postLevel = 5) {
        auto map = RewardMap(rewards);
        map->Set("preLevel", preLevel);
        map->Set("postLevel", postLevel);
        return Manager().DisplayUIPopup(UILevelUp::PREFAB_PATH, map);
    }
    GameObject& Slot(UIPopup& popup, int i) { return Find(popup, "Reward" + std::to_string(i)); }
    // Searches below the slot and not the whole popup, because the same part names occur in every
    // slot.
    GameObject& SlotPart(UIPopup& popup, int i, const std::string& part) {
        GameObject* found = Slot(popup, i).FindDescendant(part);
        EXPECT_NE(found, nullptr) << part;
        return *found;
    }
    // Counts how often the message is sent while the action runs. The listener writes to a local
    // of this method, so it has to be removed before the return, and by the same Callback object
    // that was added.
    int Broadcasts(const std::string& message, const std::function<void()>& action) {
        int heard = 0;
        const Callback<> listener([&] { ++heard; });
        Messenger::AddListener(message, listener);
        action();
        Messenger::RemoveListener(message, listener);
        return heard;
    }
    // One reward of each kind, so a prefix of n entries gives n different kinds and nothing is
    // merged into a shared slot.
    static std::vector<Reward> FourRewards() {
        return {Reward::OfSkillPoints(1), Reward::OfElement(6), Reward::OfHC(3), Reward::OfPoints(LInt(1234567))};
    }
};

TEST_F(RewardScreensTest, ALevelUpPlacesItsRewardsByTheLayoutForTheirNumber) {
    const std::vector<Reward> all = FourRewards();
    for (std::size_t n = 1; n <= all.size(); ++n) {
        UIPopup& popup = OpenLevelUp(std::vector<Reward>(all.begin(), all.begin() + static_cast<long>(n)));
        Settle();
        auto& levelUp = *popup.GetGameObject().GetComponentInChildren<UILevelUp>();
        // Layouts are indexed by number of rewards less one: a single reward uses layout 0, four
        // use layout 3.
        const ObjectList& layout = levelUp._rewardLayouts[n - 1];
        // Stops the test on a mismatch, because the loop below indexes the list up to n - 1.
        ASSERT_EQ(layout.list.size(), n);
        for (int i = 0; i < 4; ++i) {
            const bool used = static_cast<std::size_t>(i) < n;
            EXPECT_EQ(Slot(popup, i).ActiveSelf(), used) << n << " rewards, slot " << i;
            if (!used) continue;
            const GameObject& place = *layout.list[static_cast<std::size_t>(i)];
            // Compares local positions exactly: the slot is expected to take over the place's x,
            // not to come near it.
            EXPECT_EQ(Slot(popup, i).GetLocalPosition().x, place.GetLocalPosition().x)
                << n << " rewards, slot " << i;
        }
        // The slots of a row never overlap.
        if (n > 1) {
            EXPECT_GT(Slot(popup, 1).GetPosition().x - Slot(popup, 0).GetPosition().x, 190.0f) << n;
        }
        // Each round closes its popup before the next one opens, so the slots looked up belong to
        // the current number of rewards.
        popup.Hide();
        Frames(1);
    }
}

TEST_F(RewardScreensTest, ALevelUpSlotShowsThePictureAndAmountOfItsKind) {
    UIPopup& popup = OpenLevelUp(FourRewards(), 4, 5);
    Settle();
    struct Case {
        int slot;
        const char* kind;
        const char* amount;  // empty: no amount shown; amounts below a thousand letter end in a space
    };
    // 1,234,567 points read "x 1.234 K": the dot groups thousands and the last three digits are
    // cut, as rounding would give 1.235. A single creature shows no amount.
    for (const Case& c : {Case{0, "SkillPoints", "x 1"}, Case{1, "Element", ""}, Case{2, "HC", "x 3"},
                          Case{3, "Points", "x 1.234 K"}}) {
        // Goes through all four kinds for each slot, so a picture of another kind left visible
        // fails as well as a missing one.
        for (const char* kind : {"Points", "SkillPoints", "HC", "Element"}) {
            EXPECT_EQ(Shown(SlotPart(popup, c.slot, kind)), std::string(kind) == c.kind) << c.slot << " " << kind;
        }
        GameObject& amount = SlotPart(popup, c.slot, "Amount");
        EXPECT_EQ(Shown(amount), std::string(c.amount) != "") << c.slot;
        if (Shown(amount)) {
            EXPECT_EQ(TextOf(amount), c.amount);
        }
    }
    // Slot 1 holds the creature reward, whose level 6 is independent of the levels 4 and 5 of the
    // merge shown below.
    EXPECT_EQ(SlotPart(popup, 1, "Creature").GetComponent<UIElementDynamic>()->GetElementLevel(), 6);
    // The merged pair is of the level before, the new creature of the level after.
    EXPECT_EQ(Find(popup, "ElementLeft").GetComponent<UIElementDynamic>()->GetElementLevel(), 4);
    EXPECT_EQ(Find(popup, "ElementRight").GetComponent<UIElementDynamic>()->GetElementLevel(), 4);
    EXPECT_EQ(Find(popup, "ElementNew").GetComponent<UIElementDynamic>()->GetElementLevel(), 5);
}

TEST_F(RewardScreensTest, EqualCreatureRewardsShareASlotSoFiveRewardsFitFourSlots) {
    // The two creatures of level 9 become one entry with "x 2", which moves the later rewards up:
    // skill points in slot 0, creatures in 1, HC in 2, points in 3.
    UIPopup& popup = OpenLevelUp({Reward::OfSkillPoints(1), Reward::OfElement(9), Reward::OfElement(9), Reward::OfHC(5),
                                  Reward::OfPoints(LInt(500))});
    Settle();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Slot(popup, i).ActiveSelf()) << i;
    EXPECT_TRUE(Shown(SlotPart(popup, 1, "Element")));
    EXPECT_EQ(TextOf(SlotPart(popup, 1, "Amount")), "x 2");
    EXPECT_TRUE(Shown(SlotPart(popup, 2, "HC")));
    EXPECT_EQ(TextOf(SlotPart(popup, 3, "Amount")), "x 500 ");
}

TEST_F(RewardScreensTest, ALevelUpIgnoresTapsBesideItUntilItsOpeningHasEnded) {
    UIPopup& popup = OpenLevelUp(FourRewards());
    Frames(40);  // past the popup's own transition, not past the opening
    // Makes sure the popup itself already takes input; otherwise the ignored tap would prove
    // nothing about the opening.
    ASSERT_TRUE(popup.IsEnabled());
    EXPECT_FALSE(Find(popup, "ButtonContinue").ActiveSelf());
    Tap(BESIDE);
    // The tap has stepped one frame, so Escape comes after 41 of the 60 opening frames and has to
    // be ignored as well.
    engine.GetInput().InjectKeyDown(SDLK_ESCAPE);
    engine.GetInput().InjectKeyUp(SDLK_ESCAPE);
    // Brings the total to 71 frames, past the opening. That the popup is still there shows the
    // early input was dropped and not kept for later.
    Frames(30);
    EXPECT_TRUE(Manager().IsAnyPopupDisplayed());
    EXPECT_TRUE(Find(popup, "ButtonContinue").ActiveSelf());
    // The same tap as before, now accepted: only the end of the opening has changed in between.
    Tap(BESIDE);
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
}

TEST_F(RewardScreensTest, TheOpeningPlaysTheCollectSoundOfTheShownSlotsOnly) {
    // Two and four rewards are enough to tell a sound for each shown slot from a sound for each of
    // the four slots.
    for (std::size_t n : {2u, 4u}) {
        const std::vector<Reward> all = FourRewards();
        UIPopup& popup = OpenLevelUp(std::vector<Reward>(all.begin(), all.begin() + static_cast<long>(n)));
        // Five frames more than the opening, so the sound of the last slot has started before the
        // count.
        Frames(OPENING_FRAMES + 5);
        EXPECT_EQ(SoundsPlaying("reward_collect"), static_cast<int>(n)) << n;
        EXPECT_EQ(SoundsPlaying("level_up"), 1) << n;
        popup.Hide();
        // Sounds of this round would otherwise still be playing and be counted in the next one.
        soundManager->StopAllFX();
        Frames(1);
    }
}

TEST_F(RewardScreensTest, ClosingALevelUpMovesTheTutorialOnOnlyWhileItRuns) {
    for (const bool finished : {false, true}) {
        // Set before the popup opens, so the whole life of the popup sees the same tutorial state.
        Misc()._hasFinishedTutorial = finished;
        UIPopup& popup = OpenLevelUp(FourRewards());
        // ButtonContinue is inactive until the opening has ended, so the tap has to wait for it.
        Frames(OPENING_FRAMES + 5);
        // The popup is closed inside the counted action, including the frames it needs to go away,
        // so a message sent at any point of the closing is heard. The second tap must not raise
        // the count to 2.
        const int heard = Broadcasts(Messages::GO_TO_NEXT_TUTORIAL_STEP, [&] {
            TapObject(Find(popup, "ButtonContinue"));
            // A second request while it closes is dropped.
            Tap(BESIDE);
            Settle();
        });
        EXPECT_EQ(heard, finished ? 0 : 1) << finished;
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << finished;
    }
}

TEST_F(RewardScreensTest, AGameOverShowsThePairAndIsClosedOnlyAfterItsOpening) {
    auto map = std::make_shared<DataMap>();
    // A single level is given, and both creatures of the pair show it.
    map->Set("preLevel", 59);
    UIPopup& popup = Manager().DisplayUIPopup(UIGameOver::PREFAB_PATH, map);
    Frames(40);
    EXPECT_EQ(Find(popup, "ElementLeft").GetComponent<UIElementDynamic>()->GetElementLevel(), 59);
    EXPECT_EQ(Find(popup, "ElementRight").GetComponent<UIElementDynamic>()->GetElementLevel(), 59);
    // Comes after 40 of the opening frames and must not close the screen. With the tap's own frame
    // and the 30 that follow, 71 have passed when the button is tried.
    Tap(BESIDE);
    Frames(30);
    EXPECT_TRUE(Manager().IsAnyPopupDisplayed());
    EXPECT_EQ(SoundsPlaying("game_over"), 1);
    TapObject(Find(popup, "ButtonContinue"));
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
}

TEST_F(RewardScreensTest, FinishingTheGameIsSavedAtOnce) {
    EXPECT_FALSE(UIGameOver::HasFinishedGame());
    UIGameOver::FinishGame();
    EXPECT_TRUE(UIGameOver::HasFinishedGame());
    // What is on disk, read back.
    Misc()._hasFinishedGame = false;
    // The flag in memory was cleared just before, so a true value after loading can only come from
    // what FinishGame wrote.
    ASSERT_TRUE(GamePersistencySystem::Get()->Load());
    EXPECT_TRUE(UIGameOver::HasFinishedGame());
}

TEST_F(RewardScreensTest, WithoutASaveTheGameIsNotFinishedAndFinishingDoesNothing) {
    // Takes the save system away, so both calls below have to cope with a missing instance: the
    // query answers false and finishing leaves no trace.
    GamePersistencySystem::DestroyInstance();
    EXPECT_FALSE(UIGameOver::HasFinishedGame());
    UIGameOver::FinishGame();
    EXPECT_FALSE(UIGameOver::HasFinishedGame());
    // Puts an instance back, so that the test ends with one in place as it began.
    GamePersistencySystem::CreateInstance();
}

class OfflineEarningsTest : public RewardScreensTest {
protected:
    // Opens the screen with rewards of 100, 200, 300 and so on, so an amount tells which tier it
    // belongs to. It returns after settling but before the earnings are accepted, so nothing is
    // revealed yet.
    UIPopup& OpenOffline(std::size_t count) {
        std::vector<Reward> rewards;
        for (std::size_t i = 0; i < count; ++i) rewards.push_back(Reward::OfPoints(LInt(100 * (i + 1))));
        UIPopup& popup = Manager().DisplayUIPopup(UIOfflineEarnings::PREFAB_PATH, RewardMap(rewards));
        Settle();
        return popup;
    }
    // Which rewards are revealed: star lit and reward shown.
    std::vector<bool> Revealed(UIPopup& popup) {
        // Looks at all four slots whatever the number of tiers. Star and reward must agree; if
        // they differ, the check here fails and the slot counts as not revealed.
        std::vector<bool> revealed;
        for (int i = 0; i < 4; ++i) {
            const bool star = Shown(SlotPart(popup, i, "StarOn"));
            const bool view = Shown(SlotPart(popup, i, "RewardView"));
            EXPECT_EQ(star, view) << i;
            revealed.push_back(star && view);
        }
        return revealed;
    }
};

TEST_F(OfflineEarningsTest, AcceptedRewardsAppearOneSecondApart) {
    UIPopup& popup = OpenOffline(4);
    EXPECT_EQ(Revealed(popup), std::vector<bool>(4, false));
    // Advances the clock in milliseconds, apart from the frames. Five seconds would be enough for
    // all four rewards if their timing began on opening.
    AdvanceClock(5000.0);  // nothing happens before the player accepts
    EXPECT_EQ(Revealed(popup), std::vector<bool>(4, false));

    int stars = 0;
    const Callback<> onStar([&] { ++stars; });
    // Has to listen before the broadcast, because the first reward appears without any delay and
    // its message would be missed.
    Messenger::AddListener(Messages::ON_START_REWARD_ANIMATION, onStar);
    Messenger::Broadcast(Messages::ON_ACCEPT_OFFLINE_EARNINGS);
    // The times are steps, not moments: they add up to 0, 999, 1000, 2000, 2999 and 3000 ms. The
    // steps of 999 check that the second and the fourth reward do not come a millisecond early.
    const std::vector<std::pair<double, std::vector<bool>>> timeline = {
        {0.0, {true, false, false, false}},    {999.0, {true, false, false, false}},
        {1.0, {true, true, false, false}},     {1000.0, {true, true, true, false}},
        {999.0, {true, true, true, false}},    {1.0, {true, true, true, true}}};
    double at = 0.0;
    for (const auto& [step, expected] : timeline) {
        AdvanceClock(step);
        at += step;
        Frames(1);
        EXPECT_EQ(Revealed(popup), expected) << at << " ms";
    }
    EXPECT_EQ(stars, 4);
    EXPECT_EQ(SoundsPlaying("reward_star"), 4);
    // The third slot holds the third reward, 3 x 100 points.
    EXPECT_EQ(TextOf(SlotPart(popup, 2, "Amount")), "x 300 ");
    // The listener writes to a local of this test and must be gone before it ends.
    Messenger::RemoveListener(Messages::ON_START_REWARD_ANIMATION, onStar);
}

TEST_F(OfflineEarningsTest, ClosingEarlyCancelsTheRewardsStillWaiting) {
    UIPopup& popup = OpenOffline(4);
    Messenger::Broadcast(Messages::ON_ACCEPT_OFFLINE_EARNINGS);
    // One second reveals the second reward; those due at 2000 and 3000 ms are still waiting when
    // the screen is closed.
    AdvanceClock(1000.0);
    EXPECT_EQ(Revealed(popup), (std::vector<bool>{true, true, false, false}));
    TapObject(Find(popup, "ButtonAccept"));
    Settle();
    ASSERT_FALSE(Manager().IsAnyPopupDisplayed());
    // Closing only marks the waiting calls as cancelled. They leave the list when the clock is
    // next advanced, even by zero, so the count below would be too early without this line.
    AdvanceClock(0.0);  // the cancelled calls leave the list
    EXPECT_EQ(Singleton<DelayedCallbackController>::Get()->GetPendingCount(), 0u);
    int stars = 0;
    const Callback<> onStar([&] { ++stars; });
    // Added after the closing, so the count starts at zero and takes in late rewards only. The
    // five seconds that follow reach past both cancelled times.
    Messenger::AddListener(Messages::ON_START_REWARD_ANIMATION, onStar);
    AdvanceClock(5000.0);
    EXPECT_EQ(stars, 0);
    Messenger::RemoveListener(Messages::ON_START_REWARD_ANIMATION, onStar);
    // The screen no longer listens.
    EXPECT_FALSE(Messenger::HasEntry(Messages::ON_ACCEPT_OFFLINE_EARNINGS));
}

// Only the tiers reached have a card, centred on the row; more tiers than cards add up in the last.
TEST_F(OfflineEarningsTest, OnlyTheTiersReachedHaveCardsAndMoreTiersAddUpInTheLastStar) {
    struct Case {
        std::size_t tiers;
        std::vector<bool> revealed;
        std::string lastAmount;  // of the fourth star
    };
    for (const Case& c : {Case{1, {true, false, false, false}, ""}, Case{2, {true, true, false, false}, ""},
                          Case{9, {true, true, true, true}, "x 3.900 "}}) {
        // Names the number of tiers in every failure of this round, including those raised inside
        // Revealed.
        SCOPED_TRACE(c.tiers);
        UIPopup& popup = OpenOffline(c.tiers);
        // One and two tiers give as many cards, nine give four.
        const std::size_t cards = std::min<std::size_t>(c.tiers, 4);
        // A tier not reached shows nothing at all, not even a dark star over an empty card.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(Slot(popup, i)), static_cast<std::size_t>(i) < cards) << i;
        // The cards shown stand side by side, symmetrically about the panel's centre.
        float sum = 0.0f;
        // Cards placed evenly about the centre have positions that cancel out, such as -d and +d
        // for two cards; a single card has to stand at 0.
        for (std::size_t i = 0; i < cards; ++i) {
            sum += Slot(popup, static_cast<int>(i)).GetComponent<RectTransform>()->GetAnchoredPosition().x;
        }
        EXPECT_NEAR(sum, 0.0f, 0.5f);
        Messenger::Broadcast(Messages::ON_ACCEPT_OFFLINE_EARNINGS);
        // Well past the last reveal, which comes 3000 ms after accepting, so the stars still dark
        // are those without a tier.
        AdvanceClock(10000.0);
        Frames(1);
        EXPECT_EQ(Revealed(popup), c.revealed);
        // 400 + 500 + ... + 900 = 3,900 points in the fourth star.
        if (!c.lastAmount.empty()) {
            EXPECT_EQ(TextOf(SlotPart(popup, 3, "Amount")), c.lastAmount);
        }
        // The next round opens the same screen again and must not find this one.
        popup.Hide();
        Frames(1);
    }
}

// The alert's and the confirmation's answers: each runs once, and only while the popup is shown.
TEST_F(RewardScreensTest, AlertAndConfirmationAnswerOnceAndOnlyWhenShown) {
    struct Case {
        const char* name;
        const char* path;
        std::vector<std::string> taps;  // "beside" or a button name; "early:" taps before the opening ends
        int accepted;
        int cancelled;
    };
    // A tap beside counts as cancel for the confirmation but as accept for the alert. Where two
    // taps follow each other, the second must not add an answer, whether it hits the same button
    // or the space beside.
    const std::vector<Case> cases = {
        {"confirm beside", UIConfirm::PREFAB_PATH, {"beside"}, 0, 1},
        {"confirm cancel", UIConfirm::PREFAB_PATH, {"CancelButton"}, 0, 1},
        {"confirm accept twice", UIConfirm::PREFAB_PATH, {"AcceptButton", "AcceptButton"}, 1, 0},
        {"confirm accept then beside", UIConfirm::PREFAB_PATH, {"AcceptButton", "beside"}, 1, 0},
        {"confirm early accept", UIConfirm::PREFAB_PATH, {"early:AcceptButton", "AcceptButton"}, 1, 0},
        {"alert accept twice", UIAlert::PREFAB_PATH, {"AcceptButton", "AcceptButton"}, 1, 0},
        {"alert beside", UIAlert::PREFAB_PATH, {"beside"}, 1, 0},
    };
    for (const Case& c : cases) {
        int accepted = 0;
        int cancelled = 0;
        auto map = std::make_shared<DataMap>();
        map->Set("Description", "Proceed?");
        // Both answers are set for the alert too, so a cancel it should not give would be counted.
        // The counters live for one round, so the popup has to be closed before the round ends.
        map->SetCallback("OnAccept", [&] { ++accepted; });
        map->SetCallback("OnCancel", [&] { ++cancelled; });
        UIPopup& popup = Manager().DisplayUIPopup(c.path, map);
        // Two frames bring the popup up but leave its opening unfinished, which is when an
        // "early:" tap has to be ignored.
        Frames(2);
        bool settled = false;
        for (const std::string& tap : c.taps) {
            // Searching backwards from position 0 finds the text only at the very start, so this
            // is a test for the prefix.
            const bool early = tap.rfind("early:", 0) == 0;
            // Settles once, before the first tap that is not early. A second tap follows without
            // waiting and so reaches the popup while it is closing.
            if (!early && !settled) {
                Settle();
                settled = true;
            }
            // "early:" has six characters, so "early:AcceptButton" leaves "AcceptButton".
            const std::string target = early ? tap.substr(6) : tap;
            if (target == "beside") {
                Tap(BESIDE);
            } else {
                TapObject(Find(popup, target));
            }
        }
        Settle();
        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(cancelled, c.cancelled) << c.name;
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << c.name;
        Settle();
    }
}

TEST(RewardListJsonTest, ReadsBackWhatItWritesAndNothingFromBrokenText) {
    RewardList list;
    list._rewardListType = "levelUp";
    // One reward of each kind, so every amount field is written and read back at least once. The
    // first also carries a second LInt argument, which has to survive the round trip.
    list._rewards = {Reward::OfPoints(LInt(987654321, 2)), Reward::OfSkillPoints(2), Reward::OfHC(7),
                     Reward::OfElement(59)};
    const RewardList back = reward_list_json::FromJson(reward_list_json::ToJson(list));
    EXPECT_EQ(back._rewardListType, "levelUp");
    // Ends the test if entries were lost, since the lines below index all four.
    ASSERT_EQ(back._rewards.size(), 4u);
    EXPECT_EQ(back._rewards[0]._rewardType, Reward::Points);
    EXPECT_EQ(back._rewards[0]._points, LInt(987654321, 2));
    EXPECT_EQ(back._rewards[1]._skillPoints, 2);
    EXPECT_EQ(back._rewards[2]._HC, 7);
    EXPECT_EQ(back._rewards[3]._elementOfLevel, 59);
    // Covers no text, a cut-off object, an array at the top, a number in place of the list, a
    // value of 2^32, which would wrap to 0 in 32 bits, and a negative value. A bad field inside a
    // single entry empties the whole list.
    for (const char* broken : {"", "{", "[]", R"({"_rewards": 3})", R"({"_rewards": [{"_HC": 4294967296}]})",
                               R"({"_rewards": [{"_points": {"_value": -1}}]})"}) {
        EXPECT_TRUE(reward_list_json::FromJson(broken)._rewards.empty()) << broken;
    }
}

}  // namespace
}  // namespace bramblewick::testing
