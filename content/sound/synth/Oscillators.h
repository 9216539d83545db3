/*
 * Small signal sources that renderers advance by one output frame per call. Each object keeps its
 * own phase, level or filter memory between calls, so one instance serves one voice and its calls
 * must run in time order. Frequencies are given in Hz and become per-sample steps through
 * SYNTH_SAMPLE_RATE. The envelope is the one piece that is told about the end of a note, through
 * NoteOff.
 */
#pragma once
#include <algorithm>

#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// Attack, decay to a sustain level, release; the attack is a raised cosine so notes never click.
class AdsrEnvelope {
public:
    AdsrEnvelope(double attackSeconds, double decaySeconds, double sustainLevel, double releaseSeconds)
        : _attackFrames(std::max<double>(1.0, attackSeconds * SYNTH_SAMPLE_RATE)),
          _decayCoef(DecayCoefficient(std::max(decaySeconds, 1e-3))),
          _sustain(sustainLevel),
          _releaseCoef(DecayCoefficient(std::max(releaseSeconds, 1e-3))) {}

    void NoteOff() { _released = true; }
    bool IsFinished() const { return _released && _value < 1e-5; }

    // Release is tested first and scales the last value reached, so letting go in mid-attack fades
    // from there without a jump.
    float Next() {
        if (_released) {
            _value *= _releaseCoef;
        } else if (_position < _attackFrames) {
            _value = 0.5 - 0.5 * std::cos(SYNTH_PI * _position / _attackFrames);
            _position += 1.0;
        } else {
            _decayLevel *= _decayCoef;
            // With a sustain of 0.82 only the 0.18 above it decays, so the level slides from 1.0
            // towards 0.82 and joins the attack's peak smoothly.
            _value = _sustain + (1.0 - _sustain) * _decayLevel;
        }
        return static_cast<float>(_value);
    }

private:
    double _attackFrames;
    double _decayCoef;
    double _sustain;
    double _releaseCoef;
    double _position = 0.0;
    double _decayLevel = 1.0;
    double _value = 0.0;
    bool _released = false;
};

// Band-limited sawtooth (polyBLEP); only ever heard through a lowpass here.
class PolyBlepSaw {
public:
    explicit PolyBlepSaw(double startPhase = 0.0) : _phase(startPhase) {}
    float Next(double hz) {
        const double dt = hz / SYNTH_SAMPLE_RATE;
        double value = 2.0 * _phase - 1.0;
        // The bare ramp jumps from 1 to -1 at the wrap. The correction is -1 at phase 0 and nears
        // 1 at phase 1, so both sides of the jump meet at 0.
        value -= Blep(_phase, dt);
        _phase += dt;
        // A single subtraction is enough only while hz stays below the sample rate.
        if (_phase >= 1.0) _phase -= 1.0;
        return static_cast<float>(value);
    }

private:
    static double Blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double _phase;
};

// Sine with a running phase in cycles, for glides and vibrato.
class SineOscillator {
public:
    explicit SineOscillator(double startPhase = 0.0) : _phase(startPhase) {}
    float Next(double hz) {
        const double value = std::sin(SYNTH_TWO_PI * _phase);
        _phase += hz / SYNTH_SAMPLE_RATE;
        // Taking the floor also wraps negative steps and steps of more than one cycle.
        _phase -= std::floor(_phase);
        return static_cast<float>(value);
    }

private:
    double _phase;
};

// A decaying mode of a struck body: a two-pole resonator whose impulse response is a unit sine.
class ModeResonator {
public:
    ModeResonator(double hz, double decaySeconds) {
        const double w = SYNTH_TWO_PI * hz / SYNTH_SAMPLE_RATE;
        const double r = DecayCoefficient(decaySeconds);
        _b1 = 2.0 * r * std::cos(w);
        _b2 = -r * r;
        // The recursion alone would ring with a peak near 1/sin(w); this gain cancels that, so an
        // impulse gives r^n * sin((n+1)w) at any pitch.
        _inputGain = std::sin(w);
    }
    float Process(float x) {
        const double y = _inputGain * x + _b1 * _y1 + _b2 * _y2;
        _y2 = _y1;
        _y1 = y;
        return static_cast<float>(y);
    }

private:
    double _b1 = 0.0;
    double _b2 = 0.0;
    double _inputGain = 0.0;
    double _y1 = 0.0;
    double _y2 = 0.0;
};

} // namespace bramblewick
