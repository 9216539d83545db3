#pragma once
// The board: mossy tiles, locked tiles, drop highlights, clouds, the capacity strip and the
// overlays that float over a producing creature.
#include "content/art/Image.h"

namespace bramblewick::art {

constexpr int TILE_SIZE = 180;

Image DrawTile(int variation, int size = TILE_SIZE);
Image DrawLockedTile(int variation, int size = TILE_SIZE);
// The drop highlight: accepting (free) or refusing.
Image DrawTileHighlight(bool accepting, int size = TILE_SIZE);
Image DrawCloud(int variant, int width, int height);
Image DrawCapacitySlot(bool inUse, int size);

enum class RingPart { Back, Fill, FillRed, Edge, EdgeRed };
Image DrawProgressRing(RingPart part, int size);
// A rounded pill behind a number; stretches horizontally (9-slice friendly).
Image DrawPointsBubble(bool booster, int width, int height);
Image DrawBoosterBubble(int width, int height);

}  // namespace bramblewick::art
