#pragma once
#include <cstdint>
#include <vector>

#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// One note as the instruments see it.
struct NoteSpec {
    double frequency = 440.0;
    double velocity = 0.8;     // 0..1
    double holdSeconds = 0.5;  // time until the note is let go
    uint64_t seed = 1;
};

// Karplus-Strong string with a fractional-delay tuner, pick position and a small wooden body.
struct PluckTone {
    double decaySeconds = 2.4;     // ring time at 220 Hz; lower strings ring longer
    double brightness = 0.5;       // 0 = thumb on gut, 1 = nail on steel
    double pickPosition = 0.18;    // fraction of the string length
    double releaseSeconds = 0.3;   // how fast a let-go string is damped
    double bodyAmount = 0.6;       // wooden body resonance
    double lowpassHz = 5200.0;
    double maxSeconds = 4.0;
};
MonoBuffer RenderPluck(const NoteSpec& note, const PluckTone& tone);

// A struck bar or block: a handful of decaying modes hit by a soft mallet.
struct ModeSpec {
    double ratio;       // to the fundamental
    double gain;
    double decayScale;  // of the fundamental's decay
};

struct ModalTone {
    std::vector<ModeSpec> modes;
    double decaySeconds = 1.4;          // fundamental's decay at 440 Hz
    double decayPitchExponent = 0.6;    // lower bars ring longer
    double malletSeconds = 0.0025;      // contact time: longer is softer
    double knockAmount = 0.1;           // woody contact noise
    double knockHz = 1800.0;
    double lowpassHz = 7000.0;
    double maxSeconds = 3.0;
    double releaseSeconds = 0.0;        // 0: rings out; otherwise damped when let go
};
ModalTone MarimbaTone();
ModalTone ChimeTone();
ModalTone WoodBlockTone();
ModalTone KalimbaTone();
MonoBuffer RenderModal(const NoteSpec& note, const ModalTone& tone);

// A breathy flute: a few harmonics with a jet-noise band around each, vibrato and a little chiff.
struct FluteTone {
    double attackSeconds = 0.07;
    double releaseSeconds = 0.14;
    double vibratoCents = 11.0;
    double vibratoHz = 5.1;
    double vibratoDelaySeconds = 0.22;
    double breath = 0.26;       // noise level against the tone
    double brightness = 0.45;   // weight of the upper harmonics
    double chiff = 0.5;         // onset puff
    double lowpassHz = 6000.0;
};
MonoBuffer RenderFlute(const NoteSpec& note, const FluteTone& tone);

// Warm, slow pad: detuned saws through a gently opening lowpass, spread over both sides.
struct PadTone {
    double attackSeconds = 0.9;
    double releaseSeconds = 1.6;
    double cutoffHz = 1300.0;
    double cutoffOpening = 1.4;    // the filter opens by this factor during the attack
    double detuneCents = 7.0;
    double sub = 0.25;             // plain sine at the fundamental, for a rounder body
    double width = 0.8;
};
StereoBuffer RenderPad(const NoteSpec& note, const PadTone& tone);

// Light percussion. Velocity 0..1; every hit draws its own noise from the seed.
MonoBuffer RenderSoftKick(double velocity, uint64_t seed);
MonoBuffer RenderShaker(double velocity, uint64_t seed);
MonoBuffer RenderBrush(double velocity, uint64_t seed);
MonoBuffer RenderFrameDrum(double velocity, uint64_t seed);

// Filtered noise through a moving band, for rustles, whooshes and puffs.
struct NoiseSweep {
    double seconds = 0.3;
    double startHz = 800.0;
    double endHz = 2400.0;
    double q = 1.2;
    double attackSeconds = 0.03;
    double decayShape = 1.0;  // >1 falls away sooner
};
MonoBuffer RenderNoiseSweep(const NoiseSweep& sweep, uint64_t seed);

// A sine whose pitch glides exponentially: bubbles, pops and little peeps.
struct Glide {
    double seconds = 0.12;
    double startHz = 300.0;
    double endHz = 700.0;
    double glideSeconds = 0.05;
    double attackSeconds = 0.002;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double harmonic2 = 0.0;   // a touch of second harmonic for body
};
MonoBuffer RenderGlide(const Glide& glide);

} // namespace bramblewick
