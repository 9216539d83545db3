/*
 * Fills the level-up screen from its data map: the merged creatures, the new one and the rewards,
 * which arrive as JSON text. Start groups the rewards into slots, cuts them to the places
 * available and positions them by the layout for their number. The animation then drives the rest
 * through named events, which play the slots' sounds and finally allow a tap on the background.
 * HideWithAnimation sends the tutorial on if it is not finished yet.
 */
#include "ui/screens/rewards/UILevelUp.h"
#include "base/MessageNames.h"

#include <algorithm>
#include <charconv>

#include "persistence/GamePersistencySystem.h"
#include "data/DataMap.h"
#include "base/Messenger.h"
#include "ui/screens/rewards/RewardListJson.h"
#include "ui/popups/UIElementDynamic.h"
#include "ui/popups/UIPopup.h"

namespace bramblewick {

namespace {

// Without save data the tutorial counts as unfinished, so HideWithAnimation still sends its
// message.
bool HasFinishedTutorial() {
    const GamePersistencySystem* persistency = GamePersistencySystem::Get();
    const AllGameSaveData* data = persistency != nullptr ? persistency->GetData() : nullptr;
    if (data == nullptr) return false;
    const auto& misc = data->_gameSpecificData._miscUISaveData;
    return misc != nullptr && misc->_hasFinishedTutorial;
}

struct Slot {
    Reward reward;
    int32_t count = 1;
};

// Equal creature rewards share one slot ("x 2"): a rich level-up row can hand out more rewards
// than the screen has slots.
std::vector<Slot> SlotsOf(const std::vector<Reward>& rewards) {
    std::vector<Slot> slots;
    for (const Reward& reward : rewards) {
        // Only creature rewards are merged, and each group stays where its first member stood.
        // Creature 3, points, creature 3 becomes two slots: creature 3 with count 2, then the
        // points. Two points rewards keep a slot each.
        if (reward._rewardType == Reward::Element) {
            auto same = std::find_if(slots.begin(), slots.end(), [&](const Slot& slot) {
                return slot.reward._rewardType == Reward::Element &&
                       slot.reward._elementOfLevel == reward._elementOfLevel;
            });
            if (same != slots.end()) {
                ++same->count;
                continue;
            }
        }
        slots.push_back({reward, 1});
    }
    return slots;
}

void ShowLevel(const Ref<UIElementDynamic>& element, int32_t level) {
    if (UIElementDynamic* e = element.Get()) e->SetElementLevel(level);
}

}  // namespace

void UILevelUp::Start() {
    UIPopup* popup = GetParent();
    if (popup != nullptr) popup->SetBackgroundClickEnabled(false);
    const DataMap* map = GetDataMapOrNull();
    const int32_t preLevel = map != nullptr ? map->GetInt("preLevel") : 0;
    const int32_t postLevel = map != nullptr ? map->GetInt("postLevel") : 0;
    ShowLevel(_elementLeft, preLevel);
    // Both sides show the same level, the one before the merge.
    ShowLevel(_elementRight, preLevel);
    ShowLevel(_elementNew, postLevel);

    // Hidden before the early return below, so that unused slots do not show the template's
    // content.
    for (const Ref<UIReward>& slot : _rewards) {
        if (UIReward* r = slot.Get()) r->GetGameObject().SetActive(false);
    }
    const RewardList rewardList =
        reward_list_json::FromJson(map != nullptr ? map->GetString("rewardList") : std::string());
    const std::vector<Slot> slots = SlotsOf(rewardList._rewards);
    // More rewards than places: the first ones are shown.
    const std::size_t n = std::min({slots.size(), SLOT_COUNT, _rewardLayouts.size()});
    // Also keeps n - 1 from wrapping round when there are no rewards or no layouts.
    if (n == 0) return;
    // The number of layouts is part of the minimum above, so this index exists: 5 slots wanted, 4
    // places and 3 layouts give n = 3 and entry 2.
    const ObjectList& layout = _rewardLayouts[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        UIReward* slot = _rewards[i].Get();
        // The reward of a missing slot is left out; it does not move to the next one.
        if (slot == nullptr) continue;
        slot->SetReward(slots[i].reward, slots[i].count);
        slot->GetGameObject().SetActive(true);
        // A layout with too few places leaves the slot where the template put it.
        if (i < layout.list.size()) {
            if (const GameObject* place = layout.list[i].Get()) {
                slot->GetGameObject().SetLocalPosition(place->GetLocalPosition());
            }
        }
    }
}

void UILevelUp::PlayRewardSound(int rewardIndex) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (rewardIndex < 0 || static_cast<std::size_t>(rewardIndex) >= SLOT_COUNT) return;
    UIReward* slot = _rewards[static_cast<std::size_t>(rewardIndex)].Get();
    // A slot hidden by Start stays silent, so the animation may send events for all slots whatever
    // the number of rewards.
    if (slot != nullptr && slot->GetGameObject().ActiveSelf()) slot->PlaySoundIfValidReward();
}

void UILevelUp::OnLevelUpAnimationFinished() {
    if (UIPopup* popup = GetParent()) popup->SetBackgroundClickEnabled(true);
}

void UILevelUp::HideWithAnimation() {
    if (!HasFinishedTutorial()) Messenger::Broadcast(Messages::GO_TO_NEXT_TUTORIAL_STEP);
}

void UILevelUp::OnAnimationEvent(const std::string& functionName) {
    if (functionName == ANIMATION_FINISHED_EVENT) {
        OnLevelUpAnimationFinished();
        return;
    }
    const std::string_view prefix = PLAY_REWARD_SOUND_EVENT;
    // The name must be longer than the prefix, because the bare event carries no slot number.
    if (functionName.size() > prefix.size() && functionName.compare(0, prefix.size(), prefix) == 0) {
        int index = -1;
        const char* first = functionName.data() + prefix.size();
        const char* last = functionName.data() + functionName.size();
        const auto [end, error] = std::from_chars(first, last, index);
        // The whole rest has to be a number: "PlayRewardSound2" plays slot 2, while
        // "PlayRewardSound2b" stops short of the end and is ignored. "PlayRewardSound-1" does
        // parse, and PlayRewardSound turns it away.
        if (error == std::errc() && end == last) PlayRewardSound(index);
    }
}

}  // namespace bramblewick
