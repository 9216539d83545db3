#pragma once
#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// First-order smoothing lowpass; also the damping inside feedback loops.
class OnePoleLowpass {
public:
    OnePoleLowpass() = default;
    explicit OnePoleLowpass(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double cutoffHz) { _a = std::exp(-SYNTH_TWO_PI * cutoffHz / SYNTH_SAMPLE_RATE); }
    float Process(float x) {
        _y = (1.0 - _a) * x + _a * _y;
        return static_cast<float>(_y);
    }

private:
    double _a = 0.0;
    double _y = 0.0;
};

// Removes the DC a plucked string or a mix can build up.
class DcBlocker {
public:
    explicit DcBlocker(double cutoffHz = 20.0) : _r(std::exp(-SYNTH_TWO_PI * cutoffHz / SYNTH_SAMPLE_RATE)) {}
    float Process(float x) {
        const double y = x - _x1 + _r * _y1;
        _x1 = x;
        _y1 = y;
        return static_cast<float>(y);
    }

private:
    double _r;
    double _x1 = 0.0;
    double _y1 = 0.0;
};

// Second-order section with the usual cookbook shapes, in transposed direct form II.
class Biquad {
public:
    static Biquad Lowpass(double hz, double q);
    static Biquad Highpass(double hz, double q);
    // Unity gain at the centre.
    static Biquad Bandpass(double hz, double q);
    static Biquad Peaking(double hz, double q, double gainDb);
    static Biquad LowShelf(double hz, double gainDb);
    static Biquad HighShelf(double hz, double gainDb);

    float Process(float x) {
        const double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return static_cast<float>(y);
    }
    void Reset() { _z1 = _z2 = 0.0; }
    void ProcessBuffer(MonoBuffer& buffer) {
        for (float& s : buffer) s = Process(s);
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}

    double _b0, _b1, _b2, _a1, _a2;
    double _z1 = 0.0;
    double _z2 = 0.0;
};

// Zero-delay-feedback state-variable filter; its cutoff may move every sample.
class StateVariableFilter {
public:
    struct Outputs {
        float low;
        float band;
        float high;
    };
    void SetParams(double cutoffHz, double q);
    Outputs Process(float x);

private:
    double _g = 0.0;
    double _k = 1.0;
    double _a1 = 0.0, _a2 = 0.0, _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

} // namespace bramblewick
