#pragma once
// The screen of the points earned while the player was away: one star per tier reached, and no
// card for a tier that was not. The
// rewards are revealed one after another once the player has accepted the alert that opens with
// the screen ("OnAcceptOfflineEarnings").
#include <array>

#include "core/RewardList.h"
#include "platform/engine/Ref.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/screens/rewards/UIOfflineReward.h"

namespace bramblewick {

class UIOfflineEarnings : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIOfflineEarnings";
    static constexpr std::size_t SLOT_COUNT = 4;

    void OnAcceptOfflineEarnings();
    const RewardList& GetRewardList() const { return _rewardList; }

    // Set in the template.
    std::array<Ref<UIOfflineReward>, SLOT_COUNT> _rewards;
    float _delayRewardAnimation = 1.0f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowUsedSlotsOnly();

    RewardList _rewardList;
    std::size_t _slotsUsed = 0;
    bool _subscribed = false;
};

}  // namespace bramblewick
