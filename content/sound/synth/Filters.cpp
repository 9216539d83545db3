/*
 * Works out the coefficients for the filters declared in the header. The Biquad factories turn a
 * frequency, and a Q or gain, into six raw numbers, which the private constructor divides by a0.
 * The state-variable filter instead splits its input into low, band and high outputs at once, and
 * its coefficients can be replaced between samples without disturbing its state.
 */
#include "content/sound/synth/Filters.h"

#include <algorithm>

namespace bramblewick {

namespace {

struct Angles {
    double cosw;
    double sinw;
};

// The clamp keeps the angle above zero and below half the sample rate, where the sine would vanish
// and the shapes collapse.
Angles AnglesOf(double hz) {
    const double w = SYNTH_TWO_PI * std::clamp(hz, 5.0, SYNTH_SAMPLE_RATE * 0.49) / SYNTH_SAMPLE_RATE;
    return {std::cos(w), std::sin(w)};
}

} // namespace

// The numerator and denominator both add up to 2 - 2cos(w), so a constant signal passes at gain 1.
// Q divides in alpha and must not be zero.
Biquad Biquad::Lowpass(double hz, double q) {
    const Angles w = AnglesOf(hz);
    const double alpha = w.sinw / (2.0 * q);
    return Biquad((1.0 - w.cosw) / 2.0, 1.0 - w.cosw, (1.0 - w.cosw) / 2.0, 1.0 + alpha, -2.0 * w.cosw, 1.0 - alpha);
}

Biquad Biquad::Highpass(double hz, double q) {
    const Angles w = AnglesOf(hz);
    const double alpha = w.sinw / (2.0 * q);
    return Biquad((1.0 + w.cosw) / 2.0, -(1.0 + w.cosw), (1.0 + w.cosw) / 2.0, 1.0 + alpha, -2.0 * w.cosw,
                  1.0 - alpha);
}

Biquad Biquad::Bandpass(double hz, double q) {
    const Angles w = AnglesOf(hz);
    const double alpha = w.sinw / (2.0 * q);
    return Biquad(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * w.cosw, 1.0 - alpha);
}

Biquad Biquad::Peaking(double hz, double q, double gainDb) {
    const Angles w = AnglesOf(hz);
    // Dividing by 40 rather than 20 gives the square root of the gain, because it multiplies above
    // and divides below. For 6 dB, a is about 1.41 and the centre gain about 2. At 0 dB both
    // halves are equal and the signal passes unchanged.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double alpha = w.sinw / (2.0 * q);
    return Biquad(1.0 + alpha * a, -2.0 * w.cosw, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * w.cosw, 1.0 - alpha / a);
}

Biquad Biquad::LowShelf(double hz, double gainDb) {
    const Angles w = AnglesOf(hz);
    const double a = std::pow(10.0, gainDb / 40.0);
    // The factor sqrt(2) / 2 amounts to a Q of about 0.71, the steepest shelf that does not
    // overshoot.
    const double alpha = w.sinw / 2.0 * std::sqrt(2.0);
    const double sa = 2.0 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1.0) - (a - 1.0) * w.cosw + sa), 2.0 * a * ((a - 1.0) - (a + 1.0) * w.cosw),
                  a * ((a + 1.0) - (a - 1.0) * w.cosw - sa), (a + 1.0) + (a - 1.0) * w.cosw + sa,
                  -2.0 * ((a - 1.0) + (a + 1.0) * w.cosw), (a + 1.0) + (a - 1.0) * w.cosw - sa);
}

// Mirrors the low shelf by flipping the sign of the cosine terms, so the full gain is reached at
// the top of the spectrum and low frequencies keep gain 1.
Biquad Biquad::HighShelf(double hz, double gainDb) {
    const Angles w = AnglesOf(hz);
    const double a = std::pow(10.0, gainDb / 40.0);
    const double alpha = w.sinw / 2.0 * std::sqrt(2.0);
    const double sa = 2.0 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1.0) + (a - 1.0) * w.cosw + sa), -2.0 * a * ((a - 1.0) + (a + 1.0) * w.cosw),
                  a * ((a + 1.0) + (a - 1.0) * w.cosw - sa), (a + 1.0) - (a - 1.0) * w.cosw + sa,
                  2.0 * ((a - 1.0) - (a + 1.0) * w.cosw), (a + 1.0) - (a - 1.0) * w.cosw - sa);
}

void StateVariableFilter::SetParams(double cutoffHz, double q) {
    const double hz = std::clamp(cutoffHz, 10.0, SYNTH_SAMPLE_RATE * 0.45);
    // The tangent makes up for the frequency warping of the digital integrators. It grows without
    // bound at half the sample rate, so the clamp stops at 0.45 of it.
    _g = std::tan(SYNTH_PI * hz / SYNTH_SAMPLE_RATE);
    _k = 1.0 / q;
    _a1 = 1.0 / (1.0 + _g * (_g + _k));
    _a2 = _g * _a1;
    _a3 = _g * _a2;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float x) {
    const double v3 = x - _ic2;
    // Solves the feedback loop directly instead of using last sample's output, which is what lets
    // the cutoff move quickly. The band output peaks at a gain of q, unlike Biquad::Bandpass,
    // which peaks at 1.
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    const double high = x - _k * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
}

} // namespace bramblewick
