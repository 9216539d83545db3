/*
 * Turns chord spans, pattern strings and melodies into timed notes on a ScorePart, with beats
 * counted from the start of the loop. Pads take their notes from VoiceProgression, which picks
 * each voicing by its closeness to the one before, while arpeggios and bass lines place chord
 * tones from a lowest note upwards. The Add functions append to what the part already holds, so
 * several calls can build up one player. LeaveBreathAtEnd has to run after them, because it trims
 * and drops the notes it finds at that moment. Unknown pattern steps throw std::invalid_argument.
 */
#include "content/sound/music/Arrange.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace bramblewick {

namespace {

// Returns at most `voices` distinct pitch classes, sorted. C9 is {0, 4, 7, 10, 14}: four voices
// drop the 7 and give {0, 2, 4, 10}, three voices drop the root as well and give {2, 4, 10}.
std::vector<int> ChordPitchClasses(const Chord& chord, size_t voices) {
    std::vector<int> intervals = chord.intervals;
    // Too many notes for the voices: the fifth goes first, then the root.
    if (intervals.size() > voices) {
        const auto fifth = std::find(intervals.begin(), intervals.end(), 7);
        if (fifth != intervals.end()) intervals.erase(fifth);
    }
    // Relies on Chord::intervals being ascending from the root, so that the first entry is the
    // root.
    if (intervals.size() > voices) intervals.erase(intervals.begin());
    while (intervals.size() > voices) intervals.pop_back();
    std::vector<int> classes;
    for (const int interval : intervals) classes.push_back((chord.root + interval) % 12);
    // In pitch-class order, every rotation stacks into a close voicing.
    std::sort(classes.begin(), classes.end());
    // std::unique removes only neighbours that are equal, so it depends on the sort above.
    classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
    return classes;
}

// Total semitones moved, pairing voices from the lowest up. {60, 64, 67} to {60, 65, 69} costs 0 +
// 1 + 2 = 3; when the sizes differ, the extra upper voices cost nothing.
int Distance(const std::vector<int>& a, const std::vector<int>& b) {
    int total = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) total += std::abs(a[i] - b[i]);
    return total;
}

// The words are views into `text`, so the caller's string has to outlive them.
std::vector<std::string_view> Words(std::string_view text) {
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

// Goes down to the C at or below `low`, adds the pitch class and climbs an octave if that lands
// too low: class 4 from 55 gives 48 + 4 = 52, then 64. For a class of 0 to 11 the result lies
// within `low` to `low` + 11. The double modulo keeps the step down correct for a negative `low`.
int LowestAtOrAbove(int pitchClass, int low) {
    int note = low - ((low % 12) + 12) % 12 + pitchClass;
    while (note < low) note += 12;
    return note;
}

} // namespace

// Greedy, one chord at a time, with one voicing per span in the same order; AddPadChords relies on
// the matching indexes. For C then F with three voices from 55 to 76, C settles on 60 64 67, whose
// middle note is nearest the centre 65. F then has 60 65 69 (distance 3), 65 69 72 (15) and 57 60
// 65 (9), and takes the first.
std::vector<std::vector<int>> VoiceProgression(const std::vector<ChordSpan>& spans, int low, int high, size_t voices) {
    std::vector<std::vector<int>> result;
    std::vector<int> previous;
    for (const ChordSpan& span : spans) {
        const std::vector<int> classes = ChordPitchClasses(span.chord, voices);
        std::vector<int> best;
        int bestScore = 1 << 30;
        for (size_t rotation = 0; rotation < classes.size(); ++rotation) {
            for (int base = low; base < low + 12; ++base) {
                // The twelve values of `base` hold each pitch class once, so every rotation yields
                // exactly one candidate.
                if (((base % 12) + 12) % 12 != classes[rotation]) continue;
                std::vector<int> voicing{base};
                for (size_t k = 1; k < classes.size(); ++k) {
                    // Searching from one above the last note keeps the voicing strictly rising.
                    voicing.push_back(LowestAtOrAbove(classes[(rotation + k) % classes.size()], voicing.back() + 1));
                }
                const int centre = (low + high) / 2;
                // Reaching above the range is allowed but costly, so a wide chord still finds a place.
                const int over = std::max(0, voicing.back() - high);
                // With no previous voicing there is nothing to move from, so the middle note's
                // distance to the centre decides. Each semitone above `high` weighs as much as
                // eight semitones of movement.
                const int score = (previous.empty() ? std::abs(voicing[voicing.size() / 2] - centre)
                                                    : Distance(voicing, previous)) + 8 * over;
                // On a tie the earlier rotation stays, which keeps the result repeatable.
                if (score < bestScore) {
                    bestScore = score;
                    best = voicing;
                }
            }
        }
        result.push_back(best);
        previous = best;
    }
    return result;
}

