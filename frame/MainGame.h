#pragma once
// Placed in the game scene: binds the scene's canvas while the board is shown.
#include "platform/engine/Component.h"

namespace bramblewick {

class MainGame : public Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace bramblewick
