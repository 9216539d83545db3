#pragma once
#include <cstdint>
#include <vector>

#include "core/Data.h"
#include "core/MergeResult.h"
#include "core/RewardList.h"

namespace bramblewick {

class GameCore;

// The rewards of a player level-up. The board builds and gives them after a merge, then shows them.
class LevelUpRewards {
public:
    // The row of the reward table selected by the LevelUp perk: its whole part, 0 without the perk.
    static int32_t GetSkillLevel(const GameCore& core);
    // In this order: 1 skill point; on every 4th level the row's elements; on every 5th level the
    // row's hard currency; points worth a share of the price of a level a few below the player's.
    static RewardList BuildLevelUpRewardList(GameCore& core, const MergeResult& mergeResult,
                                             const std::vector<LevelUpPointsRewardDB>& table);
    // Builds the list, gives it (which saves at once) and returns what was given.
    static RewardList GiveLevelUpRewardList(GameCore& core, const MergeResult& mergeResult,
                                            const std::vector<LevelUpPointsRewardDB>& table);
};

}  // namespace bramblewick
