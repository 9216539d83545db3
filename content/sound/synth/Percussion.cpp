/*
 * Renders short one-shot sounds from sines, filtered noise or both. Each renderer sizes its buffer
 * first, then runs one loop that multiplies the source by a rising RaisedCosine onset and a
 * falling envelope, and finally fades the end of the clip. Oscillators, filters and the random
 * generator are local to the call, so equal arguments give equal sound and nothing carries over
 * between hits. Noise is drawn once per frame, which ties the sound to the order of the draws.
 */
#include <algorithm>

#include "content/sound/synth/Filters.h"
#include "content/sound/synth/Instruments.h"
#include "content/sound/synth/Oscillators.h"

namespace bramblewick {

namespace {

// Rises from 0 at frame 0 through 0.5 at the midpoint to 1 at `frames` and stays there. A length
// of zero returns 1 before the division is reached.
double RaisedCosine(size_t n, size_t frames) {
    if (n >= frames) return 1.0;
    return 0.5 - 0.5 * std::cos(SYNTH_PI * static_cast<double>(n) / static_cast<double>(frames));
}

} // namespace

MonoBuffer RenderSoftKick(double velocity, uint64_t seed) {
    const size_t frames = SecondsToFrames(0.38);
    SynthRng rng(seed);
    Biquad beater = Biquad::Lowpass(1100.0, 0.7);
    SineOscillator sine;
    const double ampCoef = DecayCoefficient(0.36);
    const double clickCoef = SmoothingCoefficient(0.004);
    const size_t attack = SecondsToFrames(0.0015);
    double amp = 1.0;
    double click = 1.0;
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = FramesToSeconds(n);
        // The pitch falls from 122 Hz towards 50 Hz; after 28 ms it is at about 76 Hz. Passing hz
        // to a running phase keeps the wave continuous during the drop.
        const double hz = 50.0 + 72.0 * std::exp(-t / 0.028);
        const double body = sine.Next(hz) * amp;
        const double thump = 0.5 * beater.Process(rng.Bipolar()) * click;
        out[n] = static_cast<float>((body + thump) * RaisedCosine(n, attack) * 0.7 * velocity);
        amp *= ampCoef;
        click *= clickCoef;
    }
    // RaisedCosine has already shaped the onset, so the fade-in is zero and only the cut at the
    // end of the buffer is smoothed.
    FadeEdges(out, 0.0, 0.02);
    return out;
}

MonoBuffer RenderShaker(double velocity, uint64_t seed) {
    const size_t frames = SecondsToFrames(0.13);
    SynthRng rng(seed);
    Biquad band = Biquad::Bandpass(4300.0, 0.9);
    Biquad soften = Biquad::Lowpass(7000.0, 0.7);
    const size_t attack = SecondsToFrames(0.007);
    const double decay = DecayCoefficient(0.1);
    double amp = 1.0;
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double env = RaisedCosine(n, attack) * amp;
        // The decay waits for the attack to finish, so the envelope really reaches full velocity
        // instead of peaking early and lower.
        if (n >= attack) amp *= decay;
        out[n] = soften.Process(band.Process(rng.Bipolar())) * static_cast<float>(env * velocity);
    }
    FadeEdges(out, 0.0, 0.015);
    return out;
}

