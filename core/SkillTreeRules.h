#pragma once
#include "core/Data.h"

namespace bramblewick {

class SkillPointsController;

// Rules of the skill tree shared by its screen, nodes and links.
class SkillTreeRules {
public:
    // True when every prerequisite of the perk is unlocked (so always for a perk without any).
    static bool HasUnlockedDependencies(const SkillPerk& skill, const SkillPointsController& skillPoints);
};

}  // namespace bramblewick
