#pragma once
#include <string>
#include <vector>

#include "core/Reward.h"

namespace bramblewick {

// Rewards handed out together.
struct RewardList {
    std::string _rewardListType;  // not used by any rule
    std::vector<Reward> _rewards;
};

}  // namespace bramblewick
