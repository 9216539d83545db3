/*
 * Answers perk lookups by passing the id to the tree.
 */
#include "data/databases/SkillTreeDB.h"

namespace bramblewick {

const SkillPerk* SkillTreeDB::GetSkillTreeById(int32_t id) const { return _skillTreeDB.GetSkillById(id); }

}  // namespace bramblewick
