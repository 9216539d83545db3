#include <gtest/gtest.h>

#include <functional>

#include "tests/core/CoreFixture.h"
#include "base/MessageNames.h"
#include "core/OfflineEarningsController.h"
#include "base/GameTime.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;
using testing_support::MessageCounter;

constexpr uint64_t LAST_SAVE = 1700000000000ULL;
constexpr uint64_t HOUR_MS = 3600ULL * 1000ULL;

class OfflineEarningsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Goes in before the controller is built, because a new controller stamps itself from this
        // clock. The lambda reads _now on every call, so a test moves time just by assigning to
        // it.
        GameTime::SetWallClockOverride([this] { return static_cast<double>(_now); });
        _now = LAST_SAVE;
        _offline = std::make_unique<OfflineEarningsController>(
            std::vector<OffLineEarningDB>{{3600, 10.0f}, {7200, 20.0f}, {14400, 30.0f}});
        _offline->SetTutorialFinishedQuery([this] { return _tutorialFinished; });
        _offline->SetShowScreens([this](const RewardList& list, int hours) {
            _shown.push_back(list);
            _hours.push_back(hours);
        });
        // The player-level element costs 10,000 points.
        Warehouse()._playerLevel = 5;
        // With this price a step of 10 % is worth 1,000 points, the figure behind the expected
        // payments below.
        Core().GetStore()._mergeElementPurchases[5]._currentCost = LInt(10000);
    }
    void TearDown() override {
        // The controller goes first, as its callbacks hold this fixture. The override holds it too
        // and is cleared so that nothing later reads _now of a destroyed object.
        _offline.reset();
        GameTime::SetWallClockOverride(nullptr);
        CoreTest::TearDown();
    }
    // Loads a save made at LAST_SAVE when the player comes back after `awayMs`, then runs the
    // start-up check.
    void ComeBackAfter(uint64_t awayMs) {
        _now = LAST_SAVE + awayMs;
        _offline->LoadFromSaveData(OfflineEarningsSaveData{LAST_SAVE});
        _offline->CheckOfflineEarnings();
    }
    // Flattens the rewards of all recorded screens into plain numbers. The level is checked as
    // well, because comparing _value alone would ignore it.
    std::vector<uint64_t> PaidPoints() const {
        std::vector<uint64_t> paid;
        for (const RewardList& list : _shown) {
            for (const Reward& r : list._rewards) {
                EXPECT_EQ(r._rewardType, Reward::Points);
                EXPECT_EQ(r._points._level, 0);
                paid.push_back(r._points._value);
            }
        }
        return paid;
    }

    uint64_t _now = 0;
    bool _tutorialFinished = true;
    std::unique_ptr<OfflineEarningsController> _offline;
    std::vector<RewardList> _shown;
    std::vector<int> _hours;
};

// 10,800 s is past the 7,200 s step but short of 14,400 s, so 20 % of 10,000 is paid as two parts
// of 10 %.
TEST_F(OfflineEarningsTest, ThreeHoursAwayPaysTwoTiersOfTheSecondStep) {
    ComeBackAfter(3 * HOUR_MS);
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{1000, 1000}));
    EXPECT_EQ(_hours, std::vector<int>{3});
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(2000));
    EXPECT_EQ(_saves, 1);  // paid with an immediate save, before the screens
    EXPECT_FALSE(_offline->HasPendingOfflineEarning());
}

TEST_F(OfflineEarningsTest, TheOfflinePerkRaisesTheTotal) {
    Unlock(7);  // +50 %
    ComeBackAfter(3 * HOUR_MS);
    // The bonus is applied to each part, 1,000 to 1,500, so the parts add up to the raised total
    // of 3,000.
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{1500, 1500}));
    EXPECT_EQ(_offline->ApplySkillBonus(LInt(2000)), LInt(3000));
}

TEST_F(OfflineEarningsTest, ATierNeedsStrictlyMoreTimeThanItsSeconds) {
    struct Case {
        uint64_t awayMs;
        std::vector<uint64_t> paid;
        int hours;
    };
    const Case cases[] = {
        {3600 * 1000ULL, {}, 0},                       // exactly the first tier: nothing
        {3601 * 1000ULL, {1000}, 1},                   // 10 % of 10,000
        {7200 * 1000ULL, {1000}, 2},                   // still the first tier
        {7201 * 1000ULL, {1000, 1000}, 2},
        {4 * HOUR_MS - 1000, {1000, 1000}, 3},         // 3 h 59 min 59 s
        {100 * HOUR_MS, {1000, 1000, 1000}, 100},     // the last tier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awayMs);
        // The cases share one fixture, so old screens must go; the balance keeps growing and is
        // not checked here.
        _shown.clear();
        _hours.clear();
        ComeBackAfter(c.awayMs);
        EXPECT_EQ(PaidPoints(), c.paid);
        // With nothing due no screen is shown and no hours are recorded, so the 0 of the first
        // case is not compared. Hours are cut, not rounded: 14,399 s gives 3.
        EXPECT_EQ(_hours, c.paid.empty() ? std::vector<int>{} : std::vector<int>{c.hours});
    }
}

