/*
 * Exercises a whole GameCore: purchases, the cheapest or free creature, ticks that turn production
 * into points, saving and loading. A purchase passes from the currency through the store and the
 * warehouse to an added-to-arena message, and the tests look at these stops because a refused
 * purchase has to leave them untouched. The round trip gathers the records of the subsystems in
 * one struct, builds a new core with Start() and loads them back. The core and the save counters
 * belong to the fixture, so loops that need a clean state call Start() for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/core/CoreFixture.h"
#include "base/Singleton.h"

namespace bramblewick {
namespace {

using testing_support::AddedToArenaLog;
using testing_support::CoreTest;
using testing_support::StderrCapture;

using GameCoreTest = CoreTest;

TEST_F(GameCoreTest, AFreshCore) {
    EXPECT_EQ(WeakSingleton<GameCore>::Get(), &Core());
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt());
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 0);
    EXPECT_EQ(Warehouse().GetCapacity(), 9);
    EXPECT_EQ(Warehouse().GetElementsCount(), 0);
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 8);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), -1);
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(100));
    // The singleton refers to the core without keeping it alive, so it turns invalid with the
    // reset. Nothing in this test may touch the core after this line.
    _core.reset();
    EXPECT_FALSE(WeakSingleton<GameCore>::IsValid());
}

TEST_F(GameCoreTest, BuyingWithPoints) {
    Core().GetSoftCurrencyController().AddAmount(LInt(100));
    AddedToArenaLog added;
    auto element = Core().PurchaseElementWithSC(0);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt());
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(117));
    EXPECT_EQ(Slot(0), element);
    EXPECT_EQ(element->_id, 1u);
    EXPECT_EQ(element->GetState(), MergeElementRuntime::Closed);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 0);
    EXPECT_EQ(added.Slots().size(), 1u);

    // One point short of the raised price of 117: no points may be taken, the price may not rise
    // and no creature may appear.
    Core().GetSoftCurrencyController().AddAmount(LInt(116));
    StderrCapture err;
    EXPECT_EQ(Core().PurchaseElementWithSC(0), nullptr);
    EXPECT_EQ(err.Take(), "Not enought SC to purchase element!\n");
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(116));
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(117));
    EXPECT_EQ(Warehouse().GetElementsCount(), 1);
}

// A purchase into a warehouse without a free slot is refused before anything is taken: no
// currency, no price rise, no purchase counted, no id used, no save, no message.
TEST_F(GameCoreTest, BuyingIntoAFullWarehouseSpendsNothing) {
    // One way of buying, together with the element that fills the slots. buy returns null when the
    // purchase is refused, so the same checks fit all three.
    struct Case {
        const char* name;
        MergeElementDescriptor::Type filler;  // boosters fill the slots without counting as creatures
        std::function<std::shared_ptr<MergeElementRuntime>(GameCore&)> buy;
    };
    const Case cases[] = {
        {"points", MergeElementDescriptor::Element, [](GameCore& core) { return core.PurchaseElementWithSC(0); }},
        {"hard currency", MergeElementDescriptor::Element, [](GameCore& core) { return core.PurchaseElementWithHC(3); }},
        // The last creature deleted from a board full of boosters: the cheapest egg cannot go anywhere.
        {"cheapest", MergeElementDescriptor::Points, [](GameCore& core) { return core.SpawnCheapestElement(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(testing_support::MakeData(), testing_support::MakeSkillTree());
        for (int32_t i = 0; i < 9; ++i) Warehouse().AddGameElementAt(c.filler, 1, i);
        // There is more than enough of both currencies, so the missing slot is the only reason
        // left for a refusal.
        Core().GetSoftCurrencyController().AddAmount(LInt(100000));
        Core().GetHardCurrencyController().AddAmount(50);
        // Read after the board is filled, so that just the purchase could move it; the save
        // counters are cleared at this point for the same reason.
        const uint64_t nextId = Core().GetNextElementId()._nextId;
        _saves = 0;
        _scheduledSaves = 0;
        AddedToArenaLog added;
        StderrCapture err;
        EXPECT_EQ(c.buy(Core()), nullptr);
        EXPECT_EQ(err.Take(), "No free warehouse slot to purchase element!\n");
        EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(100000));
        EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 50);
        EXPECT_EQ(Core().GetStore().GetSaveData()._amountPurchases, std::vector<int32_t>(60, 0));
        EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(100));
        EXPECT_EQ(Core().GetNextElementId()._nextId, nextId);
        EXPECT_TRUE(added.Slots().empty());
        EXPECT_EQ(_saves + _scheduledSaves, 0);

        // One slot freed: the same purchase goes through.
        Warehouse().RemoveGameElement(Slot(4).get());
        // The same call with the same funds now succeeds, which shows that the refusal depended on
        // the slot alone.
        EXPECT_NE(c.buy(Core()), nullptr);
        EXPECT_EQ(added.Slots().size(), 1u);
    }
}

TEST_F(GameCoreTest, BuyingWithHardCurrency) {
    Core().GetHardCurrencyController().AddAmount(1);
    EXPECT_EQ(Core().PurchaseElementWithHC(3), nullptr);  // costs 2
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 1);

    Core().GetHardCurrencyController().AddAmount(4);
    auto element = Core().PurchaseElementWithHC(3);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 3);
    EXPECT_EQ(element->GetDescriptor()->_level, 3);
    EXPECT_EQ(element->GetState(), MergeElementRuntime::Closed);
    // Neither counted nor raised.
    EXPECT_EQ(Core().GetStore()._mergeElementPurchases[3]._amountPurchased, 0);
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(3), LInt(14415));
}

TEST_F(GameCoreTest, BuyingALevelThatDoesNotExistSpendsNothing) {
    Core().GetSoftCurrencyController().AddAmount(LInt(1000000));
    Core().GetHardCurrencyController().AddAmount(1000);
    // Just below the first level, just past the last one at 59, and far beyond it.
    for (int32_t level : {-1, 60, 1000}) {
        EXPECT_EQ(Core().PurchaseElementWithSC(level), nullptr) << level;
        EXPECT_EQ(Core().PurchaseElementWithHC(level), nullptr) << level;
    }
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(1000000));
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 1000);
    EXPECT_EQ(Core().GetStore().GetSaveData()._amountPurchases, std::vector<int32_t>(60, 0));
    EXPECT_EQ(Warehouse().GetElementsCount(), 0);
}

TEST_F(GameCoreTest, SpawningTheCheapestElement) {
    // Without points and with an empty warehouse the creature is free, comes wrapped as a gift and
    // leaves the price at 100.
    auto free = Core().SpawnCheapestElement();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetDescriptor()->_level, 0);
    EXPECT_EQ(free->GetState(), MergeElementRuntime::Gift);
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(100));

    // Now the 150 points cover the price, so the same call takes 100 of them and raises the price
    // like a normal purchase, though the creature still comes as a gift.
    Core().GetSoftCurrencyController().AddAmount(LInt(150));
    auto bought = Core().SpawnCheapestElement();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->GetState(), MergeElementRuntime::Gift);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(50));
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(117));
}

TEST_F(GameCoreTest, TicksProducePoints) {
    auto element = AddProducing(0, 0);
    Core().Update(16.6);
    EXPECT_EQ(element->GetCurrentProductionTime(), 16.6f);
    // Together with the tick above this makes 361, or 5992.6 ms, still short of the cycle; one
    // more reaches 6009.2. The 9.2 ms beyond the end are dropped, not carried into the next cycle.
    for (int i = 1; i < 361; ++i) Core().Update(16.6);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt());
    Core().Update(16.6);  // the 362nd tick completes the 6,000 ms cycle
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(25));
    EXPECT_EQ(element->GetCurrentProductionTime(), 0.0f);
}

TEST_F(GameCoreTest, ProducedPointsIncludePerksAndBoostersAtThatMoment) {
    auto element = AddProducing(0, 0);
    Unlock(4);                                           // +10 %
    element->ActivateBooster(BoostersType::Points, 3);   // +80 %
    // A single tick of exactly one cycle is enough: the cycle ends on reaching its length, not
    // only on passing it.
    Core().Update(6000.0);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(47));  // 25 + 2 + 20
}

TEST_F(GameCoreTest, SaveDelegates) {
    int now = 0;
    int later = 0;
    // The first callback serves Save(), the second SaveScheduled(), and two scheduled calls are
    // passed on as two. Both callbacks capture locals of this test by reference while the core
    // lives on in the fixture, so setting empty ones below also prevents a call after the locals
    // are gone.
    Core().SetSaveDelegate([&now] { ++now; }, [&later] { ++later; });
    Core().Save();
    Core().SaveScheduled();
    Core().SaveScheduled();
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 2);
    Core().SetSaveDelegate(Callback<>(), Callback<>());
    Core().Save();  // an empty delegate does nothing
    EXPECT_EQ(now, 1);
}

TEST_F(GameCoreTest, AFullRoundTripThroughTheSaveRecords) {
    Core().GetSoftCurrencyController().AddAmount(LInt(5000));
    Core().GetHardCurrencyController().AddAmount(9);
    Core().PurchaseElementWithSC(0);
    Core().PurchaseElementWithSC(1);
    Core().GetSkillPointsController().AddAmount(10);
    // A reference into the skill tree of the present core, so it must not be used after the
    // Start() below.
    const SkillPerk& arena = *Core().GetSkillPointsController().GetSkillTree().GetSkillById(10);
    Core().GetSkillPointsController().PurchaseSkill(10, arena._skillPointsCost, arena);
    // Gives one creature a state other than the Closed it was bought in, so that the restored
    // state can only come from the record.
    Slot(1)->SetState(MergeElementRuntime::Producing);

    GameSpecificSaveData saved;
    saved._nextElementId = Core().GetNextElementId().GetSaveData();
    saved._mergeElementsRuntime = Warehouse().GetSaveData();
    saved._arena = Core().GetArenaController().GetSaveData();
    saved._storeSaveData = Core().GetStore().GetSaveData();
    saved._sofCurrency = Core().GetSoftCurrencyController().GetSaveData();
    saved._hardCurrency = Core().GetHardCurrencyController().GetSaveData();
    saved._skilPoints = Core().GetSkillPointsController().GetSaveData();

    Start(testing_support::MakeData(), testing_support::MakeSkillTree());
    Core().GetNextElementId().LoadFromSaveData(saved._nextElementId);
    Warehouse().LoadFromSaveData(saved._mergeElementsRuntime);
    Core().GetArenaController().LoadFromSaveData(saved._arena);
    Core().GetStore().LoadFromSaveData(saved._storeSaveData);
    Core().GetSoftCurrencyController().LoadFromSaveData(saved._sofCurrency);
    Core().GetHardCurrencyController().LoadFromSaveData(saved._hardCurrency);
    Core().GetSkillPointsController().LoadFromSaveData(saved._skilPoints);

    // 5000 - 100 - 1500 = 3400: loading the purchase counts raises the prices again but charges
    // nothing.
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(3400));
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 9);
    EXPECT_EQ(Core().GetSkillPointsController().GetAmount(), 9);
    EXPECT_TRUE(Core().GetSkillPointsController().IsSkillTreeNodeUnlocked(10));
    // The default of 8 plus 2 from the perk. A 12 here would mean that loading the perk added its
    // bonus to the saved capacity a second time.
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 10);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 1);
    EXPECT_EQ(Slot(0)->_id, 1u);
    EXPECT_EQ(Slot(1)->_id, 2u);
    EXPECT_EQ(Slot(1)->GetState(), MergeElementRuntime::Producing);
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(117));
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(1), LInt(1762));
    // Ids 1 and 2 are in use, so the restored counter has to go on with 3 instead of handing out
    // an id twice.
    EXPECT_EQ(Core().GetNextElementId().GetNextId(), 3u);
}

// The saved arena capacity is kept even beyond what today's perks reach (8 + 2 + 2 = 12 in the
// test tree); a record made before any save is raised to the default, and only a capacity no game
// can reach is damage.
TEST_F(GameCoreTest, SavedArenaCapacitiesAreKeptAndOnlyDamageIsBounded) {
    struct Case {
        int32_t saved;
        int32_t capacity;
        std::string diagnostic;
    };
    // Values below 8 are raised to it without a message, 11 to 1024 are kept, and the one far
    // above 1024 is cut to it and reported.
    const Case cases[] = {
        {0, 8, ""},  // a record made before any save
        {-5, 8, ""},
        {11, 11, ""},
        {20, 20, ""},  // beyond today's perks
        {1024, 1024, ""},
        {2000000000, 1024, "Saved arena capacity 2000000000 loaded as 1024\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Start(testing_support::MakeData(), testing_support::MakeSkillTree());
        ArenaController& arena = Core().GetArenaController();
        StderrCapture err;
        arena.LoadFromSaveData(ArenaControllerSaveData{c.saved});
        EXPECT_EQ(err.Take(), c.diagnostic);
        EXPECT_EQ(arena.GetCapacity(), c.capacity);
        // The corrected value is what gets saved next, so a damaged number does not come back with
        // the following load.
        EXPECT_EQ(arena.GetSaveData()._currentCapacity, c.capacity);
    }
}

}  // namespace
}  // namespace bramblewick
