#pragma once
// Frame timing: scaled and unscaled frame time, the time scale, the frame counter and the target
// frame rate the windowed loop paces itself to.
#include <cstdint>

namespace bramblewick {

class Time {
public:
    // Longest frame step handed to the game, so a stall (a window drag, a breakpoint) does not
    // make everything jump.
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    // A driver that steps the frames itself (the built-in player running fast) may allow longer
    // steps; the limit never goes below MAXIMUM_DELTA_TIME.
    float GetMaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) {
        _maximumDeltaTime = seconds > MAXIMUM_DELTA_TIME ? seconds : MAXIMUM_DELTA_TIME;
    }

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Seconds since start: scaled, unscaled.
    double GetTime() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float GetTimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t FrameCount() const { return _frameCount; }
    // Frames per second the windowed loop aims for; -1 means as fast as possible.
    int GetTargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps <= 0 ? -1 : fps; }

    // Called by the engine at the start of a frame with the real elapsed seconds.
    void BeginFrame(float unscaledSeconds);
    void EndFrame() { ++_frameCount; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    float _maximumDeltaTime = MAXIMUM_DELTA_TIME;
    std::uint64_t _frameCount = 0;
    int _targetFrameRate = 60;
};

}  // namespace bramblewick
