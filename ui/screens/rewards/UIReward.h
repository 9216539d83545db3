#pragma once
// One reward slot of the reward screens: a picture per reward kind (points, skill points, hard
// currency, creature), the amount as "x <amount>", and the creature picture for a creature reward.
#include <array>
#include <cstdint>
#include <optional>

#include "core/Reward.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

namespace bramblewick {

class UIElementDynamic;

class UIReward : public Component {
public:
    // `count` above 1: several equal creatures shown in one slot, with "x <count>".
    void SetReward(const Reward& reward, int32_t count = 1);
    const std::optional<Reward>& GetReward() const { return _reward; }
    int32_t GetCount() const { return _count; }
    void RefreshVisuals();
    // Plays the slot's sound, if it holds a reward.
    void PlaySoundIfValidReward();

    // Set in the template: one object per reward kind, in the order of Reward::RewardType.
    std::array<Ref<GameObject>, Reward::MAX> _gameObjects;
    Ref<Text> _text;
    Ref<UIElementDynamic> _elementReward;

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<Reward> _reward;
    int32_t _count = 1;
    std::optional<int32_t> _shownElementLevel;
};

}  // namespace bramblewick
