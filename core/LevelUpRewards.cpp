/*
 * Turns a finished merge into the rewards of a level-up. The perk level picks a row of the tuning
 * table, the player level fixes the element and price levels, and the merge result's new level
 * decides which periodic rewards join the list. Building only assembles the list, while giving
 * builds it once and hands that same list to the reward controller. Neither step checks that the
 * merge raised the level, so that is up to the caller.
 */
#include "core/LevelUpRewards.h"
#include "base/Diagnostics.h"

#include <algorithm>

#include "core/GameCore.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {

int32_t LevelUpRewards::GetSkillLevel(const GameCore& core) {
    // The perk's value comes from a data file: a row past any table is the last row (below).
    return SaturatingCast<int32_t>(core.GetSkillPointsController().GetSkillValue(SkillPerk::LevelUp));
}

// Keeps the result between 0 and the player level, even for a negative offset. Level 12 with
// offset 3 gives 9, level 2 with offset 5 gives 0, and the starting level -1 gives 0.
static int32_t LevelsBelow(int32_t playerLevel, int32_t backwards) {
    return std::max(0, std::min(playerLevel - backwards, playerLevel));
}

RewardList LevelUpRewards::BuildLevelUpRewardList(GameCore& core, const MergeResult& mergeResult,
                                                  const std::vector<LevelUpPointsRewardDB>& table) {
    RewardList rewardList;
    // This must come before the row clamp, because size() - 1 wraps around on an empty table. The
    // list then lacks even the skill point.
    if (table.empty()) {
        Diagnostics::Report("The level-up reward table is empty");
        return rewardList;
    }
    // A perk beyond the table (the tuning must not allow it) takes the last row rather than nothing.
    size_t rowIndex = static_cast<size_t>(std::max(GetSkillLevel(core), 0));
    // The index was raised to at least 0 before the cast, since a negative perk value would become
    // a huge size_t. With 5 rows, perk level 7 uses row 4.
    if (rowIndex >= table.size()) {
        Diagnostics::Report("No level-up reward row ", rowIndex, ", using row ", table.size() - 1);
        rowIndex = table.size() - 1;
    }
    const LevelUpPointsRewardDB& row = table[rowIndex];
    const int32_t playerLevel = core.GetElementsController().GetPlayerLevel();
    const int32_t postLevel = mergeResult._postLevel;

    rewardList._rewards.push_back(Reward::OfSkillPoints(1));
    // The tests are independent: level 20 passes both this one and the one for 5, level 8 only
    // this one.
    if (postLevel % 4 == 0) {
        for (int32_t i = 0; i < row._amountElmentRewars; ++i) {
            rewardList._rewards.push_back(Reward::OfElement(LevelsBelow(playerLevel, row._elementLevelBackwards)));
        }
    }
    if (postLevel % 5 == 0) rewardList._rewards.push_back(Reward::OfHC(row._HC));
    const LInt price = core.GetStore().GetMergeElementCost(LevelsBelow(playerLevel, row._rewarMaxLevelBackwards));
    // The row holds a percentage, so a price of 2000 at 15 gives 300 points.
    rewardList._rewards.push_back(Reward::OfPoints((price * row._percentageMaxLevelElementReward) / 100.0f));
    return rewardList;
}

RewardList LevelUpRewards::GiveLevelUpRewardList(GameCore& core, const MergeResult& mergeResult,
                                                 const std::vector<LevelUpPointsRewardDB>& table) {
    RewardList rewardList = BuildLevelUpRewardList(core, mergeResult, table);
    core.GetRewardController().GiveRewards(rewardList);
    return rewardList;
}

}  // namespace bramblewick
