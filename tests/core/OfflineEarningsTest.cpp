#include <gtest/gtest.h>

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
        Core().GetStore()._mergeElementPurchases[5]._currentCost = LInt(10000);
    }
    void TearDown() override {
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
        _shown.clear();
        _hours.clear();
        ComeBackAfter(c.awayMs);
        EXPECT_EQ(PaidPoints(), c.paid);
        EXPECT_EQ(_hours, c.paid.empty() ? std::vector<int>{} : std::vector<int>{c.hours});
    }
}

TEST_F(OfflineEarningsTest, NothingBeforeTheTutorialIsFinished) {
    _tutorialFinished = false;
    ComeBackAfter(100 * HOUR_MS);
    EXPECT_FALSE(_offline->HasOfflineEarning());
    EXPECT_TRUE(_shown.empty());
    EXPECT_EQ(_saves, 0);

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
    _now = LAST_SAVE - 5 * HOUR_MS;
    _offline->LoadFromSaveData(OfflineEarningsSaveData{LAST_SAVE});
    EXPECT_EQ(_offline->GetTimeDifferenceSeconds(), 0u);
    EXPECT_FALSE(_offline->HasPendingOfflineEarning());
    _offline->CheckOfflineEarnings();
    EXPECT_TRUE(_shown.empty());
}

TEST_F(OfflineEarningsTest, RefreshMeasuresFromTheHeldSave) {
    uint64_t heldStamp = LAST_SAVE;
    _offline->SetSavedStampQuery([&heldStamp] { return heldStamp; });
    _now = LAST_SAVE + 2 * HOUR_MS + 1000;
    _offline->RefreshStatus();
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{1000, 1000}));
    EXPECT_EQ(_hours, std::vector<int>{2});

    heldStamp = _now - 60 * 1000;  // saved a minute ago
    _offline->RefreshStatus();
    EXPECT_EQ(_shown.size(), 1u);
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
    EXPECT_EQ(PaidPoints(), (std::vector<uint64_t>{0, 0}));
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt());
}

}  // namespace
}  // namespace bramblewick
