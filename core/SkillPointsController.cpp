/*
 * Keeps the skill point balance and the unlocked perks, and turns perks into effects. A purchase
 * pays, records the perk, then applies it; a load only records. Unlocked perks are raw pointers
 * into the tree given to SetSkillTreeDB, so that tree must be set before unlocking or loading, and
 * must stay in place while they are held.
 */
#include "core/SkillPointsController.h"
#include "base/Diagnostics.h"
#include "base/MessageNames.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>

#include "core/GameCore.h"
#include "base/Messenger.h"
#include "base/Singleton.h"

namespace bramblewick {

// The static lives until the program ends, so the tree pointer is valid even before SetSkillTreeDB
// is called.
const SkillTree& SkillPointsController::EmptyTree() {
    static const SkillTree empty;
    return empty;
}

void SkillPointsController::AddAmount(int32_t skillPoints) {
    // Added in 64 bits so that the total saturates: 2147483647 plus 1 stays 2147483647.
    const int64_t sum = static_cast<int64_t>(_currentAmount) + skillPoints;
    _currentAmount = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    Messenger::Broadcast(Messages::ON_SKILL_POINT_ADDED);
}

bool SkillPointsController::SpendAmount(int32_t skillPoints) {
    // Spending the whole balance is allowed: 5 minus 5 is not below zero.
    if (static_cast<int64_t>(_currentAmount) - skillPoints < 0) {
        Diagnostics::Report("Invalid operation with skill points!");
        return false;
    }
    _currentAmount = static_cast<int32_t>(static_cast<int64_t>(_currentAmount) - skillPoints);
    return true;
}

void SkillPointsController::UnlockSkillTreeNode(int32_t skillId) {
    const SkillPerk* perk = _skillTreeDB->GetSkillById(skillId);
    if (perk == nullptr) {
        Diagnostics::Report("Skill ", skillId, " is not in the skill tree");
        return;
    }
    _unlockedSkills.push_back(perk);
}

bool SkillPointsController::IsSkillTreeNodeUnlocked(int32_t id) const {
    return std::any_of(_unlockedSkills.begin(), _unlockedSkills.end(), [id](const SkillPerk* perk) { return perk->_id == id; });
}

void SkillPointsController::PurchaseSkill(int32_t id, int32_t skillPointsCost, const SkillPerk& skill) {
    // Payment comes first, so a refused one leaves perks and capacities untouched. The id and the
    // perk must belong together: the id is recorded, the perk supplies the effect.
    if (!SpendAmount(skillPointsCost)) return;
    UnlockSkillTreeNode(id);
    ApplySkill(skill);
}

namespace {
// A capacity raised by a perk's value, its whole part toward zero. The value comes from a data file:
// one that raises no 32-bit capacity (not a number, or past the range with the capacity) is refused.
std::optional<int32_t> RaisedCapacity(int32_t capacity, const SkillPerk& skill) {
    const float value = skill._value;
    // Converting a float outside the int32_t range is undefined, so this test comes before the
    // cast. Not-a-number fails both comparisons.
    if (value > -2147483648.0f && value < 2147483648.0f) {
        const int64_t raised = int64_t{capacity} + static_cast<int32_t>(value);
        if (raised >= INT32_MIN && raised <= INT32_MAX) return static_cast<int32_t>(raised);
    }
    std::cerr << "Perk " << skill._id << " of value " << value << " cannot raise a capacity of " << capacity
              << std::endl;
    return std::nullopt;
}
}  // namespace

void SkillPointsController::ApplySkill(const SkillPerk& skill) {
    GameCore& core = *WeakSingleton<GameCore>::Get();
    switch (skill._type) {
        case SkillPerk::WarehouseCapacity: {
            MergeElementsController& warehouse = core.GetElementsController();
            // The value passed on is the new total, not the increase: a capacity of 12 and a perk
            // of 4 pass 16.
            if (const auto capacity = RaisedCapacity(warehouse.GetCapacity(), skill)) warehouse.IncreaseCapacity(*capacity, true);
            break;
        }
        case SkillPerk::ArenaCapacity: {
            ArenaController& arena = core.GetArenaController();
            if (const auto capacity = RaisedCapacity(arena.GetCapacity(), skill)) arena.SetCapacity(*capacity);
            break;
        }
        default: break;
    }
}

float SkillPointsController::GetSkillValue(SkillPerk::SkillType type) const {
    float best = 0.0f;
    for (const SkillPerk* perk : _unlockedSkills) {
        // Values of 10 and 25 give 25, not 35.
        if (perk->_type == type) best = std::max(best, perk->_value);
    }
    return best;
}

SkillPointsControllerSaveData SkillPointsController::GetSaveData() const {
    SkillPointsControllerSaveData record;
    record._currentAmount = _currentAmount;
    for (const SkillPerk* perk : _unlockedSkills) record._unlockedSkillTreeNodes.push_back(perk->_id);
    return record;
}

void SkillPointsController::LoadFromSaveData(const SkillPointsControllerSaveData& record) {
    // A negative amount cannot be reached by play; a damaged record starts from zero.
    _currentAmount = std::max(record._currentAmount, 0);
    // Cleared first so that a load replaces the list. An id missing from the tree is reported and
    // left out, so the next save lacks it too.
    _unlockedSkills.clear();
    for (int32_t id : record._unlockedSkillTreeNodes) UnlockSkillTreeNode(id);
}

}  // namespace bramblewick
