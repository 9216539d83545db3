/*
 * Reads the text notation for tunes and chords and turns it into notes and chord spans measured in
 * beats. ParseMelody cuts a line into tokens and passes each pitch to ParsePitch; ParseProgression
 * cuts its text into bars and passes each symbol to ParseChord. Both routes meet in ParseNoteName,
 * which reads the letter and its accidentals. Nothing is kept between calls, and bad input ends in
 * Fail, which throws std::invalid_argument quoting the offending text.
 */
#include "content/sound/music/Notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

namespace bramblewick {

namespace {

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Unlike SplitWords, this keeps empty parts. "C5+" therefore yields an empty second pitch, which
// ParseNoteName rejects, while ParseProgression skips the blank bars that outer bar lines produce.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Running to `i == text.size()` lets the end of the text close the last part.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    throw std::invalid_argument(std::string(what) + ": \"" + std::string(text) + "\"");
}

double ParseNumber(std::string_view text) {
    double value = 0.0;
    std::string owned(text);
    if (owned.starts_with('.')) owned.insert(owned.begin(), '0');
    const auto [end, error] = std::from_chars(owned.data(), owned.data() + owned.size(), value);
    // The whole text must be used up, so "1.5x" is an error and not 1.5. A minus sign does parse;
    // ParseMelody rejects the resulting length itself.
    if (error != std::errc() || end != owned.data() + owned.size()) Fail("bad number", text);
    return value;
}

// "1.5", ".5", "1/3", "2/3"
double ParseLength(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return ParseNumber(text);
    const double denominator = ParseNumber(text.substr(slash + 1));
    if (denominator == 0.0) Fail("zero length", text);
    return ParseNumber(text.substr(0, slash)) / denominator;
}

// A note name at the front of `text`: its letter's pitch class and the accidentals' shift.
struct NoteName {
    // Letter and shift are kept apart because the two users need different sums: ParsePitch adds
    // them unwrapped, while PitchClass wraps them, turning Cb (0 - 1) into 11.
    int natural = 0;
    int shift = 0;
    size_t used = 0;
    int PitchClass() const { return ((natural + shift) % 12 + 12) % 12; }
};

NoteName ParseNoteName(std::string_view text) {
    static constexpr int NATURAL[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty()) Fail("missing note name", text);
    // Lower-case letters count too. Only the first character is read as a letter, so in "bb" the
    // second b is a flat.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') Fail("bad note name", text);
    NoteName name;
    name.natural = NATURAL[letter - 'A'];
    name.used = 1;
    // Accidentals add up: "F##" has shift 2.
    while (name.used < text.size() && (text[name.used] == '#' || text[name.used] == 'b')) {
        name.shift += text[name.used] == '#' ? 1 : -1;
        ++name.used;
    }
    return name;
}

} // namespace

// "C4" gives 12 * 5 + 0 = 60 and "Cb4" gives 59. The octave is required and nothing may follow it;
// a negative one parses, so "C-1" is 0.
int ParsePitch(std::string_view text) {
    const NoteName name = ParseNoteName(text);
    const std::string_view octaveText = text.substr(name.used);
    int octave = 0;
    const auto [end, error] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
    if (octaveText.empty() || error != std::errc() || end != octaveText.data() + octaveText.size()) {
        Fail("bad octave", text);
    }
    // The accidental belongs to the spelling, not to the octave: Cb4 is B3.
    return 12 * (octave + 1) + name.natural + name.shift;
}

Melody ParseMelody(std::string_view line, double startBeat, double velocity, int beatsPerBar, double legato) {
    Melody melody;
    double beat = startBeat;
    // Declared outside the loop so that a length carries over to later tokens, rests included. The
    // first token gets one beat if it names none.
    double length = 1.0;
    for (std::string_view token : SplitWords(line)) {
        if (token == "|") {
            // Summed fractions such as 1/3 can land a hair below a full bar, where the remainder
            // is nearly `beatsPerBar` and not 0, so both ends are accepted. The divisor 1 merely
            // avoids dividing by zero when no bar length is given.
            const double into = std::fmod(beat - startBeat, static_cast<double>(beatsPerBar > 0 ? beatsPerBar : 1));
            if (beatsPerBar > 0 && std::fabs(into) > 1e-6 && std::fabs(into - beatsPerBar) > 1e-6) {
                Fail("bar line in the middle of a bar", line);
            }
            continue;
        }
        const size_t colon = token.find(':');
        std::string_view head = token.substr(0, colon);
        if (colon != std::string_view::npos) length = ParseLength(token.substr(colon + 1));
        if (length <= 0.0) Fail("non-positive length", token);
        double accent = 1.0;
        while (!head.empty() && (head.back() == '!' || head.back() == '?')) {
            accent *= head.back() == '!' ? 1.25 : 0.7;
            head.remove_suffix(1);
        }
        if (head != "r") {
            for (std::string_view pitch : Split(head, '+')) {
                // `legato` shortens the sound but not the time taken: a one-beat note at 0.95
                // leaves 0.05 beats of silence. An accent on velocity 0.9 would reach 1.125 and is
                // capped at 1.
                melody.notes.push_back({beat, length * legato, static_cast<double>(ParsePitch(pitch)),
                                        std::min(1.0, velocity * accent)});
            }
        }
        beat += length;
    }
    // Trailing rests are included, so the next line can start from here.
    melody.endBeat = beat;
    return melody;
}