MonoBuffer RenderBrush(double velocity, uint64_t seed) {
    const size_t frames = SecondsToFrames(0.32);
    SynthRng rng(seed);
    Biquad band = Biquad::Bandpass(1700.0, 0.6);
    Biquad soften = Biquad::Lowpass(5200.0, 0.7);
    SineOscillator shell;
    const size_t attack = SecondsToFrames(0.004);
    const double decay = DecayCoefficient(0.28);
    const double shellDecay = DecayCoefficient(0.12);
    double amp = 1.0;
    double shellAmp = 1.0;
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double ramp = RaisedCosine(n, attack);
        const double noise = soften.Process(band.Process(rng.Bipolar())) * amp;
        // The drum shell is a fixed 185 Hz tone with a shorter decay than the noise, so the hit
        // starts with some pitch and ends as a swish.
        const double body = 0.3 * shell.Next(185.0) * shellAmp;
        amp *= decay;
        shellAmp *= shellDecay;
        out[n] = static_cast<float>((1.2 * noise + body) * ramp * 0.9 * velocity);
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

MonoBuffer RenderFrameDrum(double velocity, uint64_t seed) {
    const size_t frames = SecondsToFrames(0.5);
    SynthRng rng(seed);
    SineOscillator head;
    SineOscillator overtone;
    Biquad thump = Biquad::Lowpass(600.0, 0.7);
    const size_t attack = SecondsToFrames(0.002);
    const double headDecay = DecayCoefficient(0.48);
    const double overDecay = DecayCoefficient(0.2);
    const double thumpDecay = SmoothingCoefficient(0.012);
    double headAmp = 1.0;
    double overAmp = 1.0;
    double thumpAmp = 1.0;
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = FramesToSeconds(n);
        const double hz = 92.0 + 38.0 * std::exp(-t / 0.02);
        // The overtone is derived from the gliding hz, so it keeps its 1.59 ratio all the way:
        // about 207 Hz over 130 Hz at the start, 146 Hz over 92 Hz once settled.
        const double value = head.Next(hz) * headAmp + 0.2 * overtone.Next(hz * 1.59) * overAmp +
                             0.6 * thump.Process(rng.Bipolar()) * thumpAmp;
        headAmp *= headDecay;
        overAmp *= overDecay;
        thumpAmp *= thumpDecay;
        out[n] = static_cast<float>(value * RaisedCosine(n, attack) * 0.6 * velocity);
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

MonoBuffer RenderNoiseSweep(const NoiseSweep& sweep, uint64_t seed) {
    // The floor of 16 frames keeps the divisions by `frames` valid for a zero or tiny duration.
    const size_t frames = std::max<size_t>(SecondsToFrames(sweep.seconds), 16);
    SynthRng rng(seed);
    StateVariableFilter band;
    // A band's skirts still reach the very top; cut that hiss away.
    Biquad soften = Biquad::Lowpass(std::min(7000.0, 2.5 * std::max(sweep.startHz, sweep.endHz)), 0.7);
    const size_t attack = SecondsToFrames(sweep.attackSeconds);
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(frames);
        // The band moves by equal ratios, not equal steps: from 800 to 2400 Hz it passes about
        // 1386 Hz halfway. Both ends must be above zero for the ratio and its power to work.
        if (n % 16 == 0) band.SetParams(sweep.startHz * std::pow(sweep.endHz / sweep.startHz, x), sweep.q);
        // x stays below 1, so the base stays positive. Halfway through, a shape of 1 leaves 0.5
        // and a shape of 2 leaves 0.25.
        const double tail = std::pow(1.0 - x, sweep.decayShape);
        const double env = RaisedCosine(n, attack) * tail;
        // Boost the band by its Q so the level does not depend on how narrow it is.
        out[n] = soften.Process(static_cast<float>(band.Process(rng.Bipolar()).band * env * std::sqrt(sweep.q)));
    }
    FadeEdges(out, 0.0, 0.01);
    return out;
}

MonoBuffer RenderGlide(const Glide& glide) {
    const size_t frames = std::max<size_t>(SecondsToFrames(glide.seconds), 16);
    SineOscillator sine;
    SineOscillator second;
    SineOscillator vibrato;
    const size_t attack = std::max<size_t>(1, SecondsToFrames(glide.attackSeconds));
    // Falls by 40 dB over the clip, the fade takes the rest.
    const double decay = std::exp(std::log(0.01) / static_cast<double>(frames));
    double amp = 1.0;
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = FramesToSeconds(n);
        // With the defaults the pitch has gone from 300 to about 553 Hz after one glideSeconds and
        // keeps closing in on 700. The 1 ms floor prevents a division by zero when no glide time
        // is set.
        double hz = glide.endHz + (glide.startHz - glide.endHz) * std::exp(-t / std::max(glide.glideSeconds, 1e-3));
        if (glide.vibratoCents > 0.0) hz *= std::pow(2.0, glide.vibratoCents * vibrato.Next(glide.vibratoHz) / 1200.0);
        // Both sines start at phase 0 and the second always gets twice the same hz, so the
        // harmonic stays locked to the fundamental through glide and vibrato.
        const double value = sine.Next(hz) + glide.harmonic2 * second.Next(hz * 2.0);
        out[n] = static_cast<float>(value * RaisedCosine(n, attack) * amp);
        amp *= decay;
    }
    // Clips shorter than about 67 ms get a fade of 30 percent of their length, such as 9 ms for 30
    // ms, so the fade does not swallow them.
    FadeEdges(out, 0.0, std::min(0.02, glide.seconds * 0.3));
    return out;
}

} // namespace bramblewick
