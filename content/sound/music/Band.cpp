/*
 * Builds the band's players as ScorePart values with instrument, tone and mix settings filled in
 * and no notes yet. Every builder goes through Player and then overrides what differs from the
 * defaults in Score.h. Each call returns a fresh part, so a track can change its gain or pan, or
 * have two players of one kind, without touching another. The notes are added afterwards, for
 * instance by the Add functions of Arrange.
 */
#include "content/sound/music/Band.h"

#include <utility>

namespace bramblewick {

namespace {

// Whatever is not set here or by the builder keeps its ScorePart default: gain 1, pan 0, and
// humanize values of 0.006 seconds and 0.08 velocity.
ScorePart Player(std::string name, ScoreInstrument instrument, float reverbSend) {
    ScorePart part;
    part.name = std::move(name);
    part.instrument = instrument;
    part.reverbSend = reverbSend;
    return part;
}

} // namespace

ScorePart Harp(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Pluck, 0.28f);
    part.pluck.decaySeconds = 2.4;
    part.pluck.brightness = 0.5;
    part.pluck.pickPosition = 0.21;
    part.pluck.releaseSeconds = 0.5;
    part.pluck.bodyAmount = 0.45;
    part.pluck.lowpassHz = 5000.0;
    return part;
}

ScorePart Guitar(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Pluck, 0.22f);
    part.pluck.decaySeconds = 2.0;
    part.pluck.brightness = 0.42;
    part.pluck.pickPosition = 0.14;
    part.pluck.releaseSeconds = 0.35;
    part.pluck.bodyAmount = 0.8;
    part.pluck.lowpassHz = 4600.0;
    return part;
}

ScorePart PluckedBass(std::string name) {
    // The three plucked players share one instrument and differ by tone; the bass has the lowest
    // brightness, low-pass and release of them.
    ScorePart part = Player(std::move(name), ScoreInstrument::Pluck, 0.08f);
    part.pluck.decaySeconds = 1.6;
    part.pluck.brightness = 0.22;
    part.pluck.pickPosition = 0.3;
    part.pluck.releaseSeconds = 0.18;
    part.pluck.bodyAmount = 0.7;
    part.pluck.lowpassHz = 2200.0;
    part.humanizeSeconds = 0.004;
    return part;
}

ScorePart Marimba(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Modal, 0.22f);
    // Marimba, kalimba, chimes and wood block are all ScoreInstrument::Modal, so this tone is what
    // tells them apart; without it they would share the default ModalTone.
    part.modal = MarimbaTone();
    return part;
}

ScorePart Kalimba(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Modal, 0.3f);
    part.modal = KalimbaTone();
    return part;
}

ScorePart Chimes(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Modal, 0.45f);
    part.modal = ChimeTone();
    return part;
}

ScorePart Flute(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Flute, 0.32f);
    part.gain = 0.8f;
    part.humanizeSeconds = 0.01;
    part.humanizeVelocity = 0.05;
    return part;
}

ScorePart WarmPad(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Pad, 0.35f);
    // No timing spread for pads: AddPadChords overlaps neighbouring chords by only 0.05 beats, and
    // shifted notes could open a gap there.
    part.humanizeSeconds = 0.0;
    part.humanizeVelocity = 0.03;
    return part;
}

ScorePart WoodBlock(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Modal, 0.12f);
    part.modal = WoodBlockTone();
    part.humanizeSeconds = 0.004;
    return part;
}

ScorePart Kick(std::string name) {
    // ScorePart has no tone settings for the kick, shaker, brushes or frame drum, so their
    // builders adjust just the reverb send and the humanize values.
    ScorePart part = Player(std::move(name), ScoreInstrument::SoftKick, 0.04f);
    part.humanizeSeconds = 0.003;
    return part;
}

ScorePart Shaker(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Shaker, 0.1f);
    part.humanizeSeconds = 0.005;
    part.humanizeVelocity = 0.15;
    return part;
}

ScorePart Brushes(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::Brush, 0.15f);
    part.humanizeSeconds = 0.005;
    part.humanizeVelocity = 0.12;
    return part;
}

ScorePart FrameDrum(std::string name) {
    ScorePart part = Player(std::move(name), ScoreInstrument::FrameDrum, 0.12f);
    part.humanizeSeconds = 0.004;
    return part;
}

} // namespace bramblewick
