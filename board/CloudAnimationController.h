#pragma once
// A cloud drifting right over the top of the board, wrapping round to the left.
#include "platform/engine/Component.h"

namespace bramblewick {

class CloudAnimationController : public Component {
public:
    static constexpr float WRAP_AT_X = 25.0f;
    static constexpr float RESTART_X = -14.0f;

    float _randomYPosVariation = 0.0f;
    float _minPosX = -5.0f;
    float _maxPosX = 18.0f;
    float _minSpeed = 1.0f;
    float _maxSpeed = 10.0f;
    float _currentSpeed = 1.0f;
    float _initialYPos = 0.0f;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace bramblewick
