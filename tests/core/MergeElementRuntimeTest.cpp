/*
 * Checks a single merge element outside the warehouse: the state it starts in, how its production
 * timer and boosters advance, and what a save record brings back. Elements are built from
 * descriptors of the running core and then driven by hand through SetState, Update and
 * ActivateBooster. Some tests drive the ActiveBoosters container directly, which holds a level and
 * a remaining time per booster type. Times passed to Update are in milliseconds, and an element
 * must be put into Producing before its timer moves.
 */
#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;
using testing_support::StderrCapture;

class MergeElementRuntimeTest : public CoreTest {
protected:
    // The descriptor is looked up at the moment of the call, so a test that replaces the tables
    // with Start must do that before it calls Make.
    MergeElementRuntime Make(MergeElementDescriptor::Type type, int32_t level) {
        return MergeElementRuntime(42, Core().GetDescriptors().GetDescriptorByLevel(type, level));
    }
};

// The starting state depends on type and level: creatures of levels 0, 3, 6 and 9 start Closed,
// those of levels 1, 2, 4 and 10 Idle, and the two boosters are Idle even at levels 0 and 3.
// OpenGift keeps that difference, taking Closed to OpeningGiftClosed and Idle to OpeningGiftIdle.
TEST_F(MergeElementRuntimeTest, InitialAndGiftStates) {
    struct Case {
        MergeElementDescriptor::Type type;
        int32_t level;
        MergeElementRuntime::State initial;
        MergeElementRuntime::State opened;
    };
    const Case cases[] = {
        {MergeElementDescriptor::Element, 0, MergeElementRuntime::Closed, MergeElementRuntime::OpeningGiftClosed},
        {MergeElementDescriptor::Element, 1, MergeElementRuntime::Idle, MergeElementRuntime::OpeningGiftIdle},
        {MergeElementDescriptor::Element, 2, MergeElementRuntime::Idle, MergeElementRuntime::OpeningGiftIdle},
        {MergeElementDescriptor::Element, 3, MergeElementRuntime::Closed, MergeElementRuntime::OpeningGiftClosed},
        {MergeElementDescriptor::Element, 4, MergeElementRuntime::Idle, MergeElementRuntime::OpeningGiftIdle},
        {MergeElementDescriptor::Element, 6, MergeElementRuntime::Closed, MergeElementRuntime::OpeningGiftClosed},
        {MergeElementDescriptor::Element, 9, MergeElementRuntime::Closed, MergeElementRuntime::OpeningGiftClosed},
        {MergeElementDescriptor::Element, 10, MergeElementRuntime::Idle, MergeElementRuntime::OpeningGiftIdle},
        {MergeElementDescriptor::Speed, 0, MergeElementRuntime::Idle, MergeElementRuntime::OpeningGiftIdle},
        {MergeElementDescriptor::Points, 3, MergeElementRuntime::Idle, MergeElementRuntime::OpeningGiftIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        MergeElementRuntime element = Make(c.type, c.level);
        EXPECT_EQ(element.GetState(), c.initial);
        EXPECT_EQ(element._id, 42u);
        EXPECT_TRUE(element.IsNewElement());
        EXPECT_FALSE(element.IsElementFromMerge());
        element.OpenGift();
        EXPECT_EQ(element.GetState(), c.opened);
        EXPECT_EQ(element.IsBooster(), c.type != MergeElementDescriptor::Element);
    }
}

TEST_F(MergeElementRuntimeTest, OnlyAProducingElementAdvancesItsTimerAndBoosters) {
    MergeElementRuntime element = Make(MergeElementDescriptor::Element, 1);
    element.ActivateBooster(BoostersType::Speed, 0);
    // 1000 steps of 100 ms are 100 s, longer than the booster's 60 s. The element is still Idle,
    // so neither its timer nor the booster's clock moves.
    for (int i = 0; i < 1000; ++i) element.Update(100.0f);
    EXPECT_EQ(element.GetCurrentProductionTime(), 0.0f);
    ASSERT_NE(element.GetActiveBoosters().GetActiveBooster(BoostersType::Speed), nullptr);
    EXPECT_EQ(element.GetActiveBoosters().GetActiveBooster(BoostersType::Speed)->_timeInMiliSeconds, 60000.0f);

    element.SetState(MergeElementRuntime::Producing);
    element.Update(100.0f);
    // (50 * 100) / 100 + 100: the speed booster makes the timer run 1.5 times as fast.
    EXPECT_EQ(element.GetCurrentProductionTime(), 150.0f);
    // The booster spends real time, not boosted time: 60000 - 100 = 59900, although the production
    // timer moved by 150.
    EXPECT_EQ(element.GetActiveBoosters().GetActiveBooster(BoostersType::Speed)->_timeInMiliSeconds, 59900.0f);
}

TEST_F(MergeElementRuntimeTest, ExpiresAtTheUnboostedCycleLength) {
    MergeElementRuntime element = Make(MergeElementDescriptor::Element, 0);
    element.SetState(MergeElementRuntime::Producing);
    // The level 0 cycle is 6000 ms and the limit is inclusive: at 5999 the element is still
    // running, at 5999 + 1 = 6000 it has expired.
    element.Update(5999.0f);
    EXPECT_FALSE(element.IsExpired());
    element.Update(1.0f);
    EXPECT_TRUE(element.IsExpired());
    EXPECT_EQ(element.GetProductionTime(), 6000.0f);
    element.Reset();
    EXPECT_EQ(element.GetCurrentProductionTime(), 0.0f);
    EXPECT_FALSE(element.IsExpired());
}

// Activating a type that is already running gives level requested + current + 1, capped at the
// table's highest. The clock then restarts with the full time of the level reached. A type that is
// not running starts at the requested level.
TEST_F(MergeElementRuntimeTest, ReapplyingABoosterUpgradesItAndRestartsItsTime) {
    ActiveBoosters boosters;
    boosters.ActivateBooster(BoostersType::Points, 0);
    EXPECT_EQ(boosters.GetBoosterValue(BoostersType::Points), 20.0f);
    EXPECT_FALSE(boosters.IsBoosterActive(BoostersType::Speed));
    EXPECT_EQ(boosters.GetBoosterValue(BoostersType::Speed), 0.0f);

    // Half of level 0's 60 s is used up first. The 30000 ms left are not carried over: the clock
    // restarts at level 1's 90 s.
    boosters.Update(30000.0f);
    boosters.ActivateBooster(BoostersType::Points, 0);  // 0 + 0 + 1
    ASSERT_NE(boosters.GetActiveBooster(BoostersType::Points), nullptr);
    EXPECT_EQ(boosters.GetActiveBooster(BoostersType::Points)->_booster->_level, 1);
    EXPECT_EQ(boosters.GetActiveBooster(BoostersType::Points)->_timeInMiliSeconds, 90000.0f);

    boosters.ActivateBooster(BoostersType::Points, 2);  // 2 + 1 + 1 = 4, capped at the table's 3
    EXPECT_EQ(boosters.GetActiveBooster(BoostersType::Points)->_booster->_level, 3);
    // With 1 s taken off, the 150000 expected below shows a restart; without one it would read
    // 149000.
    boosters.Update(1000.0f);
    boosters.ActivateBooster(BoostersType::Points, 0);  // at the top already: stays, full time again
    EXPECT_EQ(boosters.GetActiveBooster(BoostersType::Points)->_booster->_level, 3);
    EXPECT_EQ(boosters.GetActiveBooster(BoostersType::Points)->_timeInMiliSeconds, 150000.0f);
    // Types are independent.
    boosters.ActivateBooster(BoostersType::Speed, 1);
    EXPECT_EQ(boosters.GetBoosterValue(BoostersType::Speed), 60.0f);
    EXPECT_EQ(boosters.GetBoosterValue(BoostersType::Points), 80.0f);
}

TEST_F(MergeElementRuntimeTest, BoostersEndWhenTheirTimeReachesZero) {
    ActiveBoosters boosters;
    boosters.ActivateBooster(BoostersType::Speed, 0);   // 60 s
    boosters.ActivateBooster(BoostersType::Points, 0);  // 60 s
    // Whole numbers of this size are exact in a float, so exactly 1 ms is left and the next tick
    // lands on 0.
    boosters.Update(59999.0f);
    EXPECT_TRUE(boosters.IsBoosterActive(BoostersType::Speed));
    boosters.Update(1.0f);  // exactly 0 left: both end on this tick
    EXPECT_FALSE(boosters.IsBoosterActive(BoostersType::Speed));
    EXPECT_FALSE(boosters.IsBoosterActive(BoostersType::Points));
}

// The fallback takes the highest defined level not above the requested one, or the lowest defined
// level if there is none. With levels 1 and 3 defined, a request for 2 gives 1, one for 4 gives 3,
// and one for 0 gives 1.
TEST_F(MergeElementRuntimeTest, AMissingBoosterLevelFallsBackToADefinedOne) {
    // The tables must be changed before Start, which builds the core that the boosters below take
    // their levels from.
    Data data = testing_support::MakeData();
    data._boosters._boosters[0]._booster = {{1, 10.0f, 60.0f}, {3, 30.0f, 60.0f}};  // speed: levels 1 and 3
    data._boosters._boosters.pop_back();                                           // no points records at all
    Start(data, testing_support::MakeSkillTree());
    struct Case {
        int32_t requested;
        int32_t activated;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{4, 3}}) {
        // A new container per case keeps the level step of a repeated activation out of the
        // result.
        ActiveBoosters boosters;
        boosters.ActivateBooster(BoostersType::Speed, c.requested);
        ASSERT_TRUE(boosters.IsBoosterActive(BoostersType::Speed)) << c.requested;
        EXPECT_EQ(boosters.GetActiveBooster(BoostersType::Speed)->_booster->_level, c.activated) << c.requested;
    }
    // A type without records activates nothing, and announcing it does nothing.
    MergeElementRuntime element = Make(MergeElementDescriptor::Element, 1);
    int announced = 0;
    element.SetBoosterAddedCallback([&announced](const ActiveBooster&) { ++announced; });
    element.ActivateBooster(BoostersType::Points, 0);
    EXPECT_FALSE(element.GetActiveBoosters().IsBoosterActive(BoostersType::Points));
    element.TriggerBoosterAddedCallback();
    EXPECT_EQ(announced, 0);
}

