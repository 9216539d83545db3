/*
 * Renders one flute note sample by sample as a short stack of harmonics with filtered noise laid
 * over it for the breath and the onset. Pitch, vibrato and envelope are worked out first in each
 * step, then the tone and noise are added, shaped by the envelope and passed through a final
 * lowpass. A single random generator seeded from the note feeds everything, so the order of its
 * draws is part of the sound.
 */
#include <algorithm>
#include <array>

#include "content/sound/synth/Filters.h"
#include "content/sound/synth/Instruments.h"

namespace bramblewick {

MonoBuffer RenderFlute(const NoteSpec& note, const FluteTone& tone) {
    const double hz = std::clamp(note.frequency, 150.0, 2500.0);
    // The hold lasts at least as long as the attack, so the release never begins on a half-risen
    // note.
    const size_t holdFrames = SecondsToFrames(std::max(note.holdSeconds, tone.attackSeconds));
    const size_t frames = holdFrames + SecondsToFrames(tone.releaseSeconds * 1.1 + 0.01);
    SynthRng rng(note.seed);

    // A soft flute is almost a sine; blowing harder brings the upper harmonics in.
    constexpr std::array<double, 6> BASE = {1.0, 0.36, 0.16, 0.075, 0.035, 0.016};
    // Each harmonic is scaled by a further power of spread. With brightness 0.5 and velocity 1,
    // spread is 0.9, so the second harmonic is 0.36 * 0.9 = 0.324 and the third 0.16 * 0.81 =
    // 0.13.
    const double spread = 0.55 + 0.7 * tone.brightness * (0.5 + 0.5 * note.velocity);
    std::array<double, 6> harmonic{};
    size_t harmonicCount = 0;
    for (size_t k = 0; k < BASE.size(); ++k) {
        // High notes get fewer harmonics: at 2500 Hz the third would lie at 7500, so two remain.
        // The clamp on hz guarantees at least one.
        if (hz * static_cast<double>(k + 1) > 7000.0) break;
        harmonic[k] = BASE[k] * std::pow(spread, static_cast<double>(k));
        harmonicCount = k + 1;
    }

    const double vibratoHz = tone.vibratoHz * rng.Range(0.94, 1.06);
    double vibratoPhase = rng.Range(0.0, 1.0);
    const size_t vibratoDelay = SecondsToFrames(tone.vibratoDelaySeconds);
    const size_t vibratoRise = SecondsToFrames(0.35);
    const size_t attackFrames = std::max<size_t>(1, SecondsToFrames(tone.attackSeconds));
    const double scoopCoef = SmoothingCoefficient(0.045);
    // The note starts 28 cents flat and glides up to pitch as this shrinks towards zero.
    double scoopCents = -28.0;
    const double releaseCoef = DecayCoefficient(tone.releaseSeconds);
    double releaseLevel = 1.0;

    Biquad jetLow = Biquad::Bandpass(hz, 6.0);
    Biquad jetHigh = Biquad::Bandpass(hz * 2.0, 6.0);
    Biquad hissHigh = Biquad::Highpass(1800.0, 0.7);
    Biquad hissLow = Biquad::Lowpass(5000.0, 0.7);
    Biquad chiffBand = Biquad::Bandpass(std::min(hz * 2.5, 4000.0), 1.8);
    const double chiffCoef = SmoothingCoefficient(0.018);
    double chiffLevel = 1.0;
    // Breath wavers slowly: very-low-passed noise, a few per cent deep.
    OnePoleLowpass waver(3.0);
    Biquad lowpass = Biquad::Lowpass(tone.lowpassHz, 0.6);

    MonoBuffer out(frames);
    double phase = rng.Range(0.0, SYNTH_TWO_PI);
    // Even a velocity of zero keeps 0.45 of the full level, so soft notes stay audible.
    const double level = 0.32 * (0.45 + 0.55 * note.velocity);
    for (size_t n = 0; n < frames; ++n) {
        double envelope = 1.0;
        if (n < attackFrames) {
            // Half a cosine rises from 0 to 1 with a flat start and end, so neither end of the
            // attack has a corner.
            const double x = static_cast<double>(n) / static_cast<double>(attackFrames);
            envelope = 0.5 - 0.5 * std::cos(SYNTH_PI * x);
        }
        if (n >= holdFrames) {
            releaseLevel *= releaseCoef;
            envelope *= releaseLevel;
        }

        double vibratoDepth = 0.0;
        // The comparison must come before the subtraction, because these are unsigned and would
        // wrap around during the delay.
        if (n > vibratoDelay) {
            vibratoDepth = std::min(1.0, static_cast<double>(n - vibratoDelay) / static_cast<double>(vibratoRise));
        }
        const double vibrato = std::sin(SYNTH_TWO_PI * vibratoPhase);
        vibratoPhase += vibratoHz / SYNTH_SAMPLE_RATE;
        vibratoPhase -= std::floor(vibratoPhase);
        scoopCents *= scoopCoef;
        const double cents = scoopCents + tone.vibratoCents * vibratoDepth * vibrato;
        const double f = hz * std::pow(2.0, cents / 1200.0);
        phase += SYNTH_TWO_PI * f / SYNTH_SAMPLE_RATE;
        // One subtraction is enough, since a step at these pitches is far less than a full turn.
        if (phase > SYNTH_TWO_PI) phase -= SYNTH_TWO_PI;

        const double s1 = std::sin(phase);
        // Builds the harmonics from one sine and one cosine: sin((k+1)p) = 2cos(p)sin(kp) -
        // sin((k-1)p). Starting from 0 and sin(p), each turn of the loop yields the next harmonic
        // without another sine call.
        const double c2 = 2.0 * std::cos(phase);
        double previous = 0.0;
        double current = s1;
        double toneSum = 0.0;
        for (size_t k = 0; k < harmonicCount; ++k) {
            toneSum += harmonic[k] * current;
            const double next = c2 * current - previous;
            previous = current;
            current = next;
        }

        // The jet and the hiss filter the same noise sample, while the chiff and the slow waver
        // each draw their own.
        const float noise = rng.Bipolar();
        const double jet = 1.6 * jetLow.Process(noise) + 0.7 * jetHigh.Process(noise);
        const double hiss = 0.35 * hissLow.Process(hissHigh.Process(noise));
        const double chiff = tone.chiff * chiffLevel * chiffBand.Process(rng.Bipolar());
        chiffLevel *= chiffCoef;
        const double swell = 1.0 + 0.04 * vibratoDepth * vibrato + 0.6 * waver.Process(rng.Bipolar());

        // The swell moves only the tone, not the breath. The chiff fades on its own but also
        // follows the envelope, so it too starts from silence.
        const double sample = envelope * (swell * toneSum + tone.breath * (jet + hiss)) + envelope * 0.6 * chiff;
        out[n] = lowpass.Process(static_cast<float>(sample * level));
    }
    // The release shrinks by a constant factor and does not land exactly on zero, so the edges are
    // faded last, after the lowpass.
    FadeEdges(out, 0.002, 0.02);
    return out;
}

} // namespace bramblewick
