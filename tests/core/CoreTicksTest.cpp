// Long frames cut into the ticks of a real frame rate: a fast-forwarded run produces what the same
// game time played at 60 frames a second produces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CoreTicks.h"
#include "tests/core/CoreFixture.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;

// The milliseconds of one frame of the built-in player at `speed` as the engine hands them on: the
// frame's seconds and the time scale in single precision, then milliseconds.
float FrameMs(double speed) {
    constexpr float FRAME = 1.0f / 60.0f;
    return static_cast<float>(speed * FRAME) * 1000.0f;
}

std::vector<double> Ticks(CoreTicks& ticks, double dt, double longest) {
    std::vector<double> seen;
    ticks.Advance(dt, longest, [&seen](double tick) { seen.push_back(tick); });
    return seen;
}

TEST(CoreTicksTest, AFrameOfNormalPlayIsOneTickOfItsOwnLength) {
    struct Case {
        const char* name;
        double dt;
        double longest;
    };
    const Case cases[] = {
        {"cutting off, a stall", 250.0, 0.0},
        {"cutting off, a frame at speed 1", FrameMs(1.0), 0.0},
        {"cutting on, a frame at speed 1", FrameMs(1.0), CoreTicks::FRAME_MS},
        {"cutting on, a short frame", 5.0, CoreTicks::FRAME_MS},
        {"cutting on, no time", 0.0, CoreTicks::FRAME_MS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTicks ticks;
        EXPECT_EQ(Ticks(ticks, c.dt, c.longest), std::vector<double>{c.dt});
        EXPECT_EQ(ticks.GetBacklog(), 0.0);
    }
}

TEST(CoreTicksTest, ALongFrameIsCutIntoWholeTicksAndTheRestWaitsForTheNext) {
    EXPECT_EQ(static_cast<double>(CoreTicks::FRAME_MS), static_cast<double>(FrameMs(1.0)));
    for (int whole = 2; whole <= 600; ++whole) {
        const double speed = whole;
        SCOPED_TRACE(speed);
        CoreTicks ticks;
        const double dt = FrameMs(speed);
        const std::vector<double> seen = Ticks(ticks, dt, CoreTicks::FRAME_MS);
        // A whole number of speed-1 frames, each exactly one, as many as the speed says.
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(speed));
        for (const double tick : seen) ASSERT_EQ(tick, static_cast<double>(CoreTicks::FRAME_MS));
        EXPECT_LT(std::abs(ticks.GetBacklog()), 0.01);
        EXPECT_NEAR(static_cast<double>(seen.size()) * CoreTicks::FRAME_MS + ticks.GetBacklog(), dt, 1e-9);
    }
    // What is left over adds up to ticks of later frames; no game time is lost.
    CoreTicks ticks;
    std::size_t count = 0;
    for (int frame = 0; frame < 10; ++frame) count += Ticks(ticks, 25.0, CoreTicks::FRAME_MS).size();
    EXPECT_EQ(count, 15u);  // 250 ms
    EXPECT_NEAR(ticks.GetBacklog(), 250.0 - 15.0 * CoreTicks::FRAME_MS, 1e-9);
    // Switched off, the next frame is one tick again and nothing is owed.
    EXPECT_EQ(Ticks(ticks, 40.0, 0.0), std::vector<double>{40.0});
    EXPECT_EQ(ticks.GetBacklog(), 0.0);
}

// Producing creatures of several levels, one with a speed booster that runs out on the way, and
// the free-gift factory dropping gifts: the same game time played at speed 1 and in frames of ten
// game seconds ends with the same points, the same gifts and the same timers.
class FastRunTest : public CoreTest {
protected:
    struct Outcome {
        LInt points;
        int32_t elements = 0;
        std::vector<float> timers;
        double nextGift = 0.0;
    };

    Outcome Play(double speed, bool cut, double gameSeconds) {
        Start(testing_support::MakeData(), testing_support::MakeSkillTree());
        Core().GetFactoryFreeMergeElements().ResetTimerToNextGift();  // drawn from the seed, as every later one
        AddProducing(0, 0);
        AddProducing(3, 1);
        AddProducing(7, 2)->ActivateBooster(BoostersType::Speed, 2);
        AddProducing(12, 3)->ActivateBooster(BoostersType::Points, 1);
        CoreTicks ticks;
        const double dt = FrameMs(speed);
        const auto frames = static_cast<int64_t>(gameSeconds * 60.0 / speed + 0.5);
        for (int64_t frame = 0; frame < frames; ++frame) {
            ticks.Advance(dt, cut ? CoreTicks::FRAME_MS : 0.0, [this](double tick) { Core().Update(tick); });
        }
        Outcome outcome;
        outcome.points = Core().GetSoftCurrencyController().GetAmount();
        outcome.elements = Warehouse().GetElementsCount();
        for (int32_t slot = 0; slot < 4; ++slot) outcome.timers.push_back(Slot(slot)->GetCurrentProductionTime());
        outcome.nextGift = Core().GetFactoryFreeMergeElements().GetCurrentTimeToNextGift();
        return outcome;
    }
};

TEST_F(FastRunTest, TenGameSecondsAFrameProduceWhatSixtyFramesASecondProduce) {
    constexpr double GAME_SECONDS = 1200.0;
    const Outcome real = Play(1.0, true, GAME_SECONDS);
    ASSERT_GT(real.points, LInt(0));
    ASSERT_GT(real.elements, 4);  // gifts dropped
    EXPECT_FALSE(Slot(2)->GetActiveBoosters().IsBoosterActive(BoostersType::Speed));  // it ran out on the way

    const Outcome fast = Play(600.0, true, GAME_SECONDS);
    // The same ticks in the same order: equal to the last bit.
    EXPECT_EQ(fast.points, real.points);
    EXPECT_EQ(fast.elements, real.elements);
    EXPECT_EQ(fast.timers, real.timers);
    EXPECT_EQ(fast.nextGift, real.nextGift);

    // Each frame one tick, as the core was given it before: a cycle completes at most once a frame
    // and drops what it ran over.
    const Outcome uncut = Play(600.0, false, GAME_SECONDS);
    EXPECT_LT(uncut.points, real.points);
}

}  // namespace
}  // namespace bramblewick
