/*
 * Checks the descriptor table built from the tuning: price, production, cycle length and hard
 * currency cost of the creature levels, and the boosters that follow them. Expectations are mostly
 * literal worked values; the cycle length is also recomputed in the same single-precision steps,
 * so it can be compared bit for bit. The later tests put perks and boosters on top and follow the
 * base values into the amount per cycle, the cycle length and the rate per second.
 */
#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"
#include "core/DescriptorLevelProductionTime.h"
#include "core/TransformScale.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;

// The cycle length of a level exactly as the curve computes it, in single precision.
float CurveMs(int32_t level) {
    // The curve falls linearly from 6 seconds towards 1 second at level 60, so level 48 gives 6 -
    // 4 = 2 seconds. Regrouping these operations can change the rounding and break the exact
    // comparisons.
    const float step = (1.0f - 6.0f) / 60.0f;
    return (6.0f + static_cast<float>(level) * step) * 1000.0f;
}

struct WorkedRow {
    int32_t level;
    // Price and production are display texts with a dot between groups of three digits: 1500 is
    // shown as 1.500, and 1331245 as 1.331K with the last group dropped.
    const char* price;
    const char* production;
    float cycleMs;
    int32_t hardCurrency;
};

class DescriptorsTest : public CoreTest {
protected:
    const MergeElementDescriptor& Creature(int32_t level) {
        const MergeElementDescriptor* d = Core().GetDescriptors().GetDescriptorByLevel(MergeElementDescriptor::Element, level);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    ActiveBoosters _noBoosters;
};

TEST_F(DescriptorsTest, WorkedValuesOfTheDefaultTuning) {
    const WorkedRow rows[] = {
        {0, "100", "25", 6000.0f, 1},          {1, "1.500", "51", 5916.6665f, 1},
        {2, "4.650", "104", 5833.3335f, 1},     {3, "14.415", "211", 5750.0f, 2},
        {4, "44.686", "428", 5666.6665f, 3},    {5, "138.527", "869", 5583.3335f, 4},
        {6, "429.434", "1.764", 5500.0f, 4},    {7, "1.331K", "3.581", 5416.6665f, 5},
        {59, "47.322ae", "34.976aa", 1083.333f, 41},
    };
    for (const WorkedRow& row : rows) {
        SCOPED_TRACE(row.level);
        const MergeElementDescriptor& d = Creature(row.level);
        EXPECT_EQ(d._initCost.GetStringValue(false, false), row.price);
        EXPECT_EQ(d._productionSc.GetStringValue(false, false), row.production);
        // Exact against the recomputed curve; the literal on the next line is compared within
        // float tolerance only.
        EXPECT_EQ(d._productionScTimeMs, CurveMs(row.level));
        EXPECT_FLOAT_EQ(d._productionScTimeMs, row.cycleMs);
        EXPECT_EQ(d._hardCurrecyCost, row.hardCurrency);
    }
    // Small values are held exactly; the rounding of each product is half to even.
    EXPECT_EQ(Creature(1)._productionSc, LInt(51));
    // 14415 times 3.1 is 44686.5, a tie that goes to the even 44686.
    EXPECT_EQ(Creature(4)._initCost, LInt(44686));
    EXPECT_EQ(Creature(7)._initCost, LInt(1331245));
}

// Every step of the curve rounds to single precision. A build that fuses the multiply and the add
// (FMA targets with floating-point contraction on) moves these levels by one unit in the last place:
// level 48 would take 1999.99988 ms instead of 2000.
TEST_F(DescriptorsTest, TheCurveRoundsEveryStepInSinglePrecision) {
    const struct {
        int32_t level;
        // The hexadecimal literals in the rows give the exact floats, about 4833.33 and 1083.33,
        // which a short decimal would not pin to the last bit.
        float cycleMs;
    } rows[] = {{14, 0x1.2e1554p+12f}, {48, 2000.0f}, {54, 1500.0f}, {59, 0x1.0ed55p+10f}};
    for (const auto& row : rows) EXPECT_EQ(Creature(row.level)._productionScTimeMs, row.cycleMs) << row.level;
}

TEST_F(DescriptorsTest, TableOrderAndLookups) {
    const auto& table = Core().GetDescriptors().GetDescriptors();
    ASSERT_EQ(table.size(), 70u);
    for (int32_t i = 0; i < 70; ++i) {
        const MergeElementDescriptor::Type expected = i < 60   ? MergeElementDescriptor::Element
                                                      : i < 65 ? MergeElementDescriptor::Speed
                                                               : MergeElementDescriptor::Points;
        EXPECT_EQ(table[i]._type, expected) << i;
        // Booster levels start again at 0 for both kinds: index 67 is (67 - 60) % 5 = 2.
        EXPECT_EQ(table[i]._level, i < 60 ? i : (i - 60) % 5) << i;
    }
    const MergeElementDescriptors& descriptors = Core().GetDescriptors();
    EXPECT_EQ(descriptors.GetDescriptorByLevel(MergeElementDescriptor::Element, 60), nullptr);
    EXPECT_EQ(descriptors.GetDescriptorByLevel(MergeElementDescriptor::Element, -1), nullptr);
    EXPECT_EQ(descriptors.GetDescriptorByLevel(MergeElementDescriptor::Speed, 5), nullptr);
    EXPECT_EQ(descriptors.GetDescriptorByLevel(MergeElementDescriptor::Points, 0), &table[65]);
    // Boosters produce nothing and cost nothing.
    EXPECT_EQ(table[60]._productionSc, LInt());
    EXPECT_EQ(table[60]._productionScTimeMs, 0.0f);
    EXPECT_EQ(table[69]._hardCurrecyCost, 0);
}

TEST_F(DescriptorsTest, TuningDrivesTheCurveEnds) {
    Data data = testing_support::MakeData();
    data._generalProperties._initSpeed = 10.0f;
    data._generalProperties._endSpeed = 4.0f;
    Start(data, testing_support::MakeSkillTree());
    EXPECT_EQ(DescriptorLevelProductionTime::INIT_PRODUCTION_TIME, 10.0f);
    // Halfway along the 60 levels the curve is halfway between its ends: 10 - 3 = 7 seconds.
    EXPECT_EQ(DescriptorLevelProductionTime::GetProductionTimeInSecondsByLevel(30), 7.0f);
    EXPECT_EQ(Creature(0)._productionScTimeMs, 10000.0f);
    EXPECT_EQ(TransformScale::Transform(30.0f, 0.0f, 60.0f, 10.0f, 4.0f), 7.0f);
    EXPECT_EQ(TransformScale::Transform(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
}

TEST_F(DescriptorsTest, ProductionPerCycleWithPerksAndBoosters) {
    const MergeElementDescriptor& level0 = Creature(0);
    EXPECT_EQ(level0.GetProductionSc(_noBoosters), LInt(25));
    // The best productivity perk counts (10, not 10 + 5); 25 * 10 / 100 truncates to 2.
    Unlock(5);
    Unlock(4);
    // Adding both perks would give 15 %, that is 3.75 truncated to 3, and so 28 instead of 27.
    EXPECT_EQ(level0.GetProductionSc(_noBoosters), LInt(27));

    ActiveBoosters points;
    points.ActivateBooster(BoostersType::Points, 1);  // +40 %
    // Both bonuses are taken from the base of 1764 and truncated on their own, from 176.4 and
    // 705.6; a joint 50 % would give 882 and a total of 2646.
    const MergeElementDescriptor& level6 = Creature(6);
    // 1764 + 176 (perk) + 705 (booster)
    EXPECT_EQ(level6.GetProductionSc(points), LInt(2645));
}

TEST_F(DescriptorsTest, CycleLengthAndRatePerSecond) {
    // The result is not 25 / 6 = 4.17: the factor 1/6 takes a scaling step too, which cuts 25 to
    // 2, and 2 * 1.667 rounds to 3.
    EXPECT_EQ(Creature(0).GetProductionPerSecondRatio(_noBoosters), LInt(3));
    EXPECT_EQ(Creature(6).GetProductionPerSecondRatio(_noBoosters), LInt(320));
    EXPECT_EQ(Creature(0).GetProductionScTimeMs(_noBoosters), 6000.0f);

    ActiveBoosters speed;
    speed.ActivateBooster(BoostersType::Speed, 0);  // 50 %
    EXPECT_EQ(Creature(0).GetProductionScTimeMs(speed), 3000.0f);
    // 25 / 3.0: the factor 0.333... takes one scaling step, 2 * 3.333... rounds to 7.
    EXPECT_EQ(Creature(0).GetProductionPerSecondRatio(speed), LInt(7));
}

TEST_F(DescriptorsTest, SpeedOfAHundredPercentOrMoreKeepsAPositiveCycle) {
    Data data = testing_support::MakeData();
    // These would take 6000 and 15000 ms off a 6000 ms cycle, leaving 0 and -9000, so both run
    // into the lower limit of 1 ms.
    data._boosters._boosters[0]._booster = {{0, 100.0f, 60.0f}, {1, 250.0f, 60.0f}};
    Start(data, testing_support::MakeSkillTree());
    for (int32_t level : {0, 1}) {
        ActiveBoosters speed;
        speed.ActivateBooster(BoostersType::Speed, level);
        const float cycle = Creature(0).GetProductionScTimeMs(speed);
        EXPECT_EQ(cycle, 1.0f) << level;
        // 25 points per millisecond: a finite rate, no division by zero.
        EXPECT_EQ(Creature(0).GetProductionPerSecondRatio(speed), LInt(25000)) << level;
    }
}

}  // namespace
}  // namespace bramblewick
