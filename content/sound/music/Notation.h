#pragma once
#include <string_view>
#include <vector>

#include "content/sound/music/Score.h"

namespace bramblewick {

// "C4" is 60 (middle C), "F#3", "Bb5". Throws std::invalid_argument on anything else.
int ParsePitch(std::string_view text);

// A line of tunes written the way we hum them: "E5:1 D5:.5 C5 r:2 G4!:1/3 C5+E5:2 | ...".
// Each token is a pitch (or "r" for a rest, or pitches joined by '+' to sound together), an
// optional '!' (accent) or '?' (softer), and an optional length in beats (a decimal or a
// fraction); a token without a length keeps the previous one. '|' is a bar line: with
// `beatsPerBar` given, a bar line that does not fall on a bar throws std::invalid_argument.
struct Melody {
    std::vector<ScoreNote> notes;
    double endBeat = 0.0;
};
Melody ParseMelody(std::string_view line, double startBeat, double velocity, int beatsPerBar = 0,
                   double legato = 0.95);

struct Chord {
    int root = 0;                 // pitch class
    int bass = 0;                 // pitch class sounding lowest (the slash note, or the root)
    std::vector<int> intervals;   // from the root, ascending
};
// "F", "C/E", "Dm7", "Bbmaj7", "Gsus4", "Am9", "E7sus4"...
Chord ParseChord(std::string_view symbol);

struct ChordSpan {
    double beat = 0.0;
    double beats = 4.0;
    Chord chord;
};
// One bar per '|'; chords in one bar share it evenly unless a token says "Dm7:3"; "%" repeats
// the previous chord.
std::vector<ChordSpan> ParseProgression(std::string_view text, int beatsPerBar, double startBeat);

} // namespace bramblewick
