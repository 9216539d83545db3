/*
 * Passes a creature's producing and jump states on to its animator, as boolean flags, and to its
 * eyes, skipping whichever is absent. A call raises the jump flag, and the event sent from the
 * jump clip drops it again.
 */
#include "board/MonsterAnimatorController.h"

#include "board/MonsterEyesController.h"
#include "platform/engine/Animator.h"

namespace bramblewick {

void MonsterAnimatorController::SetProducing(bool isProducing) {
    if (_animator != nullptr) _animator->SetBool(IS_PRODUCING, isProducing);
    if (_eyesController != nullptr) _eyesController->SetProducing(isProducing);
}

void MonsterAnimatorController::SetJumpPoints(bool isJumping) {
    if (_animator != nullptr) _animator->SetBool(IS_JUMP_POINTS, isJumping);
    if (_eyesController != nullptr) _eyesController->SetJumpPoints(isJumping);
}

void MonsterAnimatorController::OnAnimationEvent(const std::string& functionName) {
    // Only the animator's flag drops here; the eyes keep their own half-second of happiness.
    if (functionName == JUMP_FINISHED_EVENT && _animator != nullptr) _animator->SetBool(IS_JUMP_POINTS, false);
}

}  // namespace bramblewick
