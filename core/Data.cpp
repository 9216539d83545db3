/*
 * Looks up tuning records by linear search, where the first match wins if a key occurs twice. The
 * returned pointers lead into the vectors of the tables, so they hold only while those vectors
 * stay unchanged.
 */
#include "core/Data.h"

#include <algorithm>

namespace bramblewick {

const Booster* BoostersType::GetBoosterByLevel(int32_t level) const {
    for (const Booster& booster : _booster) {
        if (booster._level == level) return &booster;
    }
    return nullptr;
}

// Yields 0 for an empty list as well as for one that defines only level 0, so the result does not
// prove that a record exists.
int32_t BoostersType::GetBoosterMaxLevel() const {
    int32_t maxLevel = 0;
    for (const Booster& booster : _booster) maxLevel = std::max(maxLevel, booster._level);
    return maxLevel;
}

static const BoostersType* FindBoostersType(const std::vector<BoostersType>& boosters, BoostersType::BoosterType type) {
    for (const BoostersType& entry : boosters) {
        if (entry._boosterType == type) return &entry;
    }
    return nullptr;
}

const Booster* Boosters::GetBoosterByLevel(BoostersType::BoosterType type, int32_t level) const {
    const BoostersType* entry = FindBoostersType(_boosters, type);
    return entry != nullptr ? entry->GetBoosterByLevel(level) : nullptr;
}

int32_t Boosters::GetBoosterMaxLevel(BoostersType::BoosterType type) const {
    const BoostersType* entry = FindBoostersType(_boosters, type);
    return entry != nullptr ? entry->GetBoosterMaxLevel() : 0;
}

const SkillPerk* SkillTree::GetSkillById(int32_t id) const {
    for (const SkillPerk& perk : _skillTreeDB) {
        if (perk._id == id) return &perk;
    }
    return nullptr;
}

}  // namespace bramblewick