void AddPadChords(ScorePart& part, const std::vector<ChordSpan>& spans, int low, int high, size_t voices,
                  double velocity) {
    const std::vector<std::vector<int>> voicings = VoiceProgression(spans, low, high, voices);
    for (size_t i = 0; i < spans.size(); ++i) {
        // This voicing is already sounding, held by the note that the first span of the run wrote.
        // Voicings are compared, not chord names, and a slash bass plays no part in them, so C
        // followed by C/E can be held through.
        if (i > 0 && voicings[i] == voicings[i - 1]) continue;
        double end = spans[i].beat + spans[i].beats;
        // Two equal spans at beats 0 and 4, four beats each, become notes of 8.05 beats from beat
        // 0.
        for (size_t j = i + 1; j < spans.size() && voicings[j] == voicings[i]; ++j) end = spans[j].beat + spans[j].beats;
        for (const int note : voicings[i]) {
            // A hair of overlap so one chord hands over to the next without a gap.
            part.notes.push_back({spans[i].beat, end - spans[i].beat + 0.05, static_cast<double>(note), velocity});
        }
    }
}

void AddArpeggio(ScorePart& part, const std::vector<ChordSpan>& spans, std::string_view pattern, double stepBeats,
                 int low, double velocity, double ringSteps) {
    const std::vector<std::string_view> steps = Words(pattern);
    if (steps.empty()) return;
    for (const ChordSpan& span : spans) {
        std::vector<int> ladder;
        std::vector<int> classes;
        for (const int interval : span.chord.intervals) classes.push_back((span.chord.root + interval) % 12);
        for (const int pc : classes) ladder.push_back(LowestAtOrAbove(pc, low));
        std::sort(ladder.begin(), ladder.end());
        const size_t octaveSize = ladder.size();
        // Each pass copies the rung one octave below, including rungs this loop has just added, so
        // the ladder covers four octaves. A triad gets 12 rungs and step 12 throws.
        for (size_t k = 0; k < 3 * octaveSize; ++k) ladder.push_back(ladder[k] + 12);
        const int bass = LowestAtOrAbove(span.chord.bass, low) - 12;

        // Rounding absorbs binary error in steps such as 1/3, where four beats must give 12 steps.
        // `s` restarts with each span, so a long pattern is cut off by a short chord.
        const size_t count = static_cast<size_t>(std::llround(span.beats / stepBeats));
        for (size_t s = 0; s < count; ++s) {
            const std::string_view token = steps[s % steps.size()];
            if (token == "-") continue;
            int note = 0;
            if (token == "b") {
                note = bass;
            } else {
                const size_t index = static_cast<size_t>(std::stoul(std::string(token)));
                if (index >= ladder.size()) throw std::invalid_argument("arpeggio step beyond the chord ladder");
                note = ladder[index];
            }
            const double beat = span.beat + static_cast<double>(s) * stepBeats;
            const bool onBeat = std::fabs(beat - std::round(beat)) < 1e-6;
            // Strings are damped as the chord changes, so one chord's notes do not smear into the next.
            const double ring = std::min(stepBeats * ringSteps, span.beat + span.beats - beat + 0.25 * stepBeats);
            // With half-beat steps and ringSteps 4, a note would ring 2 beats; on the last beat of
            // its chord it is held to 1 + 0.125 beats. Notes between whole beats are played
            // softer.
            part.notes.push_back({beat, ring, static_cast<double>(note), velocity * (onBeat ? 1.0 : 0.82)});
        }
    }
}

