#pragma once
#include "core/Reward.h"
#include "core/RewardList.h"

namespace bramblewick {

// Hands rewards to the controllers of the core.
class RewardController {
public:
    void GiveReward(const Reward& reward);
    // Gives every reward in order, then saves at once (also for an empty list).
    void GiveRewards(const RewardList& rewardList);
};

}  // namespace bramblewick
