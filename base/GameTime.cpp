/*
 * Supplies a static wall clock, which one override shared by the whole program can replace, and a
 * game clock per object that adds up scaled frame times. SetSpeed hands the scale to the current
 * frame source, so it shows in GetGameDt, while GetDt reads the unscaled time. The game clock
 * moves only through Update or AdvanceGameClock; calling both for one frame would count it twice.
 */
#include "base/GameTime.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace bramblewick {

namespace {

std::function<double()>& WallClockOverride() {
    static std::function<double()> nowMilliseconds;
    return nowMilliseconds;
}

}  // namespace

GameTime::GameTime() = default;

uint64_t GameTime::RoundToUInt64(double value) {
    if (!(value > 0.0)) return 0;  // also NaN
    // 2^64 is exactly representable; everything at or above it saturates.
    constexpr double limit = 18446744073709551616.0;
    if (value >= limit) return std::numeric_limits<uint64_t>::max();
    const double whole = std::floor(value);
    const double fraction = value - whole;
    double rounded = whole;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
    if (rounded >= limit) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(rounded);
}

void GameTime::SetWallClockOverride(std::function<double()> nowMilliseconds) {
    WallClockOverride() = std::move(nowMilliseconds);
}

double GameTime::GetTimestampMilisecondsDetailed() {
    if (const auto& nowMilliseconds = WallClockOverride()) return nowMilliseconds();
    // The system clock counts from the Unix epoch in UTC.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

uint64_t GameTime::GetTimestampMiliseconds() { return RoundToUInt64(GetTimestampMilisecondsDetailed()); }

// Rounded, not cut off: 1600 ms is already second 2.
uint64_t GameTime::GetTimestampSeconds() { return RoundToUInt64(GetTimestampMilisecondsDetailed() / 1000.0); }

float GameTime::GetDt() const { return Source()->GetUnscaledDeltaTime() * 1000.0f; }

float GameTime::GetGameDt() const { return Source()->GetDeltaTime() * 1000.0f; }

void GameTime::SetSpeed(float speed) {
    _speed = speed;
    Source()->SetTimeScale(speed);
}

// Rounded only when read; the sum keeps its fractions, so short frames lose nothing.
uint64_t GameTime::GetGameTimestampMiliseconds() const { return RoundToUInt64(_gameTimeStamp); }

void GameTime::Update() { _gameTimeStamp += static_cast<double>(GetGameDt()); }

void GameTime::SetFrameTimeSource(IFrameTimeSource* source) {
    _source = source;
    Source()->SetTimeScale(_speed);
}

}  // namespace bramblewick
