#pragma once
// Marks the look of a points booster on the board.
#include "platform/engine/Component.h"

namespace bramblewick {

class PointArenaElement : public Component {};

}  // namespace bramblewick
