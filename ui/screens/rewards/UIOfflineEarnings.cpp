#include "ui/screens/rewards/UIOfflineEarnings.h"
#include "base/MessageNames.h"

#include "base/Callback.h"
#include "data/DataMap.h"
#include "base/Messenger.h"
#include "ui/screens/rewards/RewardListJson.h"

namespace bramblewick {

void UIOfflineEarnings::Start() {
    Messenger::AddListener(Messages::ON_ACCEPT_OFFLINE_EARNINGS,
                           Callback<>::Make<&UIOfflineEarnings::OnAcceptOfflineEarnings>(this));
    _subscribed = true;
    const DataMap* map = GetDataMapOrNull();
    _rewardList = reward_list_json::FromJson(map != nullptr ? map->GetString("rewardList") : std::string());

    // A long absence reaches more tiers than there are stars: the last star then carries the sum
    // of the rest, so the screen always shows everything that was paid.
    const std::vector<Reward>& rewards = _rewardList._rewards;
    _slotsUsed = std::min(rewards.size(), SLOT_COUNT);
    for (std::size_t i = 0; i < _slotsUsed; ++i) {
        Reward reward = rewards[i];
        if (i + 1 == SLOT_COUNT) {
            for (std::size_t j = SLOT_COUNT; j < rewards.size(); ++j) {
                if (rewards[j]._rewardType == Reward::Points && reward._rewardType == Reward::Points) {
                    reward._points = reward._points + rewards[j]._points;
                }
            }
        }
        if (UIOfflineReward* slot = _rewards[i].Get()) slot->SetReward(reward);
    }
}

void UIOfflineEarnings::OnAcceptOfflineEarnings() {
    for (std::size_t i = 0; i < _slotsUsed; ++i) {
        if (UIOfflineReward* slot = _rewards[i].Get()) {
            slot->PlayDelayedAnimation(_delayRewardAnimation * static_cast<float>(i));
        }
    }
}

void UIOfflineEarnings::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    // The bus may have been emptied since (a scene reset); there is nothing to remove then.
    if (!Messenger::HasEntry(Messages::ON_ACCEPT_OFFLINE_EARNINGS)) return;
    try {
        Messenger::RemoveListener(Messages::ON_ACCEPT_OFFLINE_EARNINGS,
                                  Callback<>::Make<&UIOfflineEarnings::OnAcceptOfflineEarnings>(this));
    } catch (const Messenger::ListenerException&) {
    }
}

}  // namespace bramblewick
