/*
 * Builds a sound effect by rendering instruments one at a time and mixing each result into a
 * single mono buffer through Add. The random parts take their seeds from a hash of the effect's
 * name combined with a running count, so the same name and the same sequence of calls give the
 * same seeds again. Room reworks whatever has been mixed so far, and the caller collects the
 * buffer with Take at the end.
 */
#include "content/sound/sfx/Sketch.h"

#include "content/sound/music/Notation.h"

namespace bramblewick {

namespace {

// FNV-1a over the bytes of the name. The cast to unsigned char keeps the hash the same whether
// char is signed or not. Changing this function reseeds every sketch.
uint64_t NameSeed(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

double PitchHz(std::string_view pitch) { return MidiToHz(ParsePitch(pitch)); }

} // namespace

Sketch::Sketch(std::string_view name) : _seed(NameSeed(name)) {}

NoteSpec Sketch::NextNote(double hz, double velocity, double holdSeconds) {
    NoteSpec played;
    played.frequency = hz;
    played.velocity = velocity;
    played.holdSeconds = holdSeconds;
    // The count moves on with each seeded sound, so adding, removing or reordering calls changes
    // the seeds of those that come after.
    played.seed = SynthHash(_seed, _count++);
    return played;
}

void Sketch::Add(const MonoBuffer& sound, double atSeconds, double gain) {
    MixInto(_mix, sound, SecondsToFrames(atSeconds), static_cast<float>(gain));
}

void Sketch::Pluck(std::string_view pitch, double atSeconds, double velocity, double gain, double holdSeconds,
                   const PluckTone& tone) {
    Add(RenderPluck(NextNote(PitchHz(pitch), velocity, holdSeconds), tone), atSeconds, gain);
}

void Sketch::Modal(std::string_view pitch, double atSeconds, double velocity, double gain, const ModalTone& tone) {
    ModalHz(PitchHz(pitch), atSeconds, velocity, gain, tone);
}

void Sketch::ModalHz(double hz, double atSeconds, double velocity, double gain, const ModalTone& tone) {
    Add(RenderModal(NextNote(hz, velocity, 0.2), tone), atSeconds, gain);
}

void Sketch::Flute(std::string_view pitch, double atSeconds, double velocity, double holdSeconds, double gain,
                   const FluteTone& tone) {
    Add(RenderFlute(NextNote(PitchHz(pitch), velocity, holdSeconds), tone), atSeconds, gain);
}

void Sketch::Pad(std::string_view pitch, double atSeconds, double holdSeconds, double gain, const PadTone& tone) {
    const StereoBuffer pad = RenderPad(NextNote(PitchHz(pitch), 0.7, holdSeconds), tone);
    MonoBuffer mono(pad.Frames());
    // Averaging rather than summing the two channels keeps the mono peak no higher than the louder
    // side.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (pad.left[i] + pad.right[i]);
    Add(mono, atSeconds, gain);
}

void Sketch::Sweep(const NoiseSweep& sweep, double atSeconds, double gain) {
    Add(RenderNoiseSweep(sweep, SynthHash(_seed, _count++)), atSeconds, gain);
}

// A glide takes no seed, so adding one leaves the later sounds as they were.
void Sketch::GlideAt(const Glide& glide, double atSeconds, double gain) { Add(RenderGlide(glide), atSeconds, gain); }

void Sketch::Kick(double atSeconds, double velocity, double gain) {
    Add(RenderSoftKick(velocity, SynthHash(_seed, _count++)), atSeconds, gain);
}

void Sketch::FrameDrum(double atSeconds, double velocity, double gain) {
    Add(RenderFrameDrum(velocity, SynthHash(_seed, _count++)), atSeconds, gain);
}

void Sketch::Strum(std::initializer_list<std::string_view> pitches, double atSeconds, double spreadSeconds,
                   double velocity, double gain, double holdSeconds, const PluckTone& tone) {
    double at = atSeconds;
    for (const std::string_view pitch : pitches) {
        // Each later note is held for less time, so the chord is released together: with a hold of
        // 0.4 and a spread of 0.02 the notes hold 0.4, 0.38 and 0.36 seconds. The hold must
        // outlast the whole spread, or the last notes get a negative one.
        Pluck(pitch, at, velocity, gain, holdSeconds - (at - atSeconds), tone);
        at += spreadSeconds;
    }
}

void Sketch::Room(float wet, double decaySeconds, double tailSeconds) {
    ReverbSettings room;
    room.decaySeconds = decaySeconds;
    room.predelaySeconds = 0.008;
    room.size = 0.6;
    room.lowCutHz = 250.0;
    room.dampingHz = 4500.0;
    // Sounds added after this call stay dry, and a second call puts the first room inside another.
    _mix = AddRoom(_mix, room, wet, tailSeconds);
}

} // namespace bramblewick
