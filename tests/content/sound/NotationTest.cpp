/*
 * Checks the parsers that turn written music into numbers: pitches, chord symbols, chord
 * progressions and melodies. Each test compares parsed text with values worked out by hand, then
 * feeds in malformed text that has to throw invalid_argument. Times are counted in beats from a
 * start beat given by the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/sound/music/Notation.h"

namespace bramblewick {
namespace {

// The octave number belongs to the letter and the accidental is applied afterwards, so Cb4 is 59,
// just below C4, and B#3 is 60, the same key as C4.
TEST(Notation, PitchNamesFollowScientificPitch) {
    const struct {
        const char* name;
        int midi;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"Cb4", 59}, {"B#3", 60}, {"E2", 40}, {"G6", 91}};
    for (const auto& c : cases) EXPECT_EQ(ParsePitch(c.name), c.midi) << c.name;
    for (const char* bad : {"H4", "C", "Cx4", "4C", ""}) EXPECT_THROW(ParsePitch(bad), std::invalid_argument) << bad;
}

// Root and bass are semitones above C from 0 to 11, while intervals count from the root. A slash
// changes the bass alone: A7/C# keeps root 9 and gets bass 1. An added ninth is 14, an octave
// above the second.
TEST(Notation, ChordSymbolsGiveRootBassAndIntervals) {
    const struct {
        const char* symbol;
        int root;
        int bass;
        std::vector<int> intervals;
    } cases[] = {
        {"C", 0, 0, {0, 4, 7}},           {"C/E", 0, 4, {0, 4, 7}},         {"Dm7", 2, 2, {0, 3, 7, 10}},
        {"Bbmaj7", 10, 10, {0, 4, 7, 11}}, {"F#m", 6, 6, {0, 3, 7}},         {"D7sus4", 2, 2, {0, 5, 7, 10}},
        {"A7/C#", 9, 1, {0, 4, 7, 10}},   {"Bbadd9", 10, 10, {0, 4, 7, 14}},
    };
    for (const auto& c : cases) {
        const Chord chord = ParseChord(c.symbol);
        EXPECT_EQ(chord.root, c.root) << c.symbol;
        EXPECT_EQ(chord.bass, c.bass) << c.symbol;
        EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
    }
    EXPECT_THROW(ParseChord("Cblah"), std::invalid_argument);
    EXPECT_THROW(ParseChord("C/X"), std::invalid_argument);
}

TEST(Notation, ProgressionsShareEachBarAmongItsChords) {
    // Bars have 4 beats and the first starts at beat 8. Chords without a length share what is left
    // of their bar: Dm7 and Gm7 get 2 each, % gets 1 after Bb:3, and C gets 3 after Csus4:1.
    const std::vector<ChordSpan> spans = ParseProgression("F | C/E | Dm7 Gm7 | Bb:3 % | Csus4:1 C", 4, 8.0);
    const std::vector<double> beats = {8, 12, 16, 18, 20, 23, 24, 25};
    const std::vector<double> lengths = {4, 4, 2, 2, 3, 1, 1, 3};
    ASSERT_EQ(spans.size(), beats.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_DOUBLE_EQ(spans[i].beat, beats[i]) << i;
        EXPECT_DOUBLE_EQ(spans[i].beats, lengths[i]) << i;
    }
    EXPECT_EQ(spans[5].chord.root, 10) << "% repeats the chord before";
    // The single chord fills 3 of the bar's 4 beats, and the next case has no earlier chord for %
    // to repeat.
    EXPECT_THROW(ParseProgression("F:3", 4, 0.0), std::invalid_argument);
    EXPECT_THROW(ParseProgression("% | F", 4, 0.0), std::invalid_argument);
}

TEST(Notation, MelodiesKeepLengthsRestsAccentsAndBarLines) {
    // The melody starts at beat 4. The rest moves time on without adding a note, and E5+G5 gives
    // two notes at beat 8, which makes six in all. The second bar adds up as 0.5 + 0.5 + 3 = 4
    // beats.
    const Melody melody = ParseMelody("C5:1 D5 r:2 | E5+G5:.5 A5!:1/2 B4?:3", 4.0, 0.6, 4, 1.0);
    ASSERT_EQ(melody.notes.size(), 6u);
    const std::vector<double> beats = {4, 5, 8, 8, 8.5, 9};
    const std::vector<double> pitches = {72, 74, 76, 79, 81, 71};
    for (size_t i = 0; i < melody.notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(melody.notes[i].beat, beats[i]) << i;
        EXPECT_DOUBLE_EQ(melody.notes[i].midi, pitches[i]) << i;
    }
    EXPECT_DOUBLE_EQ(melody.notes[1].beats, 1.0) << "a token without a length keeps the one before";
    // The base velocity is 0.6; the ! on A5 raises it and the ? on B4 lowers it.
    EXPECT_GT(melody.notes[4].velocity, 0.6);
    EXPECT_LT(melody.notes[5].velocity, 0.6);
    EXPECT_DOUBLE_EQ(melody.endBeat, 12.0);
    EXPECT_THROW(ParseMelody("C5:3 | D5:1", 0.0, 0.6, 4), std::invalid_argument) << "bar line inside a bar";
    EXPECT_THROW(ParseMelody("C5:0", 0.0, 0.6), std::invalid_argument);
}

} // namespace
} // namespace bramblewick
