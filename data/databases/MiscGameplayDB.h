/*
 * Couples the offline earnings table with the resource path it is loaded from; the loader base
 * takes the type itself, and ReadDatabaseRecord is its JSON reader.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Data.h"
#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick {

struct MiscGameplayDB : GameDatabaseLoader<MiscGameplayDB> {
    static std::string GetDatabasePath() { return "Data/MiscGameplayDB"; }

    // Ascending seconds, non-decreasing cumulative percentages.
    std::vector<OffLineEarningDB> _offlineEarningsDB;
};

void ReadDatabaseRecord(const nlohmann::json& document, MiscGameplayDB& record);

}  // namespace bramblewick
