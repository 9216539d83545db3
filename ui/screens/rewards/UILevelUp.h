#pragma once
// The level-up screen: the two merged creatures, the new one and up to four rewards placed by
// the layout for their number. It cannot be closed by a tap beside it until its opening
// animation has ended; closing it during the tutorial moves the tutorial on.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "services/utils/ObjectList.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/screens/rewards/UIReward.h"

namespace bramblewick {

class UIElementDynamic;

class UILevelUp : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UILevelUp";
    static constexpr std::size_t SLOT_COUNT = 4;
    // Animation events: the sound of slot n is "PlayRewardSound<n>".
    static constexpr const char* PLAY_REWARD_SOUND_EVENT = "PlayRewardSound";
    static constexpr const char* ANIMATION_FINISHED_EVENT = "OnLevelUpAnimationFinished";

    void PlayRewardSound(int rewardIndex);
    void OnLevelUpAnimationFinished();
    void HideWithAnimation() override;

    // Set in the template.
    std::array<Ref<UIReward>, SLOT_COUNT> _rewards;
    // Entry n-1 holds the places of the slots when there are n rewards.
    std::vector<ObjectList> _rewardLayouts;
    Ref<UIElementDynamic> _elementLeft;
    Ref<UIElementDynamic> _elementRight;
    Ref<UIElementDynamic> _elementNew;

protected:
    void Start() override;
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace bramblewick
