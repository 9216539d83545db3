/*
 * Builds the score of a looping 36-bar piece in 6/8. Song settings come first, then one chord
 * progression per section, then one part per player, and at the end the parts are copied into the
 * song and LeaveBreathAtEnd gets the finished score. Sections are placed by bar number, and the
 * joined chord list feeds the player that runs through the whole piece. No sound is made here:
 * SongRenderer.cpp renders the notes and throws on one that starts outside the loop.
 */
#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/Tracks.h"

namespace bramblewick {

// D major in a lilting 6/8 (a beat here is an eighth), 36 bars: intro (4), the tune on flute (8),
// on marimba (8), a bridge (8), the tune once more, home on D (8).
Song ComposeBerryLane() {
    Song song;
    song.clipName = "berry_lane";
    // With the eighth as the beat, 204 a minute comes to 68 dotted quarters, the slower pulse the
    // listener sways to.
    song.bpm = 204.0;
    song.beatsPerBar = 6;
    song.bars = 36;
    song.seed = 0xBE221A4Eull;
    song.reverb.decaySeconds = 2.0;
    song.reverb.dampingHz = 5000.0;
    song.loudnessDb = -19.0;
    // Turns a bar number counted from 1 into a beat: bar(5) is (5 - 1) * 6 = 24. The song is
    // captured by reference, so beatsPerBar has to be set before the first call.
    auto bar = [&](int n) { return static_cast<double>((n - 1) * song.beatsPerBar); };

    const char* tuneChords = "D | A/C# | Bm | G | D/F# | G | Em7 | A7";
    const auto intro = ParseProgression("D | G/D | D | A7sus4 A7", 6, bar(1));
    const auto tune = ParseProgression(tuneChords, 6, bar(5));
    const auto tuneAgain = ParseProgression(tuneChords, 6, bar(13));
    const auto bridge = ParseProgression("G | A | F#m | Bm | Em7 | A | D/F# G | Asus4 A", 6, bar(21));
    const auto home = ParseProgression("D | A/C# | Bm | G | D/F# | G | A7 | D", 6, bar(29));
    std::vector<ChordSpan> all;
    for (const auto* section : {&intro, &tune, &tuneAgain, &bridge, &home}) all.insert(all.end(), section->begin(), section->end());

    // Only the first six bars, closed by a bar line, so that each use can append its own two-bar
    // ending and fill an eight-bar section.
    const char* tuneFront = "F#5:2 E5:1 D5:2 A4:1 | E5:2 F#5:1 E5:2 C#5:1 | D5:2 C#5:1 B4:3 | G4:3 B4:2 D5:1 | "
                            "A5:2 F#5:1 D5:2 F#5:1 | B5:3 G5:2 E5:1 | ";

    ScorePart flute = Flute("flute");
    flute.pan = 0.12f;
    flute.flute.vibratoHz = 5.3;
    AddMelody(flute, ParseMelody(std::string(tuneFront) + "G5:2 F#5:1 E5:2 D5:1 | E5:5 r:1", bar(5), 0.72,
                                 song.beatsPerBar));
    AddMelody(flute, ParseMelody("B4:2 D5:1 G5:3 | A5:2 G5:1 E5:3 | F#5:2 E5:1 C#5:3 | D5:2 E5:1 F#5:3 | "
                                 "G5:2 F#5:1 E5:2 D5:1 | C#5:2 D5:1 E5:3 | F#5:3 G5:2 B5:1 | E5:3 C#5:3",
                                 bar(21), 0.74, song.beatsPerBar));
    AddMelody(flute, ParseMelody(std::string(tuneFront) + "E5:2 G5:1 C#5:2 E5:1 | D5:6", bar(29), 0.72, song.beatsPerBar));

    ScorePart marimba = Marimba("marimba");
    marimba.gain = 0.85f;
    marimba.pan = -0.25f;
    AddMelody(marimba, ParseMelody(std::string(tuneFront) + "G5:2 F#5:1 E5:2 D5:1 | E5:5 r:1", bar(13), 0.68,
                                   song.beatsPerBar));
    // Dotted-quarter chimes of chord tones under the bridge.
    AddMelody(marimba, ParseMelody("D5:3 B4:3 | E5:3 C#5:3 | C#5:3 A4:3 | D5:3 F#4:3 | "
                                   "B4:3 G4:3 | A4:3 C#5:3 | A4:3 B4:3 | A4:3 C#5:3",
                                   bar(21), 0.45, song.beatsPerBar));

    ScorePart guitar = Guitar("guitar");
    guitar.gain = 0.85f;
    guitar.pan = -0.1f;
    // Six steps of one beat each fill the 6-beat bar; a pattern of another length would drift
    // against the bar line.
    AddArpeggio(guitar, all, "b 1 2 3 2 1", 1.0, 50, 0.6, 4.0);

    ScorePart pad = WarmPad("pad");
    pad.gain = 0.5f;
    AddPadChords(pad, bridge, 57, 72, 3, 0.5);
    AddPadChords(pad, home, 57, 72, 3, 0.4);

    ScorePart drum = FrameDrum("frame drum");
    drum.gain = 0.55f;
    // Bars 5 to 36, up to the end of the loop. The hits fall on beats 0 and 3 of the bar, the two
    // that MetricAccent lifts by 1.08 and 1.03.
    AddRhythm(drum, "X--o--", bar(5), 32, 6, 0.7);
    ScorePart shaker = Shaker("shaker");
    shaker.gain = 0.28f;
    shaker.pan = 0.4f;
    AddRhythm(shaker, "x.ox.o", bar(5), 32, 6, 0.7);
    ScorePart brush = Brushes("brush");
    brush.gain = 0.3f;
    brush.pan = -0.2f;
    AddRhythm(brush, "---x--", bar(21), 16, 6, 0.65);

    song.parts = {flute, marimba, guitar, pad, drum, shaker, brush};
    LeaveBreathAtEnd(song, 3.0);
    return song;
}

} // namespace bramblewick
