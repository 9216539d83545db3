#pragma once
#include "content/sound/music/Score.h"

namespace bramblewick {

// The soundtrack. Each returns the full score of one looping piece.
Song ComposeUnderTheBrambleArch();  // main menu: F major, a warm welcome
Song ComposeMossyMorning();         // board: G major, marimba-bright and busy
Song ComposeBerryLane();            // board: D major, a lilting 6/8 stroll
Song ComposeLanternHollow();        // board: A minor into C, evening-quiet
Song ComposeThistledownWaltz();     // board: B-flat major, a gentle waltz
Song ComposeFirstSprouts();         // tutorial: C major, calm and simple

} // namespace bramblewick
