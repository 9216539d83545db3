#pragma once
#include <string_view>
#include <vector>

#include "content/sound/music/Notation.h"
#include "content/sound/music/Score.h"

namespace bramblewick {

// Close voicings between `low` and `high`, each chord moving as little as it can from the one
// before, so pads and comping glide instead of jumping.
std::vector<std::vector<int>> VoiceProgression(const std::vector<ChordSpan>& spans, int low, int high, size_t voices);

// Sustained chords; a chord that repeats is held on rather than struck again.
void AddPadChords(ScorePart& part, const std::vector<ChordSpan>& spans, int low, int high, size_t voices,
                  double velocity);

// Broken chords. `pattern` holds one token per step: a number picks a chord tone counting up
// from the lowest chord tone at or above `low` (0, 1, 2 ... climbing through the octaves), "b"
// plays the bass note an octave below, "-" rests. The pattern restarts with every chord.
// `ringSteps`: how many steps each note is held, though never much past its chord.
void AddArpeggio(ScorePart& part, const std::vector<ChordSpan>& spans, std::string_view pattern, double stepBeats,
                 int low, double velocity, double ringSteps);

// A bass line over the chords. Tokens "R:2 5:1 8:1": R the chord's bass note (the slash note
// when there is one) in the octave from `low`, 3 and 5 its third and fifth above the root, 8 the
// root an octave up, "r" a rest; the pattern repeats to fill each chord.
void AddBassLine(ScorePart& part, const std::vector<ChordSpan>& spans, std::string_view pattern, int low,
                 double velocity);

// A percussion bar repeated `bars` times: each character is one step of the bar, "X" accent,
// "x" normal, "o" soft, "." ghost, "-" rest; spaces are ignored.
void AddRhythm(ScorePart& part, std::string_view pattern, double startBeat, int bars, int beatsPerBar,
               double velocity, double midi = 60.0);

void AddMelody(ScorePart& part, const Melody& melody);

// A breath at the end of the loop: every player is silent over the last `beats` (pads let go
// early enough for their release to finish too), so the loop point, and with it the start and
// the end of the file, is nearly silent and a track played from the top does not click in.
void LeaveBreathAtEnd(Song& song, double beats);

} // namespace bramblewick