TEST_F(OfflineEarningsTest, NothingBeforeTheTutorialIsFinished) {
    _tutorialFinished = false;
    ComeBackAfter(100 * HOUR_MS);
    EXPECT_FALSE(_offline->HasOfflineEarning());
    EXPECT_TRUE(_shown.empty());
    EXPECT_EQ(_saves, 0);

    // The clock still stands 100 hours after the save and the step starts at 0 s, so only the
    // missing query can hold the earning back.
    OfflineEarningsController noTutorialState({{0, 10.0f}});  // without the query: not finished
    noTutorialState.LoadFromSaveData(OfflineEarningsSaveData{LAST_SAVE});
    EXPECT_FALSE(noTutorialState.HasOfflineEarning());
}

TEST_F(OfflineEarningsTest, ShortAbsencesAndSecondChecksPayNothing) {
    ComeBackAfter(10 * 60 * 1000);
    EXPECT_TRUE(_shown.empty());
    EXPECT_EQ(_saves, 0);

    ComeBackAfter(3 * HOUR_MS);
    _offline->CheckOfflineEarnings();  // no new refresh: nothing more
    EXPECT_EQ(_shown.size(), 1u);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(2000));
}

TEST_F(OfflineEarningsTest, AClockSetBackCountsAsNoTimeAway) {
    // Set by hand because ComeBackAfter takes an unsigned time. The stamps are unsigned too, so a
    // plain subtraction would wrap to a huge absence instead of 0.
    _now = LAST_SAVE - 5 * HOUR_MS;
    _offline->LoadFromSaveData(OfflineEarningsSaveData{LAST_SAVE});
    EXPECT_EQ(_offline->GetTimeDifferenceSeconds(), 0u);
    EXPECT_FALSE(_offline->HasPendingOfflineEarning());
    _offline->CheckOfflineEarnings();
    EXPECT_TRUE(_shown.empty());
}

// Going to the background and back, as the engine reports it: focus lost and pause on the way
// out, resume and focus regained on the way back, each followed by a save. The saves keep the
// moment the player left; the return pays the three hours once.
TEST_F(OfflineEarningsTest, TheTimeInTheBackgroundIsPaidOnceOnReturn) {
    ComeBackAfter(0);  // loaded and playing since LAST_SAVE
    _now = LAST_SAVE + 10 * 60 * 1000;  // ten minutes of play
    const uint64_t left = _now;
    std::vector<uint64_t> stamps;
    _offline->OnLeave();  // focus lost
    stamps.push_back(_offline->GetSaveData()._lastSaveDataTimeStamp);
    _now += 200;
    _offline->OnLeave();  // paused
    stamps.push_back(_offline->GetSaveData()._lastSaveDataTimeStamp);
    EXPECT_TRUE(_offline->IsAway());

    _now = left + 3 * HOUR_MS;
    _offline->OnReturn();  // resumed
    stamps.push_back(_offline->GetSaveData()._lastSaveDataTimeStamp);  // unpaid: still kept
    EXPECT_EQ(stamps, std::vector<uint64_t>(3, left));
    EXPECT_TRUE(_offline->HasPendingOfflineEarning());
    EXPECT_TRUE(_shown.empty());

    _offline->RefreshStatus();  // focus regained
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{1000, 1000}));
    EXPECT_EQ(_hours, std::vector<int>{3});
    EXPECT_EQ(_saves, 1);
    // Paid: from now on the saves mark the player as seen now.
    EXPECT_EQ(_offline->GetSaveData()._lastSaveDataTimeStamp, _now);

    // Nothing more for the same time away: a second focus, a quick trip out and back, or the next
    // start on the save written after the payment.
    _offline->RefreshStatus();
    _offline->OnLeave();
    _now += 30 * 1000;
    _offline->OnReturn();
    _offline->RefreshStatus();
    _offline->LoadFromSaveData(_offline->GetSaveData());
    _offline->CheckOfflineEarnings();
    EXPECT_EQ(_shown.size(), 1u);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(2000));
}

