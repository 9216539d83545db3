/*
 * Draws the game's short sound effects and brings them to a finished level. Small helpers at the
 * top shape the plucks, bars, glides and noise; each effect function places them on a Sketch by
 * start time in seconds and returns one mono clip. The table in EffectRecipes ties a name to such
 * a function, a peak level and a longest length, and RenderEffect runs the function and then
 * trims, caps, fades, levels and limits the clip. Within an effect, Room comes after all the
 * sounds and just before Take, and the dry effects leave it out.
 */
#include "content/sound/sfx/Effects.h"

#include <algorithm>

#include "content/sound/sfx/Sketch.h"
#include "content/sound/synth/Dynamics.h"

namespace bramblewick {

namespace {

// The effects live in C major, like the music around them, so any two of them overlap kindly.

PluckTone SoftPluck() {
    // Fields not set here, such as pickPosition, keep the defaults of PluckTone, so a change to
    // those defaults is heard in these effects too.
    PluckTone tone;
    tone.decaySeconds = 1.3;
    tone.brightness = 0.45;
    tone.releaseSeconds = 0.18;
    tone.bodyAmount = 0.5;
    return tone;
}

PluckTone HarpPluck() {
    PluckTone tone;
    tone.decaySeconds = 2.2;
    tone.brightness = 0.55;
    tone.pickPosition = 0.22;
    tone.releaseSeconds = 0.4;
    return tone;
}

PluckTone MutedPluck() {
    PluckTone tone;
    tone.decaySeconds = 0.4;
    tone.brightness = 0.2;
    tone.releaseSeconds = 0.06;
    tone.bodyAmount = 0.8;
    return tone;
}

// The same bar or tine, damped sooner: for sounds heard many times a minute.
ModalTone Damped(ModalTone tone, double decaySeconds) {
    tone.decaySeconds = decaySeconds;
    // Caps the length at twice the decay, so a 0.9 s decay rings for 1.8 s at most. The smaller
    // value wins, so a tone that is already shorter is not stretched. The tone is a copy, which
    // leaves the caller's preset as it was.
    tone.maxSeconds = std::min(tone.maxSeconds, decaySeconds * 2.0);
    return tone;
}

// Unlike Damped, this changes the decay alone and leaves maxSeconds as MarimbaTone sets it.
ModalTone ShortMarimba() {
    ModalTone tone = MarimbaTone();
    tone.decaySeconds = 0.6;
    return tone;
}

// The dark knock under the refusals, and the lower layer of the button click.
ModalTone DullBlock() {
    ModalTone tone = WoodBlockTone();
    tone.decaySeconds = 0.14;
    tone.lowpassHz = 2600.0;
    tone.knockHz = 900.0;
    return tone;
}

// The direction comes from the arguments: a low start rises, as in Merge, and a high start falls,
// as in DeleteElement. The glide takes 28% of the length, 0.028 s for a 0.1 s bubble, so most of
// the sound rests near the end pitch.
Glide Bubble(double fromHz, double toHz, double seconds) {
    Glide glide;
    glide.seconds = seconds;
    glide.startHz = fromHz;
    glide.endHz = toHz;
    glide.glideSeconds = seconds * 0.28;
    glide.attackSeconds = 0.003;
    glide.harmonic2 = 0.18;
    return glide;
}

NoiseSweep Whoosh(double fromHz, double toHz, double seconds, double attackSeconds) {
    NoiseSweep sweep;
    sweep.seconds = seconds;
    sweep.startHz = fromHz;
    sweep.endHz = toHz;
    sweep.q = 1.3;
    sweep.attackSeconds = attackSeconds;
    sweep.decayShape = 1.2;
    return sweep;
}

// A rising bubble leads into G5, C6 and E6, started 65 and 60 ms apart, so the ear hears one quick
// upward chord and not three notes.
MonoBuffer Merge() {
    Sketch s("merge");
    s.GlideAt(Bubble(260.0, 640.0, 0.1), 0.0, 0.55);
    s.Modal("G5", 0.035, 0.75, 0.8, MarimbaTone());
    s.Modal("C6", 0.1, 0.7, 0.6, Damped(ChimeTone(), 0.9));
    s.Modal("E6", 0.16, 0.5, 0.35, Damped(ChimeTone(), 0.8));
    s.Room(0.25f, 0.8, 0.25);
    return s.Take();
}

MonoBuffer Spawn() {
    Sketch s("spawn");
    s.GlideAt(Bubble(220.0, 560.0, 0.12), 0.0, 0.7);
    s.Modal("E5", 0.025, 0.45, 0.45, Damped(KalimbaTone(), 0.6));
    s.Room(0.15f, 0.5, 0.1);
    return s.Take();
}

MonoBuffer GiftOpen() {
    Sketch s("gift_open");
    NoiseSweep rustle;
    rustle.seconds = 0.22;
    rustle.startHz = 2600.0;
    rustle.endHz = 1200.0;
    rustle.q = 0.9;
    rustle.attackSeconds = 0.02;
    rustle.decayShape = 1.4;
    // The same rustle twice, the second 70 ms later and softer. Each lasts 0.22 s, so they overlap
    // and sound like crumpled paper instead of one even sweep.
    s.Sweep(rustle, 0.0, 0.22);
    s.Sweep(rustle, 0.07, 0.18);
    s.Pluck("G4", 0.11, 0.6, 0.6, 0.3, HarpPluck());
    s.Modal("C6", 0.2, 0.6, 0.5, Damped(ChimeTone(), 1.2));
    s.Modal("E6", 0.26, 0.55, 0.42, Damped(ChimeTone(), 1.2));
    s.Modal("G6", 0.32, 0.5, 0.36, Damped(ChimeTone(), 1.2));
    s.Room(0.3f, 0.9, 0.3);
    return s.Take();
}

MonoBuffer EggHatch() {
    Sketch s("egg_hatch");
    // A local copy of the wood block, brighter and far shorter. The second crack is pitched
    // higher, and the bubble and the peep wait until both have sounded.
    ModalTone crack = WoodBlockTone();
    crack.lowpassHz = 5000.0;
    crack.decaySeconds = 0.05;
    s.ModalHz(1400.0, 0.0, 0.6, 0.9, crack);
    s.ModalHz(1700.0, 0.12, 0.7, 1.0, crack);
    s.GlideAt(Bubble(240.0, 600.0, 0.12), 0.25, 0.6);
    Glide peep;
    peep.seconds = 0.24;
    peep.startHz = 880.0;
    peep.endHz = 1250.0;
    peep.glideSeconds = 0.06;
    peep.attackSeconds = 0.01;
    peep.vibratoHz = 9.0;
    peep.vibratoCents = 35.0;
    peep.harmonic2 = 0.08;
    s.GlideAt(peep, 0.34, 0.28);
    s.Modal("C6", 0.3, 0.5, 0.4, Damped(KalimbaTone(), 0.9));
    s.Room(0.2f, 0.7, 0.2);
    return s.Take();
}

MonoBuffer DeleteElement() {
    Sketch s("delete_element");
    NoiseSweep poof;
    poof.seconds = 0.34;
    poof.startHz = 1800.0;
    poof.endHz = 350.0;
    poof.q = 1.0;
    poof.attackSeconds = 0.01;
    poof.decayShape = 1.6;
    s.Sweep(poof, 0.0, 0.5);
    s.Modal("G3", 0.02, 0.7, 0.7, ShortMarimba());
    s.Modal("C3", 0.13, 0.65, 0.7, ShortMarimba());
    s.GlideAt(Bubble(170.0, 70.0, 0.2), 0.0, 0.35);
    s.Room(0.15f, 0.6, 0.15);
    return s.Take();
}

// Two dull knocks, the second lower, with a muted pluck beneath. There is no Room, so the refusal
// stays dry and short.
MonoBuffer MergeNotAllowed() {
    Sketch s("merge_not_allowed");
    s.ModalHz(330.0, 0.0, 0.75, 0.8, DullBlock());
    s.ModalHz(277.0, 0.11, 0.7, 0.8, DullBlock());
    s.Pluck("D3", 0.0, 0.5, 0.4, 0.08, MutedPluck());
    return s.Take();
}

MonoBuffer MoveNotAllowed() {
    Sketch s("move_not_allowed");
    s.ModalHz(1200.0, 0.0, 0.3, 0.25, WoodBlockTone());
    s.ModalHz(210.0, 0.02, 0.8, 0.8, DullBlock());
    s.GlideAt(Bubble(140.0, 90.0, 0.12), 0.02, 0.35);
    return s.Take();
}

MonoBuffer ProduceStart() {
    Sketch s("produce_start");
    s.Pluck("C5", 0.0, 0.55, 0.6, 0.15, SoftPluck());
    s.Pluck("G5", 0.07, 0.6, 0.6, 0.2, SoftPluck());
    s.Modal("C6", 0.07, 0.4, 0.3, Damped(KalimbaTone(), 0.6));
    s.Room(0.15f, 0.5, 0.1);
    return s.Take();
}

// The notes of ProduceStart in reverse, G5 down to C5, so starting and stopping are heard as a
// pair.
MonoBuffer ProduceStop() {
    Sketch s("produce_stop");
    s.Pluck("G5", 0.0, 0.5, 0.55, 0.12, SoftPluck());
    s.Pluck("C5", 0.08, 0.45, 0.55, 0.18, SoftPluck());
    s.Room(0.12f, 0.5, 0.1);
    return s.Take();
}

MonoBuffer PointsGained() {
    Sketch s("points_gained");
    s.Modal("E6", 0.0, 0.5, 0.7, Damped(KalimbaTone(), 0.45));
    s.Modal("B6", 0.03, 0.3, 0.2, Damped(ChimeTone(), 0.4));
    return s.Take();
}

MonoBuffer BoosterApplied() {
    Sketch s("booster_applied");
    NoiseSweep rise = Whoosh(400.0, 3000.0, 0.5, 0.3);
    rise.decayShape = 0.6;
    s.Sweep(rise, 0.0, 0.3);
    const std::string_view notes[] = {"C5", "E5", "G5", "C6", "E6"};
    double at = 0.1;
    for (const std::string_view note : notes) {
        s.Modal(note, at, 0.6, 0.45, Damped(ChimeTone(), 1.3));
        s.Pluck(note, at, 0.45, 0.3, 0.2, HarpPluck());
        // Five notes 55 ms apart, from 0.1 to 0.32 s, climbing while the noise sweep is still
        // swelling.
        at += 0.055;
    }
    s.Room(0.35f, 1.2, 0.4);
    return s.Take();
}

MonoBuffer CapacityReached() {
    Sketch s("capacity_reached");
    s.Modal("E4", 0.0, 0.7, 0.8, Damped(MarimbaTone(), 0.8));
    s.Modal("C4", 0.16, 0.65, 0.8, Damped(MarimbaTone(), 0.8));
    s.FrameDrum(0.16, 0.5, 0.35);
    s.Room(0.15f, 0.6, 0.15);
    return s.Take();
}

MonoBuffer Purchase() {
    Sketch s("purchase");
    s.Modal("G6", 0.0, 0.55, 0.4, Damped(ChimeTone(), 1.1));
    s.Modal("C7", 0.06, 0.5, 0.3, Damped(ChimeTone(), 1.1));
    s.Strum({"C5", "E5", "G5"}, 0.06, 0.03, 0.55, 0.45, 0.5, HarpPluck());
    s.Modal("C4", 0.06, 0.6, 0.5, MarimbaTone());
    s.Room(0.25f, 0.9, 0.3);
    return s.Take();
}

MonoBuffer SkillBought() {
    Sketch s("skill_bought");
    const std::string_view run[] = {"C5", "D5", "E5", "G5", "A5", "C6"};
    double at = 0.0;
    for (const std::string_view note : run) {
        s.Pluck(note, at, 0.55, 0.45, 0.25, HarpPluck());
        // Six steps put the last note at 0.25 s; the chord at 0.32 s follows a little later than
        // the next step would, as a small breath before the landing.
        at += 0.05;
    }
    s.Modal("C6", 0.32, 0.6, 0.35, KalimbaTone());
    s.Modal("E6", 0.32, 0.55, 0.3, KalimbaTone());
    s.Modal("G6", 0.36, 0.55, 0.35, ChimeTone());
    s.Modal("C5", 0.32, 0.6, 0.45, MarimbaTone());
    s.Room(0.35f, 1.4, 0.5);
    return s.Take();
}

MonoBuffer LevelUp() {
    Sketch s("level_up");
    // Pick-up, arrival, a rising flute call and a shower of chimes.
    const std::string_view pickup[] = {"G4", "C5", "E5"};
    double at = 0.0;
    for (const std::string_view note : pickup) {
        s.Modal(note, at, 0.7, 0.55, MarimbaTone());
        s.Pluck(note, at, 0.6, 0.4, 0.2, HarpPluck());
        at += 0.09;
    }
    // Three pick-up notes 0.09 s apart make the next step fall at 0.27 s. This value is written
    // out by hand, so a new pick-up length or spacing needs a new arrival time.
    const double arrive = 0.27;
    s.Strum({"C4", "E4", "G4", "C5", "E5"}, arrive, 0.015, 0.75, 0.4, 1.6, HarpPluck());
    s.Modal("C5", arrive, 0.8, 0.5, MarimbaTone());
    s.Modal("G5", arrive, 0.75, 0.45, MarimbaTone());
    s.Kick(arrive, 0.7, 0.5);
    s.FrameDrum(arrive, 0.6, 0.3);
    PadTone pad;
    pad.attackSeconds = 0.25;
    pad.releaseSeconds = 0.9;
    for (const std::string_view note : {"C4", "E4", "G4"}) s.Pad(note, arrive, 1.7, 0.9, pad);
    FluteTone flute;
    flute.vibratoCents = 14.0;
    // Each note held into the next, so the call is one breath.
    s.Flute("G5", arrive, 0.75, 0.37, 0.8, flute);
    // Starts 0.02 s before the G5 ends, as 0.27 + 0.37 is 0.64. The next two notes overlap by the
    // same amount, so moving one start means changing the hold before it.
    s.Flute("A5", 0.62, 0.7, 0.12, 0.7, flute);
    s.Flute("B5", 0.72, 0.72, 0.12, 0.7, flute);
    s.Flute("C6", 0.82, 0.8, 1.1, 0.85, flute);
    const std::string_view shower[] = {"C6", "E6", "G6", "C7"};
    at = 0.9;
    for (const std::string_view note : shower) {
        s.Modal(note, at, 0.55, 0.3, ChimeTone());
        at += 0.08;
    }
    s.Room(0.35f, 1.6, 0.6);
    return s.Take();
}

// Three chords 0.8 s apart set the clock, at 0.0, 0.8 and 1.6 s. Flute, marimba, drums and pads
// are all placed against those times, so a change of tempo has to touch every one of them.
MonoBuffer GameOver() {
    Sketch s("game_over");
    // A little finale: F, G, then home to C with the flute singing over it.
    PadTone pad;
    pad.attackSeconds = 0.3;
    pad.releaseSeconds = 1.2;
    s.Strum({"F3", "C4", "F4", "A4", "C5"}, 0.0, 0.02, 0.7, 0.4, 0.8, HarpPluck());
    for (const std::string_view note : {"F3", "A3", "C4"}) s.Pad(note, 0.0, 0.8, 0.8, pad);
    s.Modal("F4", 0.0, 0.7, 0.4, MarimbaTone());
    s.Strum({"G3", "D4", "G4", "B4", "D5"}, 0.8, 0.02, 0.72, 0.4, 0.8, HarpPluck());
    for (const std::string_view note : {"G3", "B3", "D4"}) s.Pad(note, 0.8, 0.8, 0.8, pad);
    s.Modal("G4", 0.8, 0.7, 0.4, MarimbaTone());
    s.Strum({"C3", "G3", "C4", "E4", "G4", "C5"}, 1.6, 0.025, 0.8, 0.42, 2.2, HarpPluck());
    for (const std::string_view note : {"C3", "E4", "G4", "C4"}) s.Pad(note, 1.6, 2.0, 0.8, pad);
    s.Modal("C4", 1.6, 0.8, 0.5, MarimbaTone());
    s.Kick(1.6, 0.8, 0.5);
    // Six drum hits, growing from 0.25 to 0.55, lead from the G chord to the last one. A step of
    // 0.1333 is a sixth of 0.8 s, so the sixth hit lands at about 1.47 s and the one that would
    // follow is the kick at 1.6 s.
    for (int hit = 0; hit < 6; ++hit) s.FrameDrum(0.8 + 0.1333 * hit, 0.25 + 0.06 * hit, 0.25);
    FluteTone flute;
    flute.vibratoCents = 13.0;
    s.Flute("A5", 0.0, 0.7, 0.38, 0.75, flute);
    s.Flute("G5", 0.4, 0.65, 0.38, 0.7, flute);
    s.Flute("A5", 0.8, 0.7, 0.38, 0.72, flute);
    s.Flute("B5", 1.2, 0.72, 0.38, 0.74, flute);
    s.Flute("C6", 1.6, 0.85, 1.7, 0.85, flute);
    const std::string_view cascade[] = {"C7", "G6", "E6", "C6", "G6", "C7"};
    double at = 1.8;
    for (const std::string_view note : cascade) {
        s.Modal(note, at, 0.5, 0.25, ChimeTone());
        at += 0.11;
    }
    s.Room(0.4f, 2.0, 1.0);
    return s.Take();
}

MonoBuffer ButtonClick() {
    Sketch s("button_click");
    s.ModalHz(900.0, 0.0, 0.6, 0.8, WoodBlockTone());
    s.ModalHz(450.0, 0.0, 0.4, 0.3, DullBlock());
    return s.Take();
}

MonoBuffer Toggle() {
    Sketch s("toggle");
    s.ModalHz(1300.0, 0.0, 0.5, 0.6, WoodBlockTone());
    s.Modal("G5", 0.01, 0.35, 0.35, Damped(KalimbaTone(), 0.25));
    return s.Take();
}

MonoBuffer PopupShow() {
    Sketch s("popup_show");
    s.Sweep(Whoosh(600.0, 2200.0, 0.22, 0.08), 0.0, 0.28);
    s.Pluck("G4", 0.05, 0.45, 0.45, 0.15, SoftPluck());
    s.Pluck("D5", 0.1, 0.5, 0.45, 0.2, SoftPluck());
    s.Room(0.15f, 0.6, 0.1);
    return s.Take();
}

// PopupShow turned round: the sweep falls instead of rising and the two plucks go from D5 down to
// G4.
MonoBuffer PopupHide() {
    Sketch s("popup_hide");
    s.Sweep(Whoosh(2000.0, 600.0, 0.2, 0.05), 0.0, 0.26);
    s.Pluck("D5", 0.03, 0.45, 0.42, 0.12, SoftPluck());
    s.Pluck("G4", 0.08, 0.4, 0.42, 0.15, SoftPluck());
    s.Room(0.12f, 0.5, 0.1);
    return s.Take();
}

MonoBuffer TutorialStep() {
    Sketch s("tutorial_step");
    s.Modal("G5", 0.0, 0.5, 0.6, Damped(ChimeTone(), 1.4));
    s.Modal("C6", 0.13, 0.55, 0.6, Damped(ChimeTone(), 1.4));
    s.Modal("C5", 0.13, 0.4, 0.25, Damped(KalimbaTone(), 1.0));
    s.Room(0.3f, 1.0, 0.3);
    return s.Take();
}

// Each pluck is doubled by a dull block at the same moment, 0.0 and 0.13 s. The step from Eb4 down
// to C4 is a minor third, which gives the denial its darker colour.
MonoBuffer Error() {
    Sketch s("error");
    s.Pluck("Eb4", 0.0, 0.6, 0.6, 0.1, MutedPluck());
    s.Pluck("C4", 0.13, 0.6, 0.6, 0.14, MutedPluck());
    s.ModalHz(250.0, 0.0, 0.5, 0.4, DullBlock());
    s.ModalHz(210.0, 0.13, 0.5, 0.4, DullBlock());
    return s.Take();
}

MonoBuffer RewardCollect() {
    Sketch s("reward_collect");
    s.Strum({"C5", "G5"}, 0.0, 0.02, 0.55, 0.5, 0.4, HarpPluck());
    s.Modal("E6", 0.0, 0.55, 0.4, Damped(ChimeTone(), 1.1));
    s.Modal("G6", 0.05, 0.5, 0.35, Damped(ChimeTone(), 1.1));
    s.Modal("C7", 0.1, 0.45, 0.3, Damped(ChimeTone(), 1.1));
    NoiseSweep shimmer = Whoosh(2500.0, 4500.0, 0.3, 0.05);
    shimmer.q = 2.0;
    s.Sweep(shimmer, 0.0, 0.06);
    s.Room(0.3f, 1.0, 0.3);
    return s.Take();
}

MonoBuffer RewardStar() {
    Sketch s("reward_star");
    Glide rise;
    rise.seconds = 0.35;
    rise.startHz = 520.0;
    // This is the pitch of C6, the first note of the twinkle, so the glide leads straight into it.
    rise.endHz = 1046.5;
    rise.glideSeconds = 0.1;
    rise.attackSeconds = 0.05;
    s.GlideAt(rise, 0.0, 0.18);
    const std::string_view twinkle[] = {"C6", "G6", "E6", "C7", "G6"};
    double at = 0.12;
    for (const std::string_view note : twinkle) {
        s.Modal(note, at, 0.5, 0.32, Damped(ChimeTone(), 1.5));
        at += 0.07;
    }
    s.Modal("C5", 0.12, 0.55, 0.4, KalimbaTone());
    s.Room(0.4f, 1.3, 0.4);
    return s.Take();
}

// About -56 dB under the peak: under game music nothing below it is heard, so it is cut.
constexpr float TAIL_THRESHOLD = 0.0016f;

} // namespace

// Each row gives the name, the moment it is played, the peak in dB, the longest length in seconds
// and the function that draws it. The names match those passed to Sketch. The list is built on the
// first call and lives until the program ends, so references to its rows stay valid.
const std::vector<EffectRecipe>& EffectRecipes() {
    static const std::vector<EffectRecipe> recipes = {
        {"merge", "two elements merged into the next level", -3.0, 0.9, Merge},
        {"spawn", "an element appears on the board or hatches", -5.0, 0.6, Spawn},
        {"gift_open", "a gift is tapped open", -4.0, 1.2, GiftOpen},
        {"egg_hatch", "an egg is tapped and hatches", -4.0, 1.0, EggHatch},
        {"delete_element", "an element is removed from the board", -4.0, 0.8, DeleteElement},
        {"merge_not_allowed", "a drop is refused and the element goes back", -5.0, 0.8, MergeNotAllowed},
        {"move_not_allowed", "a producing creature is pulled", -5.0, 0.8, MoveNotAllowed},
        {"produce_start", "an idle creature is tapped and starts producing", -5.0, 0.6, ProduceStart},
        {"produce_stop", "a creature stops producing", -6.0, 0.5, ProduceStop},
        {"points_gained", "a production pays out its points", -9.0, 0.4, PointsGained},
        {"booster_applied", "a booster is dropped on a creature", -3.0, 1.3, BoosterApplied},
        {"capacity_reached", "the board is full (OnCapacityReachedPlaySound)", -4.0, 0.9, CapacityReached},
        {"purchase", "points or skill points bought with hard currency", -3.0, 1.1, Purchase},
        {"skill_bought", "a perk of the skill tree is bought", -3.0, 1.4, SkillBought},
        {"level_up", "the player reaches a new level", -2.0, 3.2, LevelUp},
        {"game_over", "the two highest creatures merged: the game is won", -2.0, 5.5, GameOver},
        {"button_click", "any button is pressed", -7.0, 0.4, ButtonClick},
        {"toggle", "a switch of the options flips", -8.0, 0.3, Toggle},
        {"popup_show", "a popup opens", -8.0, 0.5, PopupShow},
        {"popup_hide", "a popup closes or its background is tapped", -8.0, 0.45, PopupHide},
        {"tutorial_step", "the tutorial moves to its next step", -5.0, 1.1, TutorialStep},
        {"error", "an action is denied (not enough points, locked)", -5.0, 0.8, Error},
        {"reward_collect", "a reward of the level-up screen is shown", -4.0, 1.1, RewardCollect},
        {"reward_star", "the offline reward star lights up (OnStartRewardAnimation)", -4.0, 1.4, RewardStar},
    };
    return recipes;
}

MonoBuffer RenderEffect(const EffectRecipe& recipe) {
    MonoBuffer clip = recipe.render();
    // The cut-off follows the clip's own peak, because the raw level differs from effect to effect
    // and is only evened out further down. The floor of 1e-6 keeps the threshold above zero for a
    // silent clip.
    TrimTail(clip, TAIL_THRESHOLD * std::max(PeakOf(clip), 1e-6f), 0.03);
    // A hard cut for clips still ringing at their limit. It has to come before the fade, which
    // then smooths the new end.
    if (clip.size() > SecondsToFrames(recipe.maxSeconds)) clip.resize(SecondsToFrames(recipe.maxSeconds));
    const double seconds = FramesToSeconds(clip.size());
    // The closing fade is 0.12 s, or a quarter of the clip if that is less: a 0.4 s clip fades
    // over 0.1 s, so a short click keeps its body.
    FadeEdges(clip, 0.0015, std::min(0.12, seconds * 0.25));
    // Measured afresh, since the cut and the fades may have lowered the peak. The clip is then
    // scaled so that its peak meets the recipe's level, -3 dB being about 0.71 of full scale; a
    // silent clip skips this and so avoids a division by zero.
    const float peak = PeakOf(clip);
    if (peak > 0.0f) Scale(clip, static_cast<float>(DbToGain(recipe.peakDb) / peak));
    Limit(clip, LimiterSettings{});
    return clip;
}

} // namespace bramblewick
