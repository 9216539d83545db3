#pragma once
// The save package: one JSON text naming the account, the encoding steps used and the game data.
// It is the whole content of a save file, and the bytes of the cloud copy.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/SaveData.h"
#include "persistence/DeploymentSettings.h"
#include "data/databases/GlobalSettingsDB.h"

namespace bramblewick {

struct PackageSaveDataBase {
    std::string email;
    uint32_t encondingType = 0;
};

// The game data as encoded text.
struct PackageSaveDataString : PackageSaveDataBase {
    std::string gameData;
};

// No encoding at all: the tree itself, readable in any editor.
struct PackageSaveDataDebug : PackageSaveDataBase {
    AllGameSaveData gameData;
};

class PackageSaveDataFormatter {
public:
    // While nobody is signed in the package carries this in place of an address.
    static constexpr const char* NO_EMAIL = "no email";

    // Compact JSON with the members in the order email, encondingType, gameData; with every switch
    // off, indented JSON with the tree as an object and encondingType 0.
    static std::string SerializeToJson(const AllGameSaveData& allSaveData, const DataStoreProperties& switches,
                                       const std::string& email, const DeploymentSettings& settings);
    // Reads with the steps recorded in the package, whatever the current switches; the email is
    // not looked at. Throws SaveDataDecodeError naming the step that failed.
    static AllGameSaveData DeserializeFromJson(std::string_view jsonData, const DeploymentSettings& settings);

    // The recorded encoding of a package, without decoding its data. Throws SaveDataDecodeError.
    static PackageSaveDataBase ReadBase(std::string_view jsonData);
};

}  // namespace bramblewick
