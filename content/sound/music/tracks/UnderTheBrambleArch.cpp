/*
 * Lays out the 24-bar main menu piece in 4/4: five chord sections, a flute melody that runs from
 * bar 3 to the end, and seven players around it. Harp and pad follow the joined chord list with
 * one pattern, whereas the bass takes the sections one by one because its pattern changes between
 * them. Percussion enters in layers, at bars 3 and 11, and mostly drops out before the two-bar
 * tag. The filled parts are copied into the song before LeaveBreathAtEnd is called.
 */
#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/Tracks.h"

namespace bramblewick {

// F major, 88 bpm, 24 bars: intro (2), theme (8), bridge (8), theme again (4), tag (2).
Song ComposeUnderTheBrambleArch() {
    Song song;
    song.clipName = "under_the_bramble_arch";
    song.bpm = 88.0;
    song.beatsPerBar = 4;
    song.bars = 24;
    // A twenty-fifth of a beat, about 27 ms at 88 bpm. Only notes exactly halfway between beats
    // are moved, so an off-beat of 1.5 becomes 1.54 and a note at 1.75 stays.
    song.swing = 0.04;
    song.seed = 0xB4A3B1E01ull;
    song.reverb.decaySeconds = 2.3;
    song.reverb.predelaySeconds = 0.02;
    song.reverb.dampingHz = 4800.0;
    song.loudnessDb = -19.0;
    auto bar = [&](int n) { return static_cast<double>((n - 1) * song.beatsPerBar); };

    const auto intro = ParseProgression("F | Bbadd9", 4, bar(1));
    const auto theme = ParseProgression("F | C/E | Dm7 | Bbmaj7 | Gm7 | F/A | Bb | Csus4 C", 4, bar(3));
    const auto bridge = ParseProgression("Bb | C | Am7 | Dm7 | Gm7 | Am7 | Bb | Csus4 C", 4, bar(11));
    const auto reprise = ParseProgression("F | C/E | Dm7 | Bb", 4, bar(19));
    const auto tag = ParseProgression("Gm7 Csus4 | F", 4, bar(23));
    std::vector<ChordSpan> all;
    // The sections are joined in playing order, each already carrying its own start beat, so the
    // list runs from bar 1 to bar 24 without a gap.
    for (const auto* section : {&intro, &theme, &bridge, &reprise, &tag}) all.insert(all.end(), section->begin(), section->end());

    ScorePart flute = Flute("flute");
    flute.gain = 0.8f;
    flute.pan = 0.1f;
    const char* themeTune =
        "A5:2 G5:1 F5:1 | G5:3 C5:1 | F5:2 E5:1 D5:1 | D5:4 | "
        "Bb4:1 C5:1 D5:1 G5:1 | A5:2 G5:1 F5:1 | D5:1.5 C5:.5 Bb4:1 D5:1 | C5:2 r:2";
    AddMelody(flute, ParseMelody(themeTune, bar(3), 0.72, song.beatsPerBar));
    AddMelody(flute, ParseMelody("F5:1 Bb5:2 A5:1 | G5:2 E5:1 C5:1 | E5:1 A5:2 G5:1 | F5:3 r:1 | "
                                 "Bb4:1 D5:1 G5:1 F5:1 | E5:1.5 D5:.5 C5:1 E5:1 | D5:2 F5:2 | G5:2 E5:2",
                                 bar(11), 0.75, song.beatsPerBar));
    // Six bars: four over the reprise and two over the tag, ending on beat 96, the end of the
    // loop.
    AddMelody(flute, ParseMelody("A5:2 G5:1 F5:1 | G5:3 C5:1 | F5:2 E5:1 D5:1 | D5:4 | "
                                 "Bb4:1 D5:1 C5:1 G4:1 | A4:4",
                                 bar(19), 0.7, song.beatsPerBar));

    // Plays the intro tune, then keeps to the fourth bar of each section. Those are bars 6, 14 and
    // 22, where the flute holds a long note and leaves room.
    ScorePart marimba = Marimba("marimba");
    marimba.gain = 0.75f;
    marimba.pan = -0.25f;
    AddMelody(marimba, ParseMelody("F5:1 A5:1 C6:2 | D6:1 C6:1 A5:2", bar(1), 0.6, song.beatsPerBar));
    // A quiet answer under the long notes of the theme and in the bridge.
    AddMelody(marimba, ParseMelody("r:4 | r:4 | r:4 | F5:1 G5:1 A5:1 C6:1", bar(3), 0.5, song.beatsPerBar));
    AddMelody(marimba, ParseMelody("r:4 | r:4 | r:4 | A5:1 C6:1 D6:1 F6:1", bar(11), 0.45, song.beatsPerBar));
    AddMelody(marimba, ParseMelody("r:4 | r:4 | r:4 | F5:1 G5:1 A5:1 D6:1", bar(19), 0.45, song.beatsPerBar));

    ScorePart harp = Harp("harp");
    harp.gain = 0.7f;
    harp.pan = -0.15f;
    AddArpeggio(harp, all, "0 1 2 3 4 3 2 1", 0.5, 53, 0.6, 3.0);

    ScorePart bass = PluckedBass("bass");
    bass.gain = 0.9f;
    AddBassLine(bass, intro, "R:4", 40, 0.7);
    AddBassLine(bass, theme, "R:1.5 R:.5 5:2", 40, 0.75);
    AddBassLine(bass, bridge, "R:1.5 R:.5 5:1 8:1", 40, 0.75);
    AddBassLine(bass, reprise, "R:1.5 R:.5 5:2", 40, 0.75);
    // Bar 23 holds two chords, so a two-beat pattern gives each of them its root; the four-beat
    // patterns above would not fit.
    AddBassLine(bass, tag, "R:2", 40, 0.7);

    ScorePart pad = WarmPad("pad");
    pad.gain = 0.6f;
    AddPadChords(pad, all, 55, 70, 3, 0.55);

    ScorePart kick = Kick("kick");
    kick.gain = 0.5f;
    // Bars 3 to 22. Kick and brush both stop there, and the shaker alone carries on through the
    // tag.
    AddRhythm(kick, "X-------x-------", bar(3), 20, 4, 0.8);
    ScorePart shaker = Shaker("shaker");
    shaker.gain = 0.3f;
    shaker.pan = 0.35f;
    AddRhythm(shaker, "oxoxoxox", bar(3), 22, 4, 0.7);
    ScorePart brush = Brushes("brush");
    brush.gain = 0.35f;
    brush.pan = -0.1f;
    AddRhythm(brush, "--x---x-", bar(11), 12, 4, 0.7);

    // These are copies, so anything still to be added to a part has to be added above this line.
    song.parts = {flute, marimba, harp, bass, pad, kick, shaker, brush};
    LeaveBreathAtEnd(song, 1.5);
    return song;
}

} // namespace bramblewick
