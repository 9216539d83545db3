#include "ui/screens/rewards/UIOfflineEarnings.h"
#include "base/MessageNames.h"

#include "base/Callback.h"
#include "data/DataMap.h"
#include "base/Messenger.h"
#include "platform/engine/RectTransform.h"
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
    ShowUsedSlotsOnly();
}

void UIOfflineEarnings::ShowUsedSlotsOnly() {
    // The slots stand in a row in the template; the ones with a reward keep its spacing, centred
    // on the row, and the others go away: an empty card would promise a reward that never comes.
    std::vector<RectTransform*> row;
    for (const Ref<UIOfflineReward>& slot : _rewards) {
        RectTransform* rect = slot ? slot->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr) return;
        row.push_back(rect);
    }
    const Vector2 first = row.front()->GetAnchoredPosition();
    const Vector2 last = row.back()->GetAnchoredPosition();
    const Vector2 centre = (first + last) * 0.5f;
    const Vector2 step = row.size() > 1 ? (last - first) * (1.0f / static_cast<float>(row.size() - 1)) : Vector2{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool used = i < _slotsUsed;
        row[i]->GetGameObject().SetActive(used);
        if (used) {
            const float offset = static_cast<float>(i) - static_cast<float>(_slotsUsed - 1) * 0.5f;
            row[i]->SetAnchoredPosition(centre + step * offset);
        }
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
