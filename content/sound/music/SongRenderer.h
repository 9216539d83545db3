#pragma once
#include <vector>

#include "content/sound/music/Score.h"

namespace bramblewick {

// One player's dry track over one loop, with its gain and pan; notes that ring past the end
// of the loop come back in over its start.
StereoBuffer RenderPartStem(const Song& song, size_t partIndex);

// The band together: the reverb send, the master tone and the master dynamics, all run as a
// loop so the last sample flows into the first.
StereoBuffer MixSong(const Song& song, const std::vector<StereoBuffer>& stems);

// Both steps, the players spread over `threads` workers (0: one per core).
StereoBuffer RenderSong(const Song& song, unsigned threads);

} // namespace bramblewick
