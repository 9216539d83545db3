#include "board/ArenaCapacityElement.h"

#include "platform/engine/Animator.h"

namespace bramblewick {

void ArenaCapacityElement::SetActive(bool active) {
    if (GameObject* on = _active.Get()) on->SetActive(active);
    if (GameObject* off = _inactive.Get()) off->SetActive(!active);
}

void ArenaCapacityElement::SetEnabled(bool enabled) {
    if (GetGameObject().ActiveSelf() != enabled) GetGameObject().SetActive(enabled);
}

void ArenaCapacityElement::PlayCapacityReachedAnimation() {
    // A hidden slot has no running animator; only the slots on screen bounce.
    if (Animator* animator = _animation.Get(); animator != nullptr && animator->IsActiveAndEnabled()) {
        animator->Play(CAPACITY_REACHED_ANIMATION);
    }
}

}  // namespace bramblewick
