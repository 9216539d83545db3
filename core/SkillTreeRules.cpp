/*
 * Tests a perk's prerequisites by asking the skill points controller about each id, stopping at
 * the first one still locked.
 */
#include "core/SkillTreeRules.h"

#include <algorithm>

#include "core/SkillPointsController.h"

namespace bramblewick {

bool SkillTreeRules::HasUnlockedDependencies(const SkillPerk& skill, const SkillPointsController& skillPoints) {
    return std::all_of(skill._unlockDependenciesIds.begin(), skill._unlockDependenciesIds.end(),
                       [&skillPoints](int32_t id) { return skillPoints.IsSkillTreeNodeUnlocked(id); });
}

}  // namespace bramblewick
