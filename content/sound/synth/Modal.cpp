#include <algorithm>

#include "content/sound/synth/Filters.h"
#include "content/sound/synth/Instruments.h"
#include "content/sound/synth/Oscillators.h"

namespace bramblewick {

ModalTone MarimbaTone() {
    ModalTone tone;
    // Rosewood bars are undercut so the first overtones sit near 4 and 10 times the fundamental.
    tone.modes = {{1.0, 1.0, 1.0}, {3.99, 0.26, 0.34}, {9.17, 0.08, 0.15}};
    tone.decaySeconds = 1.1;
    tone.decayPitchExponent = 0.75;
    tone.malletSeconds = 0.0028;
    tone.knockAmount = 0.07;
    tone.knockHz = 1500.0;
    tone.lowpassHz = 6500.0;
    tone.maxSeconds = 3.2;
    return tone;
}

ModalTone ChimeTone() {
    ModalTone tone;
    // A free bar: the classic inharmonic glockenspiel series, upper partials kept quiet.
    tone.modes = {{1.0, 1.0, 1.0}, {2.756, 0.16, 0.42}, {5.404, 0.05, 0.22}, {8.933, 0.015, 0.12}};
    tone.decaySeconds = 2.4;
    tone.decayPitchExponent = 0.45;
    tone.malletSeconds = 0.0014;
    tone.knockAmount = 0.015;
    tone.knockHz = 3200.0;
    tone.lowpassHz = 8000.0;
    tone.maxSeconds = 3.5;
    return tone;
}

ModalTone WoodBlockTone() {
    ModalTone tone;
    tone.modes = {{1.0, 1.0, 1.0}, {2.57, 0.32, 0.6}, {4.13, 0.12, 0.4}};
    tone.decaySeconds = 0.1;
    tone.decayPitchExponent = 0.3;
    tone.malletSeconds = 0.0007;
    tone.knockAmount = 0.22;
    tone.knockHz = 2400.0;
    tone.lowpassHz = 7000.0;
    tone.maxSeconds = 0.6;
    return tone;
}

ModalTone KalimbaTone() {
    ModalTone tone;
    // A thumb-piano tine: a strong fundamental and a sparse, high, quickly fading overtone.
    tone.modes = {{1.0, 1.0, 1.0}, {5.93, 0.1, 0.28}, {12.8, 0.025, 0.1}};
    tone.decaySeconds = 1.7;
    tone.decayPitchExponent = 0.5;
    tone.malletSeconds = 0.0011;
    tone.knockAmount = 0.04;
    tone.knockHz = 2600.0;
    tone.lowpassHz = 7500.0;
    tone.maxSeconds = 3.2;
    return tone;
}

MonoBuffer RenderModal(const NoteSpec& note, const ModalTone& tone) {
    const double hz = std::clamp(note.frequency, 30.0, 6000.0);
    const double ring = std::clamp(tone.decaySeconds * std::pow(440.0 / hz, tone.decayPitchExponent), 0.02, 10.0);
    double sounding = ring * 1.05;
    if (tone.releaseSeconds > 0.0) sounding = std::min(sounding, note.holdSeconds + tone.releaseSeconds * 1.2);
    const size_t frames = std::max(SecondsToFrames(std::min(sounding, tone.maxSeconds)), SecondsToFrames(0.03));

    // A harder hit is a shorter contact, which reaches the upper modes. A high bar is never hit
    // by a contact so long that it would smother its own fundamental.
    const double contact = std::min(tone.malletSeconds * (1.35 - 0.55 * note.velocity), 0.3 / hz);
    const size_t pulseLength = std::max<size_t>(2, SecondsToFrames(contact));
    std::vector<float> pulse(pulseLength);
    for (size_t i = 0; i < pulseLength; ++i) {
        pulse[i] = static_cast<float>(std::sin(SYNTH_PI * (static_cast<double>(i) + 0.5) / static_cast<double>(pulseLength)));
    }
    // Scale the pulse so the fundamental comes out at unit level whatever the mallet; the
    // upper modes keep what the mallet's spectrum gives them.
    double re = 0.0;
    double im = 0.0;
    const double w0 = SYNTH_TWO_PI * hz / SYNTH_SAMPLE_RATE;
    for (size_t i = 0; i < pulseLength; ++i) {
        re += pulse[i] * std::cos(w0 * static_cast<double>(i));
        im -= pulse[i] * std::sin(w0 * static_cast<double>(i));
    }
    const double atFundamental = std::max(std::sqrt(re * re + im * im), 1e-9);
    for (float& p : pulse) p = static_cast<float>(p / atFundamental);

    std::vector<ModeResonator> resonators;
    std::vector<float> gains;
    for (const ModeSpec& mode : tone.modes) {
        const double modeHz = hz * mode.ratio;
        if (modeHz > 11000.0) continue;
        resonators.emplace_back(modeHz, std::max(0.01, ring * mode.decayScale));
        gains.push_back(static_cast<float>(mode.gain));
    }

    SynthRng rng(note.seed);
    Biquad knockBand = Biquad::Bandpass(tone.knockHz, 1.3);
    const size_t knockFrames = SecondsToFrames(0.008);
    const double knockDecay = SmoothingCoefficient(0.0015);
    double knockEnvelope = 1.0;

    Biquad lowpass = Biquad::Lowpass(tone.lowpassHz, 0.6);
    const size_t holdFrames = SecondsToFrames(note.holdSeconds);
    const double releaseCoef = tone.releaseSeconds > 0.0 ? DecayCoefficient(tone.releaseSeconds) : 1.0;
    double releaseEnvelope = 1.0;

    MonoBuffer out(frames);
    const float level = static_cast<float>((0.3 + 0.7 * note.velocity) * 0.5);
    for (size_t n = 0; n < frames; ++n) {
        const float x = n < pulseLength ? pulse[n] : 0.0f;
        double sum = 0.0;
        for (size_t m = 0; m < resonators.size(); ++m) sum += gains[m] * resonators[m].Process(x);
        if (n < knockFrames) {
            sum += tone.knockAmount * note.velocity * knockEnvelope * knockBand.Process(rng.Bipolar());
            knockEnvelope *= knockDecay;
        }
        if (tone.releaseSeconds > 0.0 && n >= holdFrames) releaseEnvelope *= releaseCoef;
        out[n] = lowpass.Process(static_cast<float>(sum * releaseEnvelope)) * level;
    }
    FadeEdges(out, 0.0005, std::min(0.04, FramesToSeconds(frames) * 0.3));
    return out;
}

} // namespace bramblewick