// The ways back that do not pay at once: a focus regained after no resume (a desktop window), a
// return that has nothing to measure, and a game ended while an earning was still unpaid.
TEST_F(OfflineEarningsTest, EveryWayBackMeasuresFromTheMomentThePlayerLeft) {
    struct Case {
        const char* name;
        std::function<void(OfflineEarningsController&, uint64_t& now)> play;
        std::vector<uint64_t> paid;
    };
    const Case cases[] = {
        {"focus only",
         [](OfflineEarningsController& offline, uint64_t& now) {
             offline.OnLeave();
             now += 3 * HOUR_MS;
             offline.RefreshStatus();
         },
         {1000, 1000}},
        // Playing on for three hours with the game in front is no time away.
        {"never left",
         [](OfflineEarningsController& offline, uint64_t& now) {
             now += 3 * HOUR_MS;
             offline.RefreshStatus();
         },
         {}},
        // Back, but the board was not shown: the game quits before paying; the next start does.
        {"quit before the payment",
         [](OfflineEarningsController& offline, uint64_t& now) {
             offline.OnLeave();
             now += 3 * HOUR_MS;
             offline.OnReturn();
             now += 5 * 60 * 1000;
             const OfflineEarningsSaveData quitSave = offline.GetSaveData();
             now += 60 * 1000;
             offline.LoadFromSaveData(quitSave);
             offline.CheckOfflineEarnings();
         },
         {1000, 1000}},
        // An unpaid earning of a cold start, then a trip to the background: one payment from the
        // older start.
        {"unpaid, then away again",
         [](OfflineEarningsController& offline, uint64_t& now) {
             offline.LoadFromSaveData(OfflineEarningsSaveData{now - 2 * HOUR_MS - 1000});
             offline.OnLeave();
             now += 2 * HOUR_MS;
             offline.RefreshStatus();
         },
         {1000, 1000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _shown.clear();
        _hours.clear();
        ComeBackAfter(0);
        c.play(*_offline, _now);
        EXPECT_EQ(PaidPoints(), c.paid);
        EXPECT_FALSE(_offline->HasPendingOfflineEarning());
        EXPECT_FALSE(_offline->IsAway());
    }
}

// A record whose stamp was never written (0, its default) is no time away at all; it must not pay
// the top tier for 1.7 billion seconds.
TEST_F(OfflineEarningsTest, ASaveThatNeverStampedHasNoTimeAway) {
    _now = LAST_SAVE + 100 * HOUR_MS;
    _offline->LoadFromSaveData(OfflineEarningsSaveData{0});
    EXPECT_EQ(_offline->GetTimeDifferenceSeconds(), 0u);
    EXPECT_FALSE(_offline->HasPendingOfflineEarning());
    _offline->CheckOfflineEarnings();
    EXPECT_TRUE(_shown.empty());
    EXPECT_EQ(_offline->GetSaveData()._lastSaveDataTimeStamp, _now);
    // Counted from the load: leaving for three hours then pays as usual.
    _offline->OnLeave();
    _now += 3 * HOUR_MS;
    _offline->RefreshStatus();
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{1000, 1000}));
}

TEST_F(OfflineEarningsTest, SavesStampTheCurrentTime) {
    _now = LAST_SAVE + 12345;
    EXPECT_EQ(_offline->GetSaveData()._lastSaveDataTimeStamp, LAST_SAVE + 12345);
    OfflineEarningsController fresh;
    EXPECT_EQ(fresh._lastSaveDataTimeStamp, LAST_SAVE + 12345);
    EXPECT_EQ(GameUserSaveData()._gameOriginTimeStamp, LAST_SAVE + 12345);
    _now += 1500;  // 1.5 s rounds to even: 2
    EXPECT_EQ(fresh.GetTimeDifferenceSeconds(), 2u);
}

TEST_F(OfflineEarningsTest, PercentagesAndAcceptance) {
    EXPECT_EQ(_offline->GetPercentageRewards({7200, 20.0f}), (std::vector<float>{10.0f, 10.0f}));
    EXPECT_EQ(_offline->GetPercentageRewards({14400, 30.0f}), (std::vector<float>{10.0f, 10.0f, 10.0f}));
    EXPECT_EQ(_offline->GetPercentageRewards({3600, 10.0f}), (std::vector<float>{10.0f}));
    MessageCounter accepted(Messages::ON_ACCEPT_OFFLINE_EARNINGS);
    _offline->OnAcceptOfflineEarnings();
    EXPECT_EQ(accepted.Count(), 1);
}

TEST_F(OfflineEarningsTest, BeforeTheFirstElementNothingIsWorthPaying) {
    Warehouse()._playerLevel = -1;  // price of level -1 is 0
    ComeBackAfter(3 * HOUR_MS);
    // Both parts are still listed and shown, only worth 0 points each.
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{0, 0}));
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt());
}

}  // namespace
}  // namespace bramblewick
