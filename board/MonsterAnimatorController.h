#pragma once
// Drives a creature's look from its element's state: the animator flags "IsProducing" and
// "IsJumpPoints" and the matching eyes.
#include <string>

#include "platform/engine/Component.h"

namespace bramblewick {

class Animator;
class GameObject;
class MonsterEyesController;

class MonsterAnimatorController : public Component {
public:
    static constexpr const char* IS_PRODUCING = "IsProducing";
    static constexpr const char* IS_JUMP_POINTS = "IsJumpPoints";
    // Sent by the end of the jump clip, so one production gives one jump.
    static constexpr const char* JUMP_FINISHED_EVENT = "OnJumpPointsFinished";

    void SetProducing(bool isProducing);
    void SetJumpPoints(bool isJumping);

    // Layout, filled by the template.
    Animator* _animator = nullptr;
    MonsterEyesController* _eyesController = nullptr;
    GameObject* _body = nullptr;

protected:
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace bramblewick
