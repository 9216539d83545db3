#pragma once
#include <cstdint>
#include <vector>

#include "core/Data.h"
#include "core/SaveData.h"

namespace bramblewick {

// Skill points and the perks bought with them. Perks are pointers into the core's skill tree.
class SkillPointsController {
public:
    void SetSkillTreeDB(const SkillTree& skillTreeDB) { _skillTreeDB = &skillTreeDB; }
    const SkillTree& GetSkillTree() const { return *_skillTreeDB; }

    int32_t GetAmount() const { return _currentAmount; }
    // Broadcasts "OnSkillPointAdded".
    void AddAmount(int32_t skillPoints);
    bool SpendAmount(int32_t skillPoints);

    // A perk id that is not in the tree unlocks nothing.
    void UnlockSkillTreeNode(int32_t skillId);
    bool IsSkillTreeNodeUnlocked(int32_t id) const;
    void PurchaseSkill(int32_t id, int32_t skillPointsCost, const SkillPerk& skill);
    // Capacity perks act once, here; the other types are read through GetSkillValue.
    void ApplySkill(const SkillPerk& skill);
    // The best unlocked value of a type: perks of one type do not add up. 0 when none is unlocked.
    float GetSkillValue(SkillPerk::SkillType type) const;
    const std::vector<const SkillPerk*>& GetUnlockedSkills() const { return _unlockedSkills; }

    SkillPointsControllerSaveData GetSaveData() const;
    // Capacity perks are not applied again: the enlarged capacities are saved with their owners.
    void LoadFromSaveData(const SkillPointsControllerSaveData& record);

    int32_t _currentAmount = 0;
    std::vector<const SkillPerk*> _unlockedSkills;

private:
    static const SkillTree& EmptyTree();
    const SkillTree* _skillTreeDB = &EmptyTree();
};

}  // namespace bramblewick
