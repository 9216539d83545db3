#pragma once
// Fits the main camera to the board's world: one world unit per `_screenUnitsPerWorldUnit`
// screen units, world (0, 0) at the bottom-left corner of the screen.
#include "platform/engine/Component.h"

namespace bramblewick {

class BoardCameraFit : public Component {
public:
    float _screenUnitsPerWorldUnit = 100.0f;

    void Fit();

protected:
    void Awake() override { Fit(); }
    void Start() override { Fit(); }
};

}  // namespace bramblewick
