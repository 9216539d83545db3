/*
 * Describes a 44-bar waltz in 3/4 as four chord sections and nine parts. The accompaniment is
 * split over three players: the bass has beat one and two marimbas, panned apart, share beats two
 * and three. Flute and kalimba carry written melodies, while harp and pad colour single sections.
 * The section lengths 4, 16, 16 and 8 must add up to the bar count, since chords and melodies are
 * placed by bar number and the loop is cut from the total.
 */
#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/Tracks.h"

namespace bramblewick {

// B-flat major waltz, 138 bpm, 44 bars: intro (4), the tune twice (16), a G-minor turn (16),
// the tune once more, home (8). Bass on one, marimba on two and three.
Song ComposeThistledownWaltz() {
    Song song;
    song.clipName = "thistledown_waltz";
    song.bpm = 138.0;
    // An odd bar has no middle accent in MetricAccent, so of the three beats only the first is
    // lifted, by 1.08.
    song.beatsPerBar = 3;
    song.bars = 44;
    song.swing = 0.0;
    song.seed = 0x7415713D0ull;
    song.reverb.decaySeconds = 2.2;
    song.reverb.dampingHz = 4800.0;
    song.loudnessDb = -19.5;
    // With three beats to the bar, bar(21) is 60 and bar(37) is 108; the loop ends at beat 132.
    auto bar = [&](int n) { return static_cast<double>((n - 1) * song.beatsPerBar); };

    const auto intro = ParseProgression("Bb | Eb | Bb | F7", 3, bar(1));
    const auto tune = ParseProgression("Bb | Bb | Eb | Eb | Cm7 | F7 | Bb | F7 | Bb | Bb | Eb | Eb | Cm7 | F7 | Bb | Bb",
                                       3, bar(5));
    const auto turn = ParseProgression("Gm | Gm | Cm | Cm | F7 | F7 | Bb | Bb | Eb | Eb | Bb/D | Gm | Cm7 | F7 | Bb | F7",
                                       3, bar(21));
    const auto home = ParseProgression("Bb | Bb | Eb | Eb | Cm7 | F7 | Bb | Bb", 3, bar(37));
    std::vector<ChordSpan> all;
    for (const auto* section : {&intro, &tune, &turn, &home}) all.insert(all.end(), section->begin(), section->end());

    // Six bars with a closing bar line. The first use adds ten more bars to fill the 16 of the
    // tune, the last adds two to fill the 8 of the way home.
    const char* opening = "D5:2 F5:1 | Bb5:3 | G5:2 F5:1 | Eb5:3 | Eb5:2 D5:1 | C5:2 A4:1 | ";

    ScorePart flute = Flute("flute");
    flute.pan = 0.1f;
    flute.flute.vibratoHz = 5.4;
    AddMelody(flute, ParseMelody(std::string(opening) + "Bb4:2 D5:1 | C5:3 | "
                                 "D5:2 F5:1 | Bb5:2 A5:1 | G5:2 Bb5:1 | G5:2 Eb5:1 | G5:2 F5:1 | Eb5:2 C5:1 | D5:3 | Bb4:3",
                                 bar(5), 0.7, song.beatsPerBar));
    AddMelody(flute, ParseMelody("Bb5:2 A5:1 | G5:3 | G5:2 F5:1 | Eb5:3 | F5:2 Eb5:1 | C5:2 A4:1 | Bb4:2 C5:1 | D5:3 | "
                                 "G5:2 Bb5:1 | Eb6:2 D6:1 | D6:2 Bb5:1 | G5:3 | Eb5:2 G5:1 | F5:2 A5:1 | Bb5:3 | A5:3",
                                 bar(21), 0.72, song.beatsPerBar));
    AddMelody(flute, ParseMelody(std::string(opening) + "D5:3 | Bb4:2 r:1", bar(37), 0.68, song.beatsPerBar));

    // Opens the piece alone with the tune of the intro. Its later answers fall in bars 6, 8 and
    // 12, where the flute holds one note for the whole bar; bars 13 to 20 go without them.
    ScorePart kalimba = Kalimba("kalimba");
    kalimba.gain = 0.85f;
    kalimba.pan = -0.2f;
    AddMelody(kalimba, ParseMelody("F5:1 D5:1 F5:1 | G5:2 Bb5:1 | F5:3 | A4:1 C5:1 Eb5:1", bar(1), 0.6,
                                   song.beatsPerBar));
    // Little answers in the gaps of the tune.
    AddMelody(kalimba, ParseMelody("r:3 | r:1 D6:1 F6:1 | r:3 | r:1 G5:1 Bb5:1 | r:3 | r:3 | r:3 | r:1 A5:1 C6:1",
                                   bar(5), 0.45, song.beatsPerBar));

    ScorePart bass = PluckedBass("bass");
    bass.gain = 0.95f;
    AddBassLine(bass, all, "R:1 r:2", 38, 0.75);

    // Oom-pah-pah: the third and the fifth of each chord on beats two and three.
    ScorePart lower = Marimba("marimba low");
    lower.gain = 0.55f;
    lower.pan = -0.3f;
    AddArpeggio(lower, all, "- 1 1", 1.0, 55, 0.5, 0.9);
    ScorePart upper = Marimba("marimba high");
    upper.gain = 0.5f;
    upper.pan = 0.3f;
    AddArpeggio(upper, all, "- 2 2", 1.0, 55, 0.48, 0.9);

    ScorePart harp = Harp("harp");
    harp.gain = 0.5f;
    harp.pan = -0.1f;
    // Six half-beat steps fill the 3-beat bar. Only the intro and the G-minor turn get this run,
    // so it marks them off from the tune.
    AddArpeggio(harp, intro, "0 1 2 3 4 5", 0.5, 50, 0.5, 3.0);
    AddArpeggio(harp, turn, "0 1 2 3 4 5", 0.5, 50, 0.45, 3.0);

    ScorePart pad = WarmPad("pad");
    pad.gain = 0.45f;
    AddPadChords(pad, turn, 55, 70, 3, 0.45);

    ScorePart kick = Kick("kick");
    kick.gain = 0.4f;
    // 39 bars from bar 5 end at bar 43, one short of the shaker's 40, so the last bar has no kick
    // before the loop starts over.
    AddRhythm(kick, "X--", bar(5), 39, 3, 0.7);
    ScorePart shaker = Shaker("shaker");
    shaker.gain = 0.25f;
    shaker.pan = 0.35f;
    AddRhythm(shaker, "--o-o-", bar(5), 40, 3, 0.6);

    song.parts = {flute, kalimba, bass, lower, upper, harp, pad, kick, shaker};
    LeaveBreathAtEnd(song, 2.0);
    return song;
}

} // namespace bramblewick
