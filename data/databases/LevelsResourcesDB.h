#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/databases/GameDatabaseLoader.h"
#include "platform/math/Vector2.h"

namespace bramblewick {

// One authored entry: the visuals of three consecutive element levels. Templates and images are
// resource paths; an empty image means the store shows its egg instead.
struct LevelResourceDB {
    std::string _prefab0;
    std::string _sprite0;
    Vector2 _offset0;
    std::string _prefab1;
    std::string _sprite1;
    Vector2 _offset1;
    std::string _prefab2;
    std::string _sprite2;
    Vector2 _offset2;
};

// The visuals of one element level.
struct LevelResourceElementDB {
    std::string _prefab;     // creature template shown on the board
    std::string _sprite;     // image shown in the element store
    Vector2 _storeOffset;    // added to the store image's position

    bool operator==(const LevelResourceElementDB&) const = default;
};

struct LevelsResourcesDB : GameDatabaseLoader<LevelsResourcesDB> {
    static std::string GetDatabasePath() { return "Data/LevelsResourcesDB"; }

    // Rebuilds _levelsResources from the authored list: level n comes from entry n / 3, slot n % 3.
    void ParseData();

    std::vector<LevelResourceDB> _levelsResourcesEditor;
    // Derived by ParseData, one entry per element level; not read from the file.
    std::vector<LevelResourceElementDB> _levelsResources;
};

void ReadDatabaseRecord(const nlohmann::json& document, LevelsResourcesDB& record);

}  // namespace bramblewick
