/*
 * Routes each reward by its kind to the part of the game core that keeps it, and saves once after
 * a whole list. GiveReward does not call Save itself, so a caller using it alone must see to that.
 */
#include "core/RewardController.h"

#include "core/GameCore.h"
#include "base/Singleton.h"

namespace bramblewick {

void RewardController::GiveReward(const Reward& reward) {
    GameCore& core = *WeakSingleton<GameCore>::Get();
    switch (reward._rewardType) {
        case Reward::Points: core.GetSoftCurrencyController().AddAmount(reward._points); break;
        case Reward::SkillPoints: core.GetSkillPointsController().AddAmount(reward._skillPoints); break;
        case Reward::HC: core.GetHardCurrencyController().AddAmount(reward._HC); break;
        case Reward::Element: {
            MergeElementsController& warehouse = core.GetElementsController();
            // A full warehouse does not lose the reward: the factory places it when a slot frees up.
            if (warehouse.HasEmptySlot()) {
                warehouse.AddGameElementAt(MergeElementDescriptor::Element, reward._elementOfLevel, warehouse.GetEmptySlot());
            } else {
                core.GetFactoryFreeMergeElements().AddRewardElementLevel(reward._elementOfLevel);
            }
            break;
        }
        // MAX and unknown kinds give nothing.
        default: break;
    }
}

void RewardController::GiveRewards(const RewardList& rewardList) {
    for (const Reward& reward : rewardList._rewards) GiveReward(reward);
    // Saving after the loop puts the whole list in one save; saving inside it could record a
    // partly paid list.
    WeakSingleton<GameCore>::Get()->Save();
}

}  // namespace bramblewick
