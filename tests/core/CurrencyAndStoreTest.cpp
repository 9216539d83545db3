/*
 * Checks the two currency controllers, the store and the purchase ledger, mostly by driving them
 * through a live core and reading back their state. The store tests raise prices by purchases and
 * compare them with numbers worked out from the default tuning, where a purchase adds 17.5 % with
 * the fraction dropped. Saving is tested as a round trip: a record is taken and then loaded into a
 * rebuilt core or a new controller. Start() replaces the core, so purchases and perks from before
 * it are gone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "tests/core/CoreFixture.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;
using testing_support::StderrCapture;

using CurrencyTest = CoreTest;

// A spend larger than the balance prints a message and changes nothing; spending exactly the
// balance is allowed and leaves zero.
TEST_F(CurrencyTest, SoftCurrencyRefusesToOverspend) {
    SoftCurrencyController& sc = Core().GetSoftCurrencyController();
    sc.AddAmount(LInt(150));
    {
        StderrCapture err;
        sc.SpendAmount(LInt(151));
        EXPECT_EQ(err.Take(), "Invalid operation with SC!\n");
    }
    EXPECT_EQ(sc.GetAmount(), LInt(150));
    sc.SpendAmount(LInt(150));
    EXPECT_EQ(sc.GetAmount(), LInt());

    // The amount has two parts, a value and a level, and both must come through the save record.
    // The second controller stands outside the core, so it shares no state with the first.
    sc.AddAmount(LInt(999999999999999ULL, 5));
    SoftCurrencyController loaded;
    loaded.LoadFromSaveData(sc.GetSaveData());
    EXPECT_EQ(loaded.GetAmount()._value, 999999999999999ULL);
    EXPECT_EQ(loaded.GetAmount()._level, 5);
}

TEST_F(CurrencyTest, HardCurrencyRefusesToGoNegativeAndSaturates) {
    HardCurrencyController& hc = Core().GetHardCurrencyController();
    hc.AddAmount(5);
    {
        StderrCapture err;
        hc.SpendAmount(6);
        EXPECT_EQ(err.Take(), "Invalid operation with HC!\n");
    }
    EXPECT_EQ(hc.GetAmount(), 5);
    hc.SpendAmount(5);
    EXPECT_EQ(hc.GetAmount(), 0);

    // Two additions of INT32_MAX would overflow a signed 32-bit sum, so the balance has to stop at
    // INT32_MAX instead of wrapping to a negative number.
    hc.AddAmount(INT32_MAX);
    hc.AddAmount(INT32_MAX);
    EXPECT_EQ(hc.GetAmount(), INT32_MAX);

    HardCurrencyController loaded;
    loaded.LoadFromSaveData(hc.GetSaveData());
    EXPECT_EQ(loaded.GetAmount(), INT32_MAX);
    // The controller still holds INT32_MAX from the load before, so the zero shows that a negative
    // record resets the balance rather than being skipped.
    loaded.LoadFromSaveData(HardCurrencySaveData{-40});  // damaged
    EXPECT_EQ(loaded.GetAmount(), 0);
}

class StoreTest : public CoreTest {
protected:
    // Looks the store up on each call, because Start() replaces the core and a kept reference
    // would dangle.
    Store& TheStore() { return Core().GetStore(); }
    // Dereferences the looked-up descriptor, so the level must be one the table holds, 0 to 59.
    // The reference points into the table, which lets tests compare addresses with what the store
    // returns.
    const MergeElementDescriptor& Creature(int32_t level) {
        return *Core().GetDescriptors().GetDescriptorByLevel(MergeElementDescriptor::Element, level);
    }
};

TEST_F(StoreTest, AvailabilityFollowsThePlayerLevel) {
    enum Sale { SC, HC, Blocked };
    // The availability table of the default store tuning.
    auto expected = [](int32_t player, int32_t level) {
        if (player <= 6) return level <= 2 ? SC : level <= 4 ? HC : Blocked;
        if (player <= 58) return level <= player - 4 ? SC : level <= player - 2 ? HC : Blocked;
        return level <= 55 ? SC : HC;
    };
    for (int32_t player : {-1, 0, 3, 6, 7, 10, 23, 58, 59}) {
        Warehouse()._playerLevel = player;
        for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
            SCOPED_TRACE(testing::Message() << "player " << player << " level " << level);
            const Sale sale = expected(player, level);
            EXPECT_EQ(TheStore().IsElementPurchasableWithSC(Creature(level)), sale == SC);
            EXPECT_EQ(TheStore().IsElementPurchasableWithHC(Creature(level)), sale == HC);
            EXPECT_EQ(TheStore().IsElementBlocked(Creature(level)), sale == Blocked);
        }
    }
    Warehouse()._playerLevel = 10;
    EXPECT_EQ(TheStore().GetFirstElementPurchasbleWithHC(), &Creature(7));
    Warehouse()._playerLevel = -1;
    EXPECT_EQ(TheStore().GetFirstElementPurchasbleWithHC(), &Creature(3));
}

TEST_F(StoreTest, PricesRiseWithEveryPurchase) {
    EXPECT_EQ(TheStore().GetMergeElementCost(2), LInt(4650));
    // A rise is 17.5 % of the current price with the fraction dropped: 117 gives 20.475, so 20 is
    // added and the next price is 137. Rises build on the truncated price, not on the first one.
    const struct {
        int32_t level;
        std::vector<uint64_t> prices;
    } runs[] = {{0, {100, 117, 137, 160, 188, 220}}, {1, {1500, 1762, 2070, 2432}}};
    for (const auto& run : runs) {
        for (size_t i = 0; i < run.prices.size(); ++i) {
            EXPECT_EQ(TheStore().GetMergeElementCost(run.level), LInt(run.prices[i])) << run.level << " #" << i;
            TheStore().MakePurchase(run.level);
        }
        EXPECT_EQ(TheStore()._mergeElementPurchases[run.level]._amountPurchased, static_cast<int32_t>(run.prices.size()));
    }
    TheStore().SetMergeCost(2, 2);
    EXPECT_EQ(TheStore()._mergeElementPurchases[2]._amountPurchased, 2);
    EXPECT_EQ(TheStore().GetMergeElementCost(2), LInt(6419));  // 4650 -> 5463 -> 6419
    TheStore().MakePurchase(77);  // a level without an entry is ignored
    EXPECT_EQ(TheStore()._mergeElementPurchases.count(77), 0u);
}

// The discount is taken off when the price is read, and its fraction is dropped: 5 % of 117 is
// 5.85, so 5 comes off, and 10 % is 11.7, so 11. The stored _currentCost stays at 117, so later
// rises do not depend on perks.
TEST_F(StoreTest, TheStoreDiscountLowersEveryPointsPrice) {
    TheStore().MakePurchase(0);
    Unlock(11);  // 5 %
    EXPECT_EQ(TheStore().GetMergeElementCost(0), LInt(112));  // 117 - 5
    Unlock(3);  // 10 %, the best discount counts
    EXPECT_EQ(TheStore().GetMergeElementCost(0), LInt(106));
    EXPECT_EQ(TheStore()._mergeElementPurchases[0]._currentCost, LInt(117));

    Start(testing_support::MakeData(), testing_support::MakeSkillTree());
    Unlock(11);
    EXPECT_EQ(TheStore().GetMergeElementCost(0), LInt(95));
}

TEST_F(StoreTest, CheapestElementIsTheFirstLocalMinimum) {
    EXPECT_EQ(TheStore().GetCheapestPurchasableElement(), &Creature(0));
    // Sixteen truncated rises bring level 0 from 100 to about 1286, still below level 1 at 1500;
    // the next one adds about 225 and passes it.
    for (int i = 0; i < 16; ++i) TheStore().MakePurchase(0);
    EXPECT_EQ(TheStore().GetCheapestPurchasableElement(), &Creature(0));
    TheStore().MakePurchase(0);  // the 17th purchase lifts level 0 above 1,500
    EXPECT_TRUE(TheStore().GetMergeElementCost(0) > LInt(1500));
    EXPECT_EQ(TheStore().GetCheapestPurchasableElement(), &Creature(1));
}

// Asking for the price of a level the store does not sell adds an entry for it to the map, but the
// save record still covers just the 60 real levels.
TEST_F(StoreTest, AnUnknownLevelCostsNothingAndIsNeverSaved) {
    EXPECT_EQ(TheStore().GetMergeElementCost(-1), LInt());
    EXPECT_EQ(TheStore()._mergeElementPurchases.count(-1), 1u);
    EXPECT_EQ(TheStore().GetSaveData()._amountPurchases.size(), 60u);
}

TEST_F(StoreTest, SaveAndLoadReplayThePrices) {
    for (int i = 0; i < 3; ++i) TheStore().MakePurchase(1);
    const StoreSaveData record = TheStore().GetSaveData();
    ASSERT_EQ(record._amountPurchases.size(), 60u);
    EXPECT_EQ(record._amountPurchases[0], 0);
    EXPECT_EQ(record._amountPurchases[1], 3);

    Start(testing_support::MakeData(), testing_support::MakeSkillTree());
    TheStore().MakePurchase(0);  // replaced by the load
    TheStore().LoadFromSaveData(record);
    EXPECT_EQ(TheStore()._mergeElementPurchases[0]._amountPurchased, 0);
    EXPECT_EQ(TheStore().GetMergeElementCost(0), LInt(100));
    EXPECT_EQ(TheStore()._mergeElementPurchases[1]._amountPurchased, 3);
    EXPECT_EQ(TheStore().GetMergeElementCost(1), LInt(2432));
    EXPECT_EQ(TheStore().GetSaveData()._amountPurchases, record._amountPurchases);
}

// The load replays the counts of all levels at once on its own fast path; it must land on the very
// prices that the same purchases made one by one reach, for every level, for counts from none to
// many and mixed, and for small rises that stall low prices.
TEST_F(StoreTest, LoadingReplaysThePricesOfPurchasesMadeOneByOne) {
    // The last pattern gives neighbouring levels different counts, 0, 37, 74 and so on, wrapping
    // at 300, so levels need replays of different lengths within one load.
    const std::vector<std::function<int32_t(int32_t)>> countsByLevel = {
        [](int32_t) { return 0; }, [](int32_t) { return 1; }, [](int32_t) { return 12; },
        [](int32_t) { return 500; }, [](int32_t level) { return (level * 37) % 300; }};
    // The factors are percentages per purchase. At 0.7 % the price of 100 would rise by 0.7, which
    // truncates to nothing, so level 0 stays at 100 however often it is bought.
    for (float factor : {17.5f, 3.3f, 0.7f, 250.0f}) {
        for (std::size_t pattern = 0; pattern < countsByLevel.size(); ++pattern) {
            SCOPED_TRACE(testing::Message() << "factor " << factor << ", counts " << pattern);
            Data data = testing_support::MakeData();
            data._generalProperties._purchaseCostIncreaseFactor = factor;
            Start(data, testing_support::MakeSkillTree());
            std::map<int32_t, LInt> prices;
            for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
                for (int32_t i = 0; i < countsByLevel[pattern](level); ++i) TheStore().MakePurchase(level);
                prices[level] = TheStore()._mergeElementPurchases[level]._currentCost;
            }
            const StoreSaveData record = TheStore().GetSaveData();
            // Into the store as it is, and into a fresh one that was asked for a level it does not sell.
            for (int load = 0; load < 2; ++load) {
                if (load == 1) {
                    Start(data, testing_support::MakeSkillTree());
                    TheStore().GetMergeElementCost(-1);
                }
                TheStore().LoadFromSaveData(record);
                // A leftover entry for level -1 would make this 61, so the load has to drop it and
                // not just overwrite the known levels.
                ASSERT_EQ(TheStore()._mergeElementPurchases.size(), 60u);
                for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
                    const ElementPurchase& loaded = TheStore()._mergeElementPurchases[level];
                    EXPECT_EQ(loaded._amountPurchased, countsByLevel[pattern](level)) << level;
                    EXPECT_EQ(loaded._currentCost.ToPackedString(), prices[level].ToPackedString()) << level;
                }
            }
        }
    }
}

TEST_F(StoreTest, DamagedPurchaseCountsLoadSafely) {
    StoreSaveData record;
    // Level 0 gets an impossible count, level 1 the largest one, and levels 3 to 59 get 1 from the
    // resize.
    record._amountPurchases = {-5, INT32_MAX, 2};
    record._amountPurchases.resize(1000, 1);  // entries beyond the last level are ignored
    TheStore().LoadFromSaveData(record);
    EXPECT_EQ(TheStore()._mergeElementPurchases[0]._amountPurchased, 0);
    EXPECT_EQ(TheStore().GetMergeElementCost(0), LInt(100));
    // The replay stops raising once the price reached the largest number; the count is kept.
    EXPECT_EQ(TheStore()._mergeElementPurchases[1]._amountPurchased, INT32_MAX);
    EXPECT_EQ(TheStore()._mergeElementPurchases[1]._currentCost, LInt::MAX());
    EXPECT_EQ(TheStore().GetMergeElementCost(2), LInt(6419));
    EXPECT_EQ(TheStore()._mergeElementPurchases[59]._amountPurchased, 1);
    EXPECT_EQ(TheStore()._mergeElementPurchases.size(), 60u);
    TheStore().MakePurchase(1);  // no overflow of the count
    EXPECT_EQ(TheStore()._mergeElementPurchases[1]._amountPurchased, INT32_MAX);
}

TEST(PurchaseLedgerTest, KeepsEachPurchaseOnceAndTheLatestHundred) {
    PurchaseLedgerSaveData ledger;
    ledger.Add(5);
    ledger.Add(5);
    // The braces make a vector holding the single id 5, not five zeros.
    EXPECT_EQ(ledger._creditedTransactions, std::vector<uint64_t>{5});
    // Adds exactly MAX_ENTRIES new ids, 6 up to 5 + MAX_ENTRIES, so the one id too many pushes out
    // 5, the oldest.
    for (uint64_t id = 6; id < 6 + PurchaseLedgerSaveData::MAX_ENTRIES; ++id) ledger.Add(id);
    EXPECT_EQ(ledger._creditedTransactions.size(), PurchaseLedgerSaveData::MAX_ENTRIES);
    EXPECT_FALSE(ledger.Contains(5));
    EXPECT_TRUE(ledger.Contains(6));
    EXPECT_TRUE(ledger.Contains(5 + PurchaseLedgerSaveData::MAX_ENTRIES));
}

}  // namespace
}  // namespace bramblewick
