#pragma once
// The wall clock in Unix milliseconds and the game clock that runs only in the game scene.
#include <cstdint>
#include <functional>

namespace bramblewick {

// Where frame times come from. The engine layer plugs its own in; until then a manual source is
// used that the core's callers (tests, the simulator) set directly.
class IFrameTimeSource {
public:
    virtual ~IFrameTimeSource() = default;
    virtual float GetUnscaledDeltaTime() const = 0;  // seconds
    virtual float GetDeltaTime() const = 0;          // seconds, scaled
    virtual void SetTimeScale(float scale) = 0;
};

class ManualFrameTimeSource final : public IFrameTimeSource {
public:
    float GetUnscaledDeltaTime() const override { return _unscaled; }
    float GetDeltaTime() const override { return _unscaled * _scale; }
    void SetTimeScale(float scale) override { _scale = scale; }
    void SetUnscaledDeltaTime(float seconds) { _unscaled = seconds; }
    float GetTimeScale() const { return _scale; }

private:
    float _unscaled = 0.0f;
    float _scale = 1.0f;
};

class GameTime {
public:
    GameTime();

    static uint64_t GetTimestampSeconds();
    static double GetTimestampMilisecondsDetailed();
    static uint64_t GetTimestampMiliseconds();

    // Replaces the system clock (tests, the simulator, tools); an empty function restores it.
    // Returns Unix milliseconds with fractions.
    static void SetWallClockOverride(std::function<double()> nowMilliseconds);

    // Rounds to the nearest integer, ties to even, whatever the floating-point rounding mode.
    // Negative values and NaN give 0; values beyond the range give the largest value.
    static uint64_t RoundToUInt64(double value);

    float GetDt() const;
    float GetGameDt() const;
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed);
    double GetGameTimestampMilisecondsDetailed() const { return _gameTimeStamp; }
    uint64_t GetGameTimestampMiliseconds() const;
    void Update();
    // The frame tick advances the clock itself with the same addition.
    void AdvanceGameClock(double milliseconds) { _gameTimeStamp += milliseconds; }

    // The source is not owned; nullptr goes back to the built-in manual source. The new source
    // takes over the current speed.
    void SetFrameTimeSource(IFrameTimeSource* source);
    ManualFrameTimeSource& GetManualFrameTimeSource() { return _manual; }

    float _speed = 1.0f;
    double _gameTimeStamp = 0.0;

private:
    IFrameTimeSource* Source() const {
        return _source != nullptr ? _source : const_cast<ManualFrameTimeSource*>(&_manual);
    }
    ManualFrameTimeSource _manual;
    IFrameTimeSource* _source = nullptr;
};

}  // namespace bramblewick
