/*
 * Defines the global settings record and the values it has before any file is read. Load creates
 * the record with these defaults, then ReadDatabaseRecord overwrites the members that
 * Data/GlobalSettingsDB.json gives, so a default here stays in force wherever the file is silent.
 */
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick {

struct GameSettingsDB {
    int32_t _maxFps = 60;
    float _delayedSaveTime = 30.0f;                   // seconds
    double _uploadBloquedInSeconds = 300.0;           // seconds
    float _downloadServerConfigRetrySeconds = 60.0f;  // seconds
};

// How new saves are encoded when no server configuration says otherwise.
struct DataStoreProperties {
    bool _isPacked = false;
    bool _isCompressed = false;
    bool _isEnchrypted = false;
};

struct GlobalSettingsDB : GameDatabaseLoader<GlobalSettingsDB> {
    static std::string GetDatabasePath() { return "Data/GlobalSettingsDB"; }

    GameSettingsDB _game;
    DataStoreProperties _dataStoreProperties;
};

void ReadDatabaseRecord(const nlohmann::json& document, GlobalSettingsDB& record);

}  // namespace bramblewick
