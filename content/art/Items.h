#pragma once
// Things that stand on the board besides the creatures: eggs, gifts, boosters and effects.
#include "content/art/Image.h"

namespace bramblewick::art {

constexpr int ITEM_SIZE = 256;
constexpr int GIFT_VARIANTS = 4;
constexpr int BOOSTER_LEVELS = 5;

enum class GiftPart { Whole, Box, Lid };
enum class BoosterKind { Speed, Points };

// The egg of a creature family, tinted and patterned after it.
Image DrawEgg(int family, bool cracked, int size = ITEM_SIZE);
Image DrawGift(int variant, GiftPart part, int size = ITEM_SIZE);
// Booster charms; the glow and ornaments grow with level 0..4.
Image DrawBooster(BoosterKind kind, int level, int size = ITEM_SIZE);
Image DrawSpawnBurst(int size = ITEM_SIZE);
Image DrawFlyingStar(int size);
Image DrawDeleteBadge(int size);

}  // namespace bramblewick::art