void AddBassLine(ScorePart& part, const std::vector<ChordSpan>& spans, std::string_view pattern, int low,
                 double velocity) {
    struct Step {
        std::string_view degree;
        double beats;
    };
    std::vector<Step> steps;
    for (std::string_view word : Words(pattern)) {
        const size_t colon = word.find(':');
        // A token without a length lasts one beat; unlike in ParseMelody, it does not inherit the
        // length before it.
        steps.push_back({word.substr(0, colon), colon == std::string_view::npos ? 1.0 : std::stod(std::string(word.substr(colon + 1)))});
    }
    if (steps.empty()) return;
    for (const ChordSpan& span : spans) {
        const int root = LowestAtOrAbove(span.chord.root, low);
        const int bass = LowestAtOrAbove(span.chord.bass, low);
        // Takes the chord's second interval, so "3" plays the fourth of a sus4 chord and the
        // second of a sus2.
        const int third = root + (span.chord.intervals.size() > 1 ? span.chord.intervals[1] : 4);
        double beat = span.beat;
        size_t s = 0;
        // The small margin stops rounding error from starting a sliver of a step at the chord's
        // end.
        while (beat < span.beat + span.beats - 1e-6) {
            const Step& step = steps[s++ % steps.size()];
            // The last step is cut where the chord ends: "R:2 5:1 8:1" over 2.5 beats plays R for
            // 2 and 5 for 0.5.
            const double beats = std::min(step.beats, span.beat + span.beats - beat);
            int note = -1;
            if (step.degree == "R") note = bass;
            else if (step.degree == "3") note = third;
            else if (step.degree == "5") note = root + 7;
            else if (step.degree == "8") note = root + 12;
            else if (step.degree != "r") throw std::invalid_argument("unknown bass step " + std::string(step.degree));
            // `s` was already advanced, so 1 means the first step of the span, which gets full
            // velocity. A rest leaves `note` at -1.
            if (note >= 0) part.notes.push_back({beat, beats * 0.92, static_cast<double>(note), velocity * (s == 1 ? 1.0 : 0.85)});
            beat += beats;
        }
    }
}

void AddRhythm(ScorePart& part, std::string_view pattern, double startBeat, int bars, int beatsPerBar,
               double velocity, double midi) {
    std::string steps;
    for (const char c : pattern) {
        if (!std::isspace(static_cast<unsigned char>(c))) steps.push_back(c);
    }
    if (steps.empty()) return;
    // The number of characters sets the grid: in a bar of four beats, 8 steps last half a beat and
    // 16 a quarter. Spaces have to be gone by now, or they would count as steps.
    const double stepBeats = static_cast<double>(beatsPerBar) / static_cast<double>(steps.size());
    for (int bar = 0; bar < bars; ++bar) {
        for (size_t s = 0; s < steps.size(); ++s) {
            double level = 0.0;
            switch (steps[s]) {
            case 'X': level = 1.0; break;
            case 'x': level = 0.75; break;
            case 'o': level = 0.5; break;
            case '.': level = 0.3; break;
            // This continues the loop over the steps, not just the switch, so a rest adds no note.
            case '-': continue;
            default: throw std::invalid_argument("unknown rhythm step " + std::string(1, steps[s]));
            }
            const double beat = startBeat + bar * beatsPerBar + static_cast<double>(s) * stepBeats;
            part.notes.push_back({beat, stepBeats, midi, velocity * level});
        }
    }
}

// The beats go in unchanged, since ParseMelody has already counted them from its start beat.
void AddMelody(ScorePart& part, const Melody& melody) {
    part.notes.insert(part.notes.end(), melody.notes.begin(), melody.notes.end());
}

void LeaveBreathAtEnd(Song& song, double beats) {
    for (ScorePart& part : song.parts) {
        double end = song.TotalBeats() - beats;
        // The release is in seconds and is converted to beats. In a 64-beat loop at 90 bpm with a
        // one-beat breath, most players stop at 63, and a pad with a one-second release stops at
        // 61.5.
        if (part.instrument == ScoreInstrument::Pad) end -= part.pad.releaseSeconds / song.BeatSeconds();
        std::vector<ScoreNote> kept;
        for (ScoreNote note : part.notes) {
            // A note that starts past the loop is an arranging mistake and throws. One that merely
            // rings past it, like the last pad chord with its overlap, is shortened below.
            if (note.beat >= song.TotalBeats()) {
                throw std::invalid_argument(song.clipName + ": " + part.name + " plays past the end of the loop");
            }
            // A note starting inside the breath has to be dropped, since shortening it would leave
            // a zero or negative length.
            if (note.beat >= end) continue;
            note.beats = std::min(note.beats, end - note.beat);
            kept.push_back(note);
        }
        part.notes = std::move(kept);
    }
}

} // namespace bramblewick
