#pragma once
// Marks the look of a speed booster on the board.
#include "platform/engine/Component.h"

namespace bramblewick {

class SpeedArenaElement : public Component {};

}  // namespace bramblewick
