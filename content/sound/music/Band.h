#pragma once
#include <string>

#include "content/sound/music/Score.h"

namespace bramblewick {

// The players of the Bramblewick band, tuned once so every track sounds like the same forest.
ScorePart Harp(std::string name);        // nylon-soft plucked strings for broken chords
ScorePart Guitar(std::string name);      // warmer, fuller fingerpicking
ScorePart PluckedBass(std::string name);
ScorePart Marimba(std::string name);
ScorePart Kalimba(std::string name);
ScorePart Chimes(std::string name);
ScorePart Flute(std::string name);
ScorePart WarmPad(std::string name);
ScorePart WoodBlock(std::string name);
ScorePart Kick(std::string name);
ScorePart Shaker(std::string name);
ScorePart Brushes(std::string name);
ScorePart FrameDrum(std::string name);

} // namespace bramblewick
