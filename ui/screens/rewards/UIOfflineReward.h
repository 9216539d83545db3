#pragma once
// One reward of the offline-earnings screen: a star that lights up, and the reward it stands for,
// revealed with an animation when its turn comes.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Reward.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class UIReward;

class UIOfflineReward : public Component {
public:
    // The state of the object's animator that reveals the reward.
    static constexpr const char* REVEAL_STATE = "Reveal";

    void SetReward(const Reward& reward);
    const std::optional<Reward>& GetReward() const { return _reward; }
    // Reveals the reward after `time` seconds of the system clock; a pending reveal is replaced.
    void PlayDelayedAnimation(float time);
    void PlayAnimation();
    bool HasPendingAnimation() const { return _animationId != 0; }

    // Set in the template.
    Ref<UIReward> _UiReward;
    Ref<GameObject> _starDisabled;
    Ref<GameObject> _starEnabled;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CancelPending();

    std::optional<Reward> _reward;
    uint64_t _animationId = 0;
    bool _revealed = false;
};

}  // namespace bramblewick
