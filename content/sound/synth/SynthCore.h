#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bramblewick {

inline constexpr int SYNTH_SAMPLE_RATE = 44100;
inline constexpr double SYNTH_PI = 3.14159265358979323846;
inline constexpr double SYNTH_TWO_PI = 2.0 * SYNTH_PI;
// -60 dB, the usual "has died away" point of a decay.
inline constexpr double SYNTH_LN_1000 = 6.907755278982137;

// Every voice owns one, seeded from what it plays, so a note sounds the same on every run
// and in every loop pass.
class SynthRng {
public:
    explicit SynthRng(uint64_t seed) : _state(seed ^ 0x6A09E667F3BCC909ull) { Next(); }

    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform01() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double low, double high) { return low + (high - low) * Uniform01(); }
    float Bipolar() { return static_cast<float>(Uniform01() * 2.0 - 1.0); }

private:
    uint64_t _state;
};

inline uint64_t SynthHash(uint64_t a, uint64_t b) {
    SynthRng rng(a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2)));
    return rng.Next();
}

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double gain) { return 20.0 * std::log10(gain > 1e-12 ? gain : 1e-12); }
inline size_t SecondsToFrames(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::llround(seconds * SYNTH_SAMPLE_RATE));
}
inline double FramesToSeconds(size_t frames) { return static_cast<double>(frames) / SYNTH_SAMPLE_RATE; }
// Per-sample coefficient of an exponential decay that falls by 60 dB in `seconds`.
inline double DecayCoefficient(double seconds) {
    return std::exp(-SYNTH_LN_1000 / (seconds * SYNTH_SAMPLE_RATE));
}
// Smoothing coefficient of a one-pole follower with the given time constant.
inline double SmoothingCoefficient(double seconds) { return std::exp(-1.0 / (seconds * SYNTH_SAMPLE_RATE)); }

using MonoBuffer = std::vector<float>;

struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    StereoBuffer() = default;
    explicit StereoBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t Frames() const { return left.size(); }
    void Resize(size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
};

// Equal-power pan: -1 is hard left, +1 hard right.
struct PanGains {
    float left;
    float right;
};
PanGains EqualPowerPan(float pan);

// Adds `src` into `dst` starting at `offset`, growing `dst` when the source runs past its end.
void MixInto(MonoBuffer& dst, const MonoBuffer& src, size_t offset, float gain);
void MixPanned(StereoBuffer& dst, const MonoBuffer& src, size_t offset, float gain, float pan);
// Adds with wrap-around: what runs past the end of `dst` lands at its start, the way a looping
// track hears the tail of its last bar over its first.
void MixPannedWrapped(StereoBuffer& dst, const MonoBuffer& src, size_t offset, float gain, float pan);
void MixStereoWrapped(StereoBuffer& dst, const StereoBuffer& src, size_t offset, float gain);

float PeakOf(const MonoBuffer& buffer);
float PeakOf(const StereoBuffer& buffer);
double RmsOf(const MonoBuffer& buffer);
double RmsOf(const StereoBuffer& buffer);
void Scale(MonoBuffer& buffer, float gain);
void Scale(StereoBuffer& buffer, float gain);
// Raised-cosine fades so a clip starts and ends in silence.
void FadeEdges(MonoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);
// Drops the silent end of a clip, keeping `keepSeconds` after the last sample above `threshold`.
void TrimTail(MonoBuffer& buffer, float threshold, double keepSeconds);

} // namespace bramblewick
