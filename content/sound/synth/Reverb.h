#pragma once
#include <array>
#include <vector>

#include "content/sound/synth/Filters.h"
#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

struct ReverbSettings {
    double decaySeconds = 2.0;     // -60 dB time of the tail
    double predelaySeconds = 0.015;
    double dampingHz = 5000.0;     // highs die away faster than this in the tail
    double lowCutHz = 200.0;       // keeps the tail out of the bass
    double size = 1.0;             // scales the delay lengths
    double diffusion = 0.6;
};

// Eight-line feedback delay network behind input diffusers: a small, soft wooden hall.
class FdnReverb {
public:
    explicit FdnReverb(const ReverbSettings& settings);
    // Wet signal only.
    void Process(float inLeft, float inRight, float& outLeft, float& outRight);

private:
    static constexpr size_t LINES = 8;

    struct Delay {
        std::vector<float> data;
        size_t index = 0;
        float Read() const { return data[index]; }
        void Write(float value) {
            data[index] = value;
            if (++index == data.size()) index = 0;
        }
    };
    struct Allpass {
        Delay delay;
        float gain = 0.6f;
        float Process(float x) {
            const float delayed = delay.Read();
            const float v = x + gain * delayed;
            delay.Write(v);
            return delayed - gain * v;
        }
    };

    std::array<Delay, LINES> _lines;
    std::array<double, LINES> _feedback{};
    std::array<OnePoleLowpass, LINES> _damping;
    std::array<Allpass, 2> _diffuseLeft;
    std::array<Allpass, 2> _diffuseRight;
    Delay _predelayLeft;
    Delay _predelayRight;
    Biquad _lowCutLeft;
    Biquad _lowCutRight;
    Biquad _highCutLeft;
    Biquad _highCutRight;
};

// Wet signal of a looping send: the tail that runs past the end is heard over the start, so the
// result loops without a seam.
StereoBuffer ReverbLoop(const StereoBuffer& send, const ReverbSettings& settings);
// A one-shot in a room: the dry clip, `wet` of reverb, extended by `tailSeconds`.
MonoBuffer AddRoom(const MonoBuffer& dry, const ReverbSettings& settings, float wet, double tailSeconds);

} // namespace bramblewick
