#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "content/sound/synth/Instruments.h"
#include "content/sound/synth/Reverb.h"

namespace bramblewick {

// A small mono canvas an effect is put together on: instruments are placed at times in
// seconds, each note with its own seed drawn from the effect's name.
class Sketch {
public:
    explicit Sketch(std::string_view name);

    void Add(const MonoBuffer& sound, double atSeconds, double gain);
    void Pluck(std::string_view pitch, double atSeconds, double velocity, double gain, double holdSeconds = 0.4,
               const PluckTone& tone = PluckTone{});
    void Modal(std::string_view pitch, double atSeconds, double velocity, double gain, const ModalTone& tone);
    void ModalHz(double hz, double atSeconds, double velocity, double gain, const ModalTone& tone);
    void Flute(std::string_view pitch, double atSeconds, double velocity, double holdSeconds, double gain,
               const FluteTone& tone = FluteTone{});
    void Pad(std::string_view pitch, double atSeconds, double holdSeconds, double gain, const PadTone& tone = PadTone{});
    void Sweep(const NoiseSweep& sweep, double atSeconds, double gain);
    void GlideAt(const Glide& glide, double atSeconds, double gain);
    void Kick(double atSeconds, double velocity, double gain);
    void FrameDrum(double atSeconds, double velocity, double gain);
    // A strummed chord: the notes one after another, `spreadSeconds` apart.
    void Strum(std::initializer_list<std::string_view> pitches, double atSeconds, double spreadSeconds,
               double velocity, double gain, double holdSeconds, const PluckTone& tone = PluckTone{});
    // Puts the whole canvas in a small wooden room.
    void Room(float wet, double decaySeconds, double tailSeconds);

    MonoBuffer Take() { return std::move(_mix); }

private:
    NoteSpec NextNote(double hz, double velocity, double holdSeconds);

    MonoBuffer _mix;
    uint64_t _seed;
    uint64_t _count = 0;
};

} // namespace bramblewick