// ParseNoteName takes the root with its accidentals, and the rest up to a slash must equal a table
// entry exactly, so the order of the table does not matter. "Bbmaj7" splits into root 10 and
// quality "maj7".
Chord ParseChord(std::string_view symbol) {
    static const std::pair<std::string_view, std::vector<int>> QUALITIES[] = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},           {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},      {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"6", {0, 4, 7, 9}},        {"m6", {0, 3, 7, 9}},
        {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},   {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},        {"6sus2", {0, 2, 7, 9}},
    };
    Chord chord;
    const NoteName rootName = ParseNoteName(symbol);
    chord.root = rootName.PitchClass();
    const std::string_view rest = symbol.substr(rootName.used);
    const size_t slash = rest.find('/');
    const std::string_view quality = rest.substr(0, slash);
    bool known = false;
    for (const auto& [name, intervals] : QUALITIES) {
        if (name == quality) {
            chord.intervals = intervals;
            known = true;
            break;
        }
    }
    if (!known) Fail("unknown chord quality", symbol);
    chord.bass = chord.root;
    if (slash != std::string_view::npos) {
        const std::string_view bass = rest.substr(slash + 1);
        const NoteName bassName = ParseNoteName(bass);
        // Only a bare note name may follow the slash, so "C/E7" is rejected. The bass need not
        // belong to the chord.
        if (bassName.used != bass.size()) Fail("bad bass note", symbol);
        chord.bass = bassName.PitchClass();
    }
    return chord;
}

std::vector<ChordSpan> ParseProgression(std::string_view text, int beatsPerBar, double startBeat) {
    std::vector<ChordSpan> spans;
    double barStart = startBeat;
    for (std::string_view bar : Split(text, '|')) {
        const std::vector<std::string_view> tokens = SplitWords(bar);
        // A blank bar takes no time, as barStart stays where it is; a leading or closing '|' is
        // thus harmless.
        if (tokens.empty()) continue;
        double given = 0.0;
        size_t unsized = 0;
        // The lengths given have to be summed before the rest can be shared out, hence two passes
        // over the tokens.
        for (std::string_view token : tokens) {
            const size_t colon = token.find(':');
            if (colon == std::string_view::npos) {
                ++unsized;
            } else {
                given += ParseLength(token.substr(colon + 1));
            }
        }
        // In a four-beat bar, "Dm7:3 G7" leaves 4 - 3 = 1 beat for G7, and "C F" gives 2 beats to
        // each.
        const double share = unsized > 0 ? (beatsPerBar - given) / static_cast<double>(unsized) : 0.0;
        if (share < 0.0 || (unsized == 0 && given != beatsPerBar)) Fail("bar does not add up", bar);
        double beat = barStart;
        for (std::string_view token : tokens) {
            const size_t colon = token.find(':');
            const std::string_view name = token.substr(0, colon);
            const double beats = colon == std::string_view::npos ? share : ParseLength(token.substr(colon + 1));
            ChordSpan span;
            span.beat = beat;
            span.beats = beats;
            if (name == "%") {
                if (spans.empty()) Fail("nothing to repeat", bar);
                // The last span may lie in an earlier bar. Only its chord is taken; the length
                // comes from this token, so "%:2" works.
                span.chord = spans.back().chord;
            } else {
                span.chord = ParseChord(name);
            }
            spans.push_back(span);
            beat += beats;
        }
        // Steps by a whole bar instead of continuing from `beat`, so rounding in the shares does
        // not build up over the bars.
        barStart += beatsPerBar;
    }
    return spans;
}

} // namespace bramblewick
