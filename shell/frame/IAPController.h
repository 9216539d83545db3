#pragma once
// The purchase controller of the game-systems object. It is bound as a component singleton at
// start-up so that the store screens can reach it; the purchases themselves (product lookup,
// purchase start, completion and failure) arrive with the app store work and fill this class.
#include "platform/engine/Component.h"

namespace bramblewick {

class IAPController : public Component {};

}  // namespace bramblewick
