#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/sound/synth/Instruments.h"
#include "content/sound/synth/Reverb.h"

namespace bramblewick {

enum class ScoreInstrument { Pluck, Modal, Flute, Pad, SoftKick, Shaker, Brush, FrameDrum };

struct ScoreNote {
    double beat = 0.0;   // from the start of the loop
    double beats = 1.0;  // how long it is held
    double midi = 60.0;
    double velocity = 0.7;
};

// One player of the band: an instrument, its tone, its place in the mix and what it plays.
struct ScorePart {
    std::string name;
    ScoreInstrument instrument = ScoreInstrument::Pluck;
    PluckTone pluck;
    ModalTone modal;
    FluteTone flute;
    PadTone pad;
    float gain = 1.0f;
    float pan = 0.0f;
    float reverbSend = 0.2f;
    double humanizeSeconds = 0.006;
    double humanizeVelocity = 0.08;
    std::vector<ScoreNote> notes;
};

// A piece that loops: everything wraps at `bars` bars.
struct Song {
    std::string clipName;
    double bpm = 90.0;
    int beatsPerBar = 4;
    int bars = 16;
    double swing = 0.0;         // how late, in beats, the off-beat eighths fall
    ReverbSettings reverb;
    float reverbReturn = 1.0f;
    double loudnessDb = -19.0;  // RMS the mix is brought to before the master dynamics
    uint64_t seed = 1;
    std::vector<ScorePart> parts;

    double BeatSeconds() const { return 60.0 / bpm; }
    double TotalBeats() const { return static_cast<double>(bars * beatsPerBar); }
    size_t LoopFrames() const { return SecondsToFrames(TotalBeats() * BeatSeconds()); }
};

} // namespace bramblewick
