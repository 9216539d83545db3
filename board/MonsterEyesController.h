#pragma once
// The creature's eyes follow its state: open while producing, closed while idle, happy for a
// moment after each production. Each look has a left and a right object; either may be absent.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"

namespace bramblewick {

class GameObject;

class MonsterEyesController : public Component {
public:
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr float HAPPY_ANIMATION_DURATION = 0.5f;

    ~MonsterEyesController() override;

    void SetProducing(bool isProducing);
    void SetJumpPoints(bool isJumping);
    void SetProducingInternal(bool isProducing);
    void DelayedCallHappyAnimation();
    static void TrySetActive(GameObject* go, bool active);

    // Layout, filled by the template.
    std::array<GameObject*, 2> _openEyes{};
    std::array<GameObject*, 2> _closedEyes{};
    std::array<GameObject*, 2> _happyEyes{};
    std::uint64_t _happyAnimationStopId = 0;

protected:
    void OnDestroy() override;

private:
    void CancelHappyEnd();
};

}  // namespace bramblewick
