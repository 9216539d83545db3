/*
 * Writes the 20-bar tutorial piece in 4/4 as data: tempo, room and loudness, three chord sections,
 * and seven parts that either sing a written melody or follow the chords. Harp, bass and pad take
 * the joined chord list and play throughout, while kalimba and flute hand the tune over at bars 9
 * and 17. The parts go into the song last, because LeaveBreathAtEnd works on the song and not on
 * the local parts.
 */
#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/Tracks.h"

namespace bramblewick {

// C major, 80 bpm, 20 bars, nothing sudden: a music-box tune on kalimba (8), the flute takes it
// up (8), a soft landing (4). Made to sit under the tutorial's speech bubbles.
Song ComposeFirstSprouts() {
    Song song;
    song.clipName = "first_sprouts";
    song.bpm = 80.0;
    song.beatsPerBar = 4;
    song.bars = 20;
    // Counted in beats and applied by SwungBeat to notes halfway between two beats: a note at 1.5
    // sounds at 1.53, about 22 ms late at 80 bpm.
    song.swing = 0.03;
    song.seed = 0xF125751ull;
    song.reverb.decaySeconds = 2.5;
    song.reverb.predelaySeconds = 0.02;
    song.reverb.dampingHz = 4500.0;
    // MixSong scales the whole mix to this RMS level, so the part gains below set only the balance
    // between players. At -21 this is the quietest piece of the soundtrack.
    song.loudnessDb = -21.0;
    auto bar = [&](int n) { return static_cast<double>((n - 1) * song.beatsPerBar); };

    const auto tune = ParseProgression("C | Fmaj7 | Am7 | G | C/E | F | Dm7 | Gsus4 G", 4, bar(1));
    const auto again = ParseProgression("C | Fmaj7 | Am7 | Em7 | F | G | Am7 F | Gsus4 G", 4, bar(9));
    const auto landing = ParseProgression("Fmaj7 | Gsus4 G | Cmaj7 | C", 4, bar(17));
    std::vector<ChordSpan> all;
    for (const auto* section : {&tune, &again, &landing}) all.insert(all.end(), section->begin(), section->end());

    ScorePart kalimba = Kalimba("kalimba");
    kalimba.gain = 0.9f;
    kalimba.pan = 0.1f;
    AddMelody(kalimba, ParseMelody("E5:1 G5:1 C6:2 | A5:1 G5:1 E5:2 | C5:1 E5:1 A5:1 G5:1 | D5:4 | "
                                   "E5:1 G5:1 C6:1 D6:1 | C6:1 A5:1 F5:2 | F5:1 A5:1 D5:1 F5:1 | C5:2 B4:2",
                                   bar(1), 0.62, song.beatsPerBar));
    AddMelody(kalimba, ParseMelody("A5:2 E5:2 | D5:2 B4:2 | G5:1 E5:1 C5:2 | C5:4", bar(17), 0.55, song.beatsPerBar));

    ScorePart flute = Flute("flute");
    flute.pan = -0.1f;
    flute.flute.vibratoCents = 9.0;
    flute.flute.attackSeconds = 0.09;
    AddMelody(flute, ParseMelody("G5:2 E5:1 C5:1 | A5:2 C6:1 A5:1 | G5:2 E5:1 C5:1 | B4:2 D5:1 E5:1 | "
                                 "F5:1.5 E5:.5 C5:2 | D5:1.5 E5:.5 G5:2 | A5:1 G5:1 F5:1 A5:1 | G5:4",
                                 bar(9), 0.62, song.beatsPerBar));

    ScorePart harp = Harp("harp");
    harp.gain = 0.6f;
    harp.pan = -0.2f;
    harp.pluck.brightness = 0.42;
    AddArpeggio(harp, all, "0 2 1 3 2 1 3 2", 0.5, 48, 0.5, 3.0);

    ScorePart bass = PluckedBass("bass");
    bass.gain = 0.8f;
    AddBassLine(bass, all, "R:4", 36, 0.6);

    ScorePart pad = WarmPad("pad");
    pad.gain = 0.6f;
    pad.pad.cutoffHz = 1200.0;
    AddPadChords(pad, all, 55, 71, 3, 0.5);

    ScorePart chimes = Chimes("chimes");
    chimes.gain = 0.3f;
    chimes.pan = 0.4f;
    // One long note in bars 1, 5, 9 and 11; the whole-bar rests are what carry each chime to its
    // place.
    AddMelody(chimes, ParseMelody("G6:4 | r:4 | r:4 | r:4 | E6:4 | r:4 | r:4 | r:4 | C6:4 | r:4 | G6:4", bar(1),
                                  0.4, song.beatsPerBar));

    ScorePart shaker = Shaker("shaker");
    shaker.gain = 0.2f;
    shaker.pan = 0.35f;
    // Bars 9 to 16, just as long as the flute has the tune. Its hits all lie between the beats, so
    // each one is swung and softened by 0.95.
    AddRhythm(shaker, "-o-o-o-o", bar(9), 8, 4, 0.55);

    song.parts = {kalimba, flute, harp, bass, pad, chimes, shaker};
    LeaveBreathAtEnd(song, 1.5);
    return song;
}

} // namespace bramblewick
