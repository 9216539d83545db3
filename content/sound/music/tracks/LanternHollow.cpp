/*
 * Sets out a 20-bar evening piece in 4/4 as three chord sections and eight parts. Marimba, bass
 * and pad follow the joined chords from start to end; kalimba, flute, chimes, brush and kick enter
 * and leave at given bars, which makes the piece grow and then thin out. The order is settings,
 * chords, parts, and then the finished song, since the bar helper reads beatsPerBar and
 * LeaveBreathAtEnd needs the parts in place.
 */
#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/Tracks.h"

namespace bramblewick {

// A minor leaning to C, 76 bpm, 20 bars: kalimba tune (8), flute answer (8), a quiet close (4).
Song ComposeLanternHollow() {
    Song song;
    song.clipName = "lantern_hollow";
    song.bpm = 76.0;
    song.beatsPerBar = 4;
    song.bars = 20;
    song.swing = 0.0;
    // The renderer seeds each note from this value, the part's index and the note's index, so the
    // same score gives the same small timing and loudness shifts on every run.
    song.seed = 0x1A47E28ull;
    song.reverb.decaySeconds = 2.8;
    song.reverb.predelaySeconds = 0.025;
    song.reverb.dampingHz = 4200.0;
    song.loudnessDb = -20.0;
    auto bar = [&](int n) { return static_cast<double>((n - 1) * song.beatsPerBar); };

    const auto tune = ParseProgression("Am7 | Fmaj7 | C | G | Am7 | Fmaj7 | Dm7 | Esus4 E", 4, bar(1));
    const auto answer = ParseProgression("Fmaj7 | G | Em7 | Am7 | Dm7 | G | Cmaj7 | E7sus4 E", 4, bar(9));
    const auto close = ParseProgression("Fmaj7 | G | Am7 | Am7", 4, bar(17));
    std::vector<ChordSpan> all;
    for (const auto* section : {&tune, &answer, &close}) all.insert(all.end(), section->begin(), section->end());

    ScorePart kalimba = Kalimba("kalimba");
    kalimba.gain = 0.95f;
    kalimba.pan = 0.15f;
    // The tune closes on B5 then G#5, two beats each, so that the G# arrives as Esus4 gives way to
    // E; any earlier it would rub against the A of the sus chord. The flute does the same at the
    // end of bar 16.
    AddMelody(kalimba, ParseMelody("E5:1.5 D5:.5 C5:1 E5:1 | A5:3 G5:1 | G5:1.5 E5:.5 C5:2 | D5:3 r:1 | "
                                   "E5:1 A5:1 G5:1 E5:1 | F5:1.5 E5:.5 C5:2 | D5:1 F5:1 A5:1 C6:1 | B5:2 G#5:2",
                                   bar(1), 0.66, song.beatsPerBar));
    AddMelody(kalimba, ParseMelody("A5:2 G5:1 E5:1 | D5:2 B4:2 | C5:4 | r:4", bar(17), 0.55, song.beatsPerBar));

    ScorePart flute = Flute("flute");
    flute.pan = -0.05f;
    flute.flute.breath = 0.2;
    flute.flute.vibratoCents = 9.0;
    AddMelody(flute, ParseMelody("C6:2 A5:1 E5:1 | D6:2 B5:1 G5:1 | B5:1.5 A5:.5 G5:2 | E5:3 r:1 | "
                                 "F5:1 A5:1 C6:1 D6:1 | D6:2 B5:2 | E5:1.5 G5:.5 B5:2 | A5:2 G#5:2",
                                 bar(9), 0.66, song.beatsPerBar));
    // Three quarters rests: the flute adds one soft A4 in bar 19, beneath the C5 the kalimba holds
    // there.
    AddMelody(flute, ParseMelody("r:4 | r:4 | A4:4 | r:4", bar(17), 0.5, song.beatsPerBar));

    ScorePart marimba = Marimba("marimba");
    marimba.gain = 0.6f;
    marimba.pan = -0.3f;
    marimba.modal.malletSeconds = 0.0035;
    AddArpeggio(marimba, all, "0 1 2 3 2 1 2 3", 0.5, 57, 0.42, 2.0);

    ScorePart bass = PluckedBass("bass");
    bass.gain = 0.85f;
    AddBassLine(bass, all, "R:3 5:1", 40, 0.65);

    ScorePart pad = WarmPad("pad");
    pad.gain = 0.65f;
    pad.pad.cutoffHz = 1100.0;
    AddPadChords(pad, all, 55, 72, 3, 0.45);

    ScorePart chimes = Chimes("chimes");
    chimes.gain = 0.35f;
    chimes.pan = 0.45f;
    AddMelody(chimes, ParseMelody("E6:4 | r:4 | r:4 | r:4 | F6:4 | r:4 | r:4 | r:4 | C6:4", bar(9), 0.45,
                                  song.beatsPerBar));

    ScorePart brush = Brushes("brush");
    brush.gain = 0.28f;
    brush.pan = 0.1f;
    // 14 bars from bar 5 end with bar 18, the same bar as the kick below, so the last two bars
    // have no percussion.
    AddRhythm(brush, "--o---o-", bar(5), 14, 4, 0.6);
    ScorePart kick = Kick("kick");
    kick.gain = 0.4f;
    AddRhythm(kick, "X---------------", bar(9), 10, 4, 0.7);

    song.parts = {kalimba, flute, marimba, bass, pad, chimes, brush, kick};
    LeaveBreathAtEnd(song, 1.5);
    return song;
}

} // namespace bramblewick
