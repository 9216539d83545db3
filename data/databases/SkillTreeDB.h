/*
 * Pairs a skill tree with the resource path it is loaded from, and offers a read-only lookup by
 * perk id so callers need not search the tree.
 */
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Data.h"
#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick {

struct SkillTreeDB : GameDatabaseLoader<SkillTreeDB> {
    static std::string GetDatabasePath() { return "Data/SkillTreeDB"; }

    // The perk with that id, or nullptr.
    const SkillPerk* GetSkillTreeById(int32_t id) const;

    SkillTree _skillTreeDB;
};

void ReadDatabaseRecord(const nlohmann::json& document, SkillTreeDB& record);

}  // namespace bramblewick
