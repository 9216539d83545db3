#pragma once
// Turns save trees into save files and back, for one player at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SaveData.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/ISaveData.h"
#include "persistence/SaveProblem.h"
#include "data/databases/GlobalSettingsDB.h"

namespace bramblewick {

class GameDataPackageLoader {
public:
    struct LoadResult {
        std::unique_ptr<AllGameSaveData> _data;  // none: there is no usable save
        std::optional<SaveProblem> _problem;     // a damaged file was moved aside
    };

    explicit GameDataPackageLoader(std::filesystem::path saveFolder = ISaveData::GetDefaultSaveFolder(),
                                   std::size_t maxFileBytes = DeploymentSettings::DEFAULT_MAX_SAVE_BYTES);

    // Throws SaveWriteError; the previous file stays as it was.
    void Save(const AllGameSaveData& data, const DataStoreProperties& switches, const std::string& email,
              const DeploymentSettings& settings);
    // Never throws a decoding error. A file that exists but cannot be read or decoded (an empty one
    // included) is moved aside under a name that says so, and the backup is used when it decodes;
    // so is a backup found without its save.
    LoadResult Load(const DeploymentSettings& settings, uint64_t now);
    // Throws std::filesystem::filesystem_error when a file exists but cannot be removed.
    bool Delete();
    // Decodes a downloaded package; throws SaveDataDecodeError.
    static AllGameSaveData GetDataFromBuffer(std::string_view byteArray, const DeploymentSettings& settings);

    void SetFileName(std::string fileName) { _dataSaver->SetFileName(std::move(fileName)); }
    std::string GetFileName() const { return _dataSaver->GetFileName(); }
    std::string GetSaveDataFilePath() const { return _dataSaver->GetSaveDataFilePath(); }
    static std::string GetDefaultSaveDataFilePath() { return ISaveData::DEFAULT_FILE_NAME; }

    ISaveData& GetDataSaver() { return *_dataSaver; }
    const ISaveData& GetDataSaver() const { return *_dataSaver; }

private:
    LoadResult LoadLoneBackup(const DeploymentSettings& settings, uint64_t now);

    std::unique_ptr<ISaveData> _dataSaver;
};

}  // namespace bramblewick
