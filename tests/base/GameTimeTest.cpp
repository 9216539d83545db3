/*
 * Tests the rounding, the wall clock and the game clock of GameTime. Frame times come from a
 * manual source, or from one plugged in, as seconds and are read back as milliseconds, scaled by
 * the speed for game time. The wall clock can be overridden for the whole process, so a test that
 * does so has to remove the override again.
 */
#include "base/GameTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace bramblewick {
namespace {

TEST(GameTimeTest, RoundsToNearestWithTiesToEven) {
    const struct {
        double value;
        uint64_t expected;
    } cases[] = {
        {0.0, 0},   {0.5, 0},        {1.5, 2},  {2.5, 2},  {2.4999, 2}, {2.5001, 3}, {3.5, 4}, {-0.5, 0}, {-7.0, 0},
        {std::nan(""), 0},           {1e30, std::numeric_limits<uint64_t>::max()},
        {9007199254740993.0, 9007199254740992u},  // beyond 2^53 doubles are whole already
    };
    // Negative values and NaN give 0, and values too large for the type stop at its maximum.
    for (const auto& c : cases) EXPECT_EQ(GameTime::RoundToUInt64(c.value), c.expected) << c.value;
}

TEST(GameTimeTest, WallClockReadsTheSystemClockUnlessOverridden) {
    const double system =
        std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Five seconds of tolerance allow for a slow machine between the two readings.
    EXPECT_NEAR(GameTime::GetTimestampMilisecondsDetailed(), system, 5000.0);

    GameTime::SetWallClockOverride([] { return 1'234'567.5; });
    EXPECT_DOUBLE_EQ(GameTime::GetTimestampMilisecondsDetailed(), 1'234'567.5);
    // The tie goes to the even 1,234,568; in seconds, 1,234.5675 rounds to 1,235.
    EXPECT_EQ(GameTime::GetTimestampMiliseconds(), 1'234'568u);
    EXPECT_EQ(GameTime::GetTimestampSeconds(), 1'235u);
    GameTime::SetWallClockOverride([] { return 2'500.0; });
    EXPECT_EQ(GameTime::GetTimestampSeconds(), 2u);  // 2.5 s, tie to even

    GameTime::SetWallClockOverride(nullptr);
    EXPECT_GT(GameTime::GetTimestampMiliseconds(), 1'600'000'000'000u);
}

// Remembers the last scale it was given, so the test can see what GameTime passes on.
class CountingSource final : public IFrameTimeSource {
public:
    float GetUnscaledDeltaTime() const override { return 0.5f; }
    float GetDeltaTime() const override { return 0.5f * scale; }
    void SetTimeScale(float s) override { scale = s; }
    float scale = 1.0f;
};

TEST(GameTimeTest, FrameTimesAreScaledBySpeedAndDriveTheGameClock) {
    GameTime gameTime;
    gameTime.GetManualFrameTimeSource().SetUnscaledDeltaTime(0.016f);
    gameTime.SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(gameTime.GetSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(gameTime.GetManualFrameTimeSource().GetTimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(gameTime.GetDt(), 16.0f);
    EXPECT_FLOAT_EQ(gameTime.GetGameDt(), 32.0f);

    // Two updates of 32 ms each bring the game clock to 64.
    gameTime.Update();
    gameTime.Update();
    EXPECT_NEAR(gameTime.GetGameTimestampMilisecondsDetailed(), 64.0, 1e-4);

    GameTime halves;
    halves.AdvanceGameClock(64.5);
    EXPECT_EQ(halves.GetGameTimestampMiliseconds(), 64u);
    // The clock keeps its fraction: 64.5 reads as 64, and 65.5 then reads as 66, both ties to
    // even.
    halves.AdvanceGameClock(1.0);
    EXPECT_EQ(halves.GetGameTimestampMiliseconds(), 66u);

    // A source plugged in later takes over the current speed.
    CountingSource source;
    gameTime.SetFrameTimeSource(&source);
    EXPECT_FLOAT_EQ(source.scale, 2.0f);
    // 0.5 s at speed 2 makes 1,000 ms.
    EXPECT_FLOAT_EQ(gameTime.GetGameDt(), 1000.0f);
    // Null returns to the manual source, which still holds its 0.016 s.
    gameTime.SetFrameTimeSource(nullptr);
    EXPECT_FLOAT_EQ(gameTime.GetDt(), 16.0f);
}

}  // namespace
}  // namespace bramblewick
