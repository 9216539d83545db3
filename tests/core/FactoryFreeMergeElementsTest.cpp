/*
 * Replays the random draws of the gift factory with a second generator and checks that waiting
 * time, gift kind and level come out as predicted. A test seeds the factory and a Draws object
 * alike and takes the same numbers in the same order, so an extra, missing or reordered draw in
 * the factory makes later expectations fail. Time moves through Update(), which hands out queued
 * rewards and, once the wait has run out and a slot is free, a gift.
 */
#include <gtest/gtest.h>

#include <random>

#include "tests/core/CoreFixture.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;
using testing_support::StderrCapture;

// The same draws as the factory's: 53 bits of a 64-bit Mersenne twister scaled into [0, 1).
class Draws {
public:
    explicit Draws(uint64_t seed) : _random(seed) {}
    // The shift leaves 53 bits, as many as a double holds exactly, and the factor 2^-53 brings
    // them below 1. The C++ standard fixes the output of the raw generator but not that of its
    // distributions, so this scaling does not depend on the library.
    double Next() { return static_cast<double>(_random() >> 11) * 0x1.0p-53; }
    // Narrows to float before multiplying; the other order can round differently and miss a border
    // of the tables.
    float NextPercent() { return static_cast<float>(Next()) * 100.0f; }

private:
    std::mt19937_64 _random;
};

constexpr uint64_t SEED = 2024;

class FactoryTest : public CoreTest {
protected:
    FactoryFreeMergeElements& Factory() { return Core().GetFactoryFreeMergeElements(); }
    void Reseed() {
        // Seed first, then reset: the reset draws the new wait, so it uses up the first number
        // after the seed.
        Factory().SetRandomSeed(SEED);
        Factory().ResetTimerToNextGift();
    }
    void Fill() {
        for (int32_t i = 0; i < Warehouse().GetCapacity(); ++i) {
            if (Warehouse().GetSlot(i).IsEmpty()) Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 1, i);
        }
    }
    // Returns the first element in pool order that is still wrapped as a gift, or null when there
    // is none.
    std::shared_ptr<MergeElementRuntime> FirstGift() {
        for (const auto& slot : Warehouse().GetPool()) {
            if (!slot->IsEmpty() && slot->_element->GetState() == MergeElementRuntime::Gift) return slot->_element;
        }
        return nullptr;
    }
    // Walks the running sums 70, 85 and 100 of the shares 70, 15 and 15. A draw equal to a border
    // still belongs to the lower kind.
    static MergeElementDescriptor::Type KindOf(float x) {
        return x <= 70.0f ? MergeElementDescriptor::Element
                          : x <= 85.0f ? MergeElementDescriptor::Speed : MergeElementDescriptor::Points;
    }
};

TEST_F(FactoryTest, TheFirstGiftArrivesAfterTheDrawnWait) {
    EXPECT_TRUE(Factory().IsEnabled());
    Reseed();
    Draws draws(SEED);
    const double wait = 30000.0 + 20000.0 * draws.Next();
    EXPECT_EQ(Factory().GetCurrentTimeToNextGift(), wait);
    ASSERT_GE(wait, 30000.0);
    ASSERT_LT(wait, 50000.0);

    Factory().Update(wait - 1.0);
    EXPECT_EQ(FirstGift(), nullptr);
    Factory().Update(1.0);
    const auto gift = FirstGift();
    ASSERT_NE(gift, nullptr);
    // When a gift is due the factory draws the following wait before the kind, so that number has
    // to be skipped here.
    draws.Next();  // the next wait
    EXPECT_EQ(gift->GetDescriptor()->_type, KindOf(draws.NextPercent()));
    EXPECT_EQ(gift->GetDescriptor()->_level, 0);  // player level -1: level 0
    EXPECT_GT(Factory().GetCurrentTimeToNextGift(), 0.0);
}

