#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Data.h"
#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick {

// Display scales of the store images, by element level mod 3.
struct LevelResourcesScale {
    float _scaleS = 0.9f;
    float _scaleM = 0.85f;
    float _scaleL = 0.8f;
};

struct LevelsDB : GameDatabaseLoader<LevelsDB> {
    static std::string GetDatabasePath() { return "Data/LevelsDB"; }

    // Indexed by the value of the level-up perk: row 0 applies without it.
    std::vector<LevelUpPointsRewardDB> _levelUpRewardDB;
    LevelResourcesScale _levelResourcesScale;
    float _storePointsRewardPercent = 80.0f;
    float _storePointsRewardPercentVariation = 1.0f;
};

void ReadDatabaseRecord(const nlohmann::json& document, LevelsDB& record);

}  // namespace bramblewick