TEST_F(MergeElementRuntimeTest, TheLastBoosterIsAnnouncedOnce) {
    MergeElementRuntime element = Make(MergeElementDescriptor::Element, 1);
    std::vector<BoostersType::BoosterType> announced;
    element.TriggerBoosterAddedCallback();  // nothing applied yet
    element.SetBoosterAddedCallback([&announced](const ActiveBooster& b) { announced.push_back(b._boosterType); });
    element.ActivateBooster(BoostersType::Speed, 0);
    element.TriggerBoosterAddedCallback();
    // The first call used up the pending booster and set _lastBoosterAdded to MAX, so this one
    // finds nothing to announce.
    element.TriggerBoosterAddedCallback();
    EXPECT_EQ(announced, std::vector<BoostersType::BoosterType>{BoostersType::Speed});
    EXPECT_EQ(element._lastBoosterAdded, BoostersType::MAX);

    int gained = 0;
    element.Notify();  // without a callback: nothing
    element.SetPointsGainedCallback([&gained] { ++gained; });
    element.Notify();
    EXPECT_EQ(gained, 1);
}

// The record keeps type and level rather than the descriptor itself, so LoadDescriptor must
// resolve them against the core's tables before an element is built from the record. The state
// comes back as saved, and the loaded element does not count as new.
TEST_F(MergeElementRuntimeTest, SaveRecordRoundTrip) {
    MergeElementRuntime element(77, Core().GetDescriptors().GetDescriptorByLevel(MergeElementDescriptor::Points, 2));
    element.SetState(MergeElementRuntime::Opening);
    MergeElementRuntimeSaveData record = element.GetSaveData();
    EXPECT_EQ(record._id, 77u);
    EXPECT_EQ(record._type, MergeElementDescriptor::Points);
    EXPECT_EQ(record._descriptorLevel, 2);
    EXPECT_EQ(record._currentState, MergeElementRuntime::Opening);

    record.LoadDescriptor(Core().GetDescriptors());
    MergeElementRuntime loaded(record);
    EXPECT_EQ(loaded._id, 77u);
    EXPECT_EQ(loaded.GetDescriptor(), element.GetDescriptor());
    EXPECT_EQ(loaded.GetState(), MergeElementRuntime::Opening);
    EXPECT_FALSE(loaded.IsNewElement());
}

}  // namespace
}  // namespace bramblewick
