#pragma once
// One slot of the HUD's arena-capacity strip: lit while a creature produces in it, dim while free,
// and a short bounce when the player taps a creature with the arena full.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class Animator;

class ArenaCapacityElement : public Component {
public:
    static constexpr const char* CAPACITY_REACHED_ANIMATION = "CapacityReached";

    void SetActive(bool active);
    void SetEnabled(bool enabled);
    void PlayCapacityReachedAnimation();

    Ref<GameObject> _active;
    Ref<GameObject> _inactive;
    // Plays CAPACITY_REACHED_ANIMATION; may be left empty.
    Ref<Animator> _animation;
};

}  // namespace bramblewick
