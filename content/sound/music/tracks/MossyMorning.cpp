/*
 * Composes the busy 32-bar board piece in 4/4: one theme passed from harp to flute, a bridge, and
 * a shortened return of the theme. The chords of the four sections are parsed first, because
 * marimba and bass walk through all of them while the pad joins only for the last two. Each part
 * is a local value filled by the Add calls and then copied into the song, so a change made to a
 * part after that copy would not be heard.
 */
#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/Tracks.h"

namespace bramblewick {

// G major, 104 bpm, 32 bars: the theme on harp (8), on flute (8), a bridge (8), the theme with
// everyone (8), settling on G before it starts again.
Song ComposeMossyMorning() {
    Song song;
    song.clipName = "mossy_morning";
    song.bpm = 104.0;
    song.beatsPerBar = 4;
    song.bars = 32;
    song.swing = 0.05;
    song.seed = 0x5EED0F0E55ull;
    song.reverb.decaySeconds = 1.9;
    song.reverb.dampingHz = 5200.0;
    song.loudnessDb = -19.0;
    auto bar = [&](int n) { return static_cast<double>((n - 1) * song.beatsPerBar); };

    const char* themeChords = "G | D/F# | Em7 | Cmaj7 | G/B | C | Am7 | D7sus4 D";
    const auto first = ParseProgression(themeChords, 4, bar(1));
    const auto second = ParseProgression(themeChords, 4, bar(9));
    const auto bridge = ParseProgression("C | D | Bm7 | Em7 | Am7 | D | G/B C | Dsus4 D", 4, bar(17));
    const auto last = ParseProgression("G | D/F# | Em7 | Cmaj7 | Am7 | D | G | G", 4, bar(25));
    std::vector<ChordSpan> all;
    for (const auto* section : {&first, &second, &bridge, &last}) all.insert(all.end(), section->begin(), section->end());

    // Eight bars of four beats, matching the eight chords of themeChords. Harp and flute play it
    // unchanged, at bars 1 and 9.
    const char* theme =
        "D5:1 G5:1 A5:1 B5:1 | A5:2 F#5:1 D5:1 | E5:1.5 F#5:.5 G5:1 B5:1 | B5:3 r:1 | "
        "B5:1 A5:1 G5:1 D5:1 | E5:2 G5:1 E5:1 | C5:1 E5:1 A5:1 G5:1 | A5:2 F#5:2";

    ScorePart harp = Harp("harp melody");
    harp.gain = 0.75f;
    harp.pan = 0.2f;
    harp.pluck.brightness = 0.6;
    AddMelody(harp, ParseMelody(theme, bar(1), 0.7, song.beatsPerBar));

    ScorePart flute = Flute("flute");
    flute.pan = 0.1f;
    AddMelody(flute, ParseMelody(theme, bar(9), 0.72, song.beatsPerBar));
    AddMelody(flute, ParseMelody("E5:1 G5:1 C6:1.5 B5:.5 | A5:2 F#5:1 A5:1 | D6:1.5 B5:.5 A5:1 F#5:1 | G5:3 r:1 | "
                                 "E5:1 A5:1 C6:1 B5:1 | A5:1.5 F#5:.5 D5:2 | B4:1 D5:1 E5:1 G5:1 | G5:2 F#5:2",
                                 bar(17), 0.75, song.beatsPerBar));
    // The theme's first four bars, then its seventh, then a new close on G. That makes seven bars,
    // so the flute ends with bar 31 and leaves bar 32 to the drum.
    AddMelody(flute, ParseMelody("D5:1 G5:1 A5:1 B5:1 | A5:2 F#5:1 D5:1 | E5:1.5 F#5:.5 G5:1 B5:1 | B5:3 r:1 | "
                                 "C5:1 E5:1 A5:1 G5:1 | F#5:2 A5:1 F#5:1 | G5:4",
                                 bar(25), 0.72, song.beatsPerBar));

    ScorePart marimba = Marimba("marimba");
    marimba.gain = 0.8f;
    marimba.pan = -0.3f;
    AddArpeggio(marimba, all, "0 2 1 3 2 4 3 2", 0.5, 62, 0.55, 2.0);

    ScorePart bass = PluckedBass("bass");
    bass.gain = 0.9f;
    AddBassLine(bass, all, "R:1.5 5:.5 8:1 5:1", 40, 0.72);

    ScorePart pad = WarmPad("pad");
    pad.gain = 0.5f;
    AddPadChords(pad, bridge, 55, 71, 3, 0.5);
    AddPadChords(pad, last, 55, 71, 3, 0.45);

    ScorePart shaker = Shaker("shaker");
    shaker.gain = 0.3f;
    shaker.pan = 0.4f;
    AddRhythm(shaker, "oxoxoxox", bar(1), 32, 4, 0.7);
    ScorePart kick = Kick("kick");
    kick.gain = 0.5f;
    // 23 bars from bar 9 stop at bar 31, as the wood block's do, which clears the last bar for the
    // frame drum's roll.
    AddRhythm(kick, "X-------x-----o-", bar(9), 23, 4, 0.8);
    ScorePart block = WoodBlock("wood block");
    block.gain = 0.35f;
    block.pan = -0.35f;
    AddRhythm(block, "--x---x-", bar(9), 23, 4, 0.55, 76.0);
    ScorePart drum = FrameDrum("frame drum");
    drum.gain = 0.45f;
    // A little roll home in the last bar.
    AddRhythm(drum, "X-------o-o-x-x-", bar(32), 1, 4, 0.7);
    // One stroke a bar through the bridge, bars 17 to 24. It comes after the roll in the code but
    // sounds before it; a note's beat decides when it plays, not its place in the list.
    AddRhythm(drum, "X---------------", bar(17), 8, 4, 0.55);

    // The position in this list is the part index that goes into every note's seed, so reordering
    // the players changes their small random shifts.
    song.parts = {harp, flute, marimba, bass, pad, shaker, kick, block, drum};
    LeaveBreathAtEnd(song, 1.5);
    return song;
}

} // namespace bramblewick