TEST_F(FactoryTest, AFullWarehouseHoldsBackRewardsAndGiftsAndRewardsGoFirst) {
    Fill();
    Factory().AddRewardElementLevel(5);
    // 60000 ms is longer than the longest wait of 50000, so the gift is due whatever was drawn.
    Factory().Update(60000.0);
    EXPECT_TRUE(Factory().IsExpired());
    EXPECT_EQ(Factory().GetPendingRewardElements().size(), 1u);
    Factory().Update(60000.0);
    EXPECT_EQ(FirstGift(), nullptr);

    Warehouse().RemoveGameElement(Slot(4).get());
    Factory().Update(16.0);
    ASSERT_NE(Slot(4), nullptr);
    EXPECT_EQ(Slot(4)->GetDescriptor()->_level, 5);
    EXPECT_EQ(Slot(4)->GetState(), MergeElementRuntime::Idle);  // a reward is not wrapped
    EXPECT_TRUE(Factory().IsExpired());
    EXPECT_EQ(FirstGift(), nullptr);

    Warehouse().RemoveGameElement(Slot(2).get());
    Factory().Update(16.0);
    ASSERT_NE(FirstGift(), nullptr);  // the expired wait gives the gift at once
    EXPECT_EQ(FirstGift(), Slot(2));
    EXPECT_FALSE(Factory().IsExpired());
}

TEST_F(FactoryTest, WhileDisabledRewardsStillArriveAndTheWaitStands) {
    Factory().SetEnabled(false);
    const double before = Factory().GetCurrentTimeToNextGift();
    Factory().AddRewardElementLevel(2);
    Factory().AddRewardElementLevel(3);
    // Both queued rewards arrive in one update, in the order they were added.
    Factory().Update(100000.0);
    EXPECT_EQ(Factory().GetCurrentTimeToNextGift(), before);
    EXPECT_EQ(Slot(0)->GetDescriptor()->_level, 2);
    EXPECT_EQ(Slot(1)->GetDescriptor()->_level, 3);
    EXPECT_EQ(FirstGift(), nullptr);
}

TEST_F(FactoryTest, TheKindWalksTheProbabilityTable) {
    Factory().SetRandomSeed(SEED);
    Draws draws(SEED);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        const MergeElementDescriptor::Type kind = Factory().GetProbabilityRewardType();
        EXPECT_EQ(kind, KindOf(draws.NextPercent())) << i;
        ++seen[kind];
    }
    // With shares of 15 % about 300 of each are expected; these checks make sure that the
    // comparison above met both kinds at all.
    EXPECT_GT(seen[MergeElementDescriptor::Speed], 0);
    EXPECT_GT(seen[MergeElementDescriptor::Points], 0);
}

TEST_F(FactoryTest, EmptyPlacesOfTheKindTableAreSkipped) {
    Data data = testing_support::MakeData();
    // The None entry of 50 must not use up any of the draw: counted in, a draw of 30 would land on
    // it instead of on Element.
    data._factoryFreeMergeElementsData._elementTypesProbability = {
        {MergeElementDescriptor::None, 50.0f}, {MergeElementDescriptor::Element, 70.0f},
        {MergeElementDescriptor::None, 0.0f},  {MergeElementDescriptor::Speed, 15.0f},
        {MergeElementDescriptor::Points, 15.0f}};
    Start(data, testing_support::MakeSkillTree());
    Factory().SetRandomSeed(SEED);
    Draws draws(SEED);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(Factory().GetProbabilityRewardType(), KindOf(draws.NextPercent())) << i;
}

TEST_F(FactoryTest, AShortTableFallsBackToACreature) {
    Data data = testing_support::MakeData();
    data._factoryFreeMergeElementsData._elementTypesProbability = {{MergeElementDescriptor::Speed, 1.0f}};
    Start(data, testing_support::MakeSkillTree());
    Factory().SetRandomSeed(SEED);
    Draws draws(SEED);
    while (draws.NextPercent() <= 1.0f) Factory().GetProbabilityRewardType();
    // The loop lets the factory spend one draw for each that falls within the 1 % share. It ends
    // with this generator one draw ahead, so the factory's next draw is the one above 1 that no
    // entry covers.
    StderrCapture err;
    EXPECT_EQ(Factory().GetProbabilityRewardType(), MergeElementDescriptor::Element);
    EXPECT_EQ(err.Take(), "Assertion failed: Invalid operation, data is not consistent!\n");
}

