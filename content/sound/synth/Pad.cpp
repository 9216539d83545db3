/*
 * Renders one pad note, hold and release together, in a single pass. Two saws per side are mixed
 * and filtered, a sine shared by both sides is added, and the pair is then scaled in width and
 * shaped by one envelope. Cutoff and outer detune are refreshed in blocks, while the oscillators,
 * filters and envelope move on with each frame. Start phases and drift rate come from the note's
 * seed, so the order of those draws is part of the sound.
 */
#include <algorithm>

#include "content/sound/synth/Filters.h"
#include "content/sound/synth/Instruments.h"
#include "content/sound/synth/Oscillators.h"

namespace bramblewick {

StereoBuffer RenderPad(const NoteSpec& note, const PadTone& tone) {
    const double hz = std::clamp(note.frequency, 40.0, 2000.0);
    const size_t holdFrames = SecondsToFrames(std::max(note.holdSeconds, 0.05));
    const size_t frames = holdFrames + SecondsToFrames(tone.releaseSeconds * 1.05);
    SynthRng rng(note.seed);

    PolyBlepSaw leftA(rng.Uniform01());
    PolyBlepSaw leftB(rng.Uniform01());
    PolyBlepSaw rightA(rng.Uniform01());
    PolyBlepSaw rightB(rng.Uniform01());
    SineOscillator sub(rng.Uniform01());
    SineOscillator drift(rng.Uniform01());
    const double driftHz = rng.Range(0.18, 0.32);

    AdsrEnvelope envelope(tone.attackSeconds, tone.attackSeconds * 3.0, 0.82, tone.releaseSeconds);
    StateVariableFilter filterLeft;
    StateVariableFilter filterRight;
    // Low notes get a darker filter so the pad never turns buzzy.
    const double baseCutoff = std::clamp(hz * 2.6, 320.0, tone.cutoffHz);
    const size_t attackFrames = std::max<size_t>(1, SecondsToFrames(tone.attackSeconds));

    // The inner saws use 0.3 of the detune, 2.1 cents at the default 7. Left pairs the low outer
    // saw with the raised inner one and right does the reverse, so the chord of four stays centred
    // on hz.
    const double nearUp = std::pow(2.0, 0.3 * tone.detuneCents / 1200.0);
    const double nearDown = 1.0 / nearUp;
    double up = 1.0;
    double down = 1.0;

    StereoBuffer out(frames);
    const double level = 0.11 * (0.5 + 0.5 * note.velocity);
    for (size_t n = 0; n < frames; ++n) {
        // This comes before Next, so the release already acts on frame holdFrames.
        if (n == holdFrames) envelope.NoteOff();
        // Frame 0 is included, so the filters have their parameters before the first sample. The
        // drift sine is stepped once per block and therefore at 32 times its rate.
        if (n % 32 == 0) {
            const double opening = std::min(1.0, static_cast<double>(n) / static_cast<double>(attackFrames));
            // With an opening of 1.4 the cutoff starts at about 0.71 of baseCutoff and arrives
            // there as the attack ends.
            const double cutoff = baseCutoff * (1.0 / tone.cutoffOpening + (1.0 - 1.0 / tone.cutoffOpening) * opening);
            filterLeft.SetParams(cutoff, 0.62);
            filterRight.SetParams(cutoff, 0.62);
            // The detune breathes slowly, like a small ensemble drifting in and out of tune.
            const double wobble = 2.0 * drift.Next(driftHz * 32.0);
            // At 7 cents the wobble moves the outer detune between 5 and 9 cents.
            up = std::pow(2.0, (tone.detuneCents + wobble) / 1200.0);
            down = 1.0 / up;
        }

        const float body = static_cast<float>(tone.sub * sub.Next(hz));
        const float left = 0.5f * (leftA.Next(hz * down) + leftB.Next(hz * nearUp));
        const float right = 0.5f * (rightA.Next(hz * up) + rightB.Next(hz * nearDown));
        const float env = envelope.Next();
        const double l = filterLeft.Process(left).low + body;
        const double r = filterRight.Process(right).low + body;
        const double mid = 0.5 * (l + r);
        // A width of 0 gives mono and 1 leaves the sides as they are. The sub is equal on both
        // sides and cancels here, so it stays in the middle.
        const double side = 0.5 * (l - r) * tone.width;
        out.left[n] = static_cast<float>((mid + side) * env * level);
        out.right[n] = static_cast<float>((mid - side) * env * level);
    }
    FadeEdges(out.left, 0.002, 0.05);
    FadeEdges(out.right, 0.002, 0.05);
    return out;
}

} // namespace bramblewick
