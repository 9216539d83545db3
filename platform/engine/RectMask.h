#pragma once
// Clips the drawing and the pointer hits of its object's descendants (and its own graphic) to
// its rectangle, as a scrolling list's viewport needs.
#include "platform/engine/Component.h"

namespace bramblewick {

class RectMask : public Component {};

}  // namespace bramblewick