TEST_F(FactoryTest, GiftLevelsTrailThePlayerLevel) {
    Data data = testing_support::MakeData();
    data._factoryFreeMergeElementsData._elementTypesProbability = {{MergeElementDescriptor::Element, 100.0f}};
    Start(data, testing_support::MakeSkillTree());
    // The gift lies ten levels below the player but not below 0: 14 gives 4, and 7 gives 0.
    for (const auto& [player, gift] : {std::pair{14, 4}, std::pair{7, 0}, std::pair{-1, 0}, std::pair{59, 49}}) {
        // FirstGift() returns the first gift it meets, so the one from the previous round must be
        // gone by now; otherwise the second round would read level 4 again.
        Warehouse().SetCapacity(9, false);
        Warehouse()._playerLevel = player;
        Factory().Update(60000.0);
        ASSERT_NE(FirstGift(), nullptr) << player;
        EXPECT_EQ(FirstGift()->GetDescriptor()->_level, gift) << player;
    }
}

TEST_F(FactoryTest, ThePerkShortensTheWaitAndSometimesRaisesTheLevel) {
    // Without the perk no draw is spent on the level.
    Factory().SetRandomSeed(SEED);
    EXPECT_EQ(Factory().GetPerkGiftLevelBonus(), 0);
    EXPECT_EQ(Factory().GetCurrentTimeBonus(), 0.0);
    Factory().ResetTimerToNextGift();
    Draws plain(SEED);
    EXPECT_EQ(Factory().GetCurrentTimeToNextGift(), 30000.0 + 20000.0 * plain.Next());

    Unlock(6);  // 30 %: the entry whose chance first reaches 29.9 is (30, +2 levels, 2000 ms)
    EXPECT_EQ(Factory().GetCurrentTimeBonus(), 2000.0);
    Reseed();
    Draws draws(SEED);
    EXPECT_EQ(Factory().GetCurrentTimeToNextGift(), 30000.0 + 20000.0 * draws.Next() - 2000.0);

    Factory().SetRandomSeed(SEED);
    Draws levels(SEED);
    int raised = 0;
    for (int i = 0; i < 1000; ++i) {
        const float x = levels.NextPercent();
        // A draw up to 10 gives one level, up to 30 two, and above that none: 8 gives 1, 25 gives
        // 2, 64 gives 0.
        const int32_t expected = x > 30.0f ? 0 : x <= 10.0f ? 1 : 2;
        const int32_t bonus = Factory().GetPerkGiftLevelBonus();
        EXPECT_EQ(bonus, expected) << i;
        raised += bonus > 0 ? 1 : 0;
    }
    EXPECT_GT(raised, 200);
    EXPECT_LT(raised, 400);
    EXPECT_EQ(Factory().GetDBBonusByChance(100.5f), nullptr);
}

TEST_F(FactoryTest, AGiftNeverGoesBeyondTheLastLevel) {
    Data data = testing_support::MakeData();
    data._factoryFreeMergeElementsData._elementTypesProbability = {{MergeElementDescriptor::Element, 100.0f}};
    // No step back from the player, and five extra levels at a chance of 100 %: 57 + 5 = 62 has to
    // be cut to 59.
    data._factoryFreeMergeElementsData._backwardsLevelFreeGift = 0;
    data._factoryFreeMergeElementsData._skillFreeGiftsLevel = {{100.0f, 5, 0.0f}};
    SkillTree tree = testing_support::MakeSkillTree();
    tree._skillTreeDB.push_back(testing_support::MakePerk(50, SkillPerk::FactorySpecialElementChance, 100.0f));
    Start(data, tree);
    Unlock(50);
    Warehouse()._playerLevel = 57;
    Factory().Update(60000.0);
    ASSERT_NE(FirstGift(), nullptr);
    EXPECT_EQ(FirstGift()->GetDescriptor()->_level, 59);
}

}  // namespace
}  // namespace bramblewick
