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
        // A damaged file was moved aside (FileMovedAside), or a file could not be opened and was left
        // as it is (FileUnreadable).
        std::optional<SaveProblem> _problem;
    };

    explicit GameDataPackageLoader(std::filesystem::path saveFolder = ISaveData::GetDefaultSaveFolder(),
                                   std::size_t maxFileBytes = DeploymentSettings::DEFAULT_MAX_SAVE_BYTES);

    // Throws SaveWriteError; the previous file stays as it was.
    void Save(const AllGameSaveData& data, const DataStoreProperties& switches, const std::string& email,
              const DeploymentSettings& settings);
    // Never throws a decoding error. A file that does not decode (an empty one included) is moved
    // aside under a name that says so, and the backup is used when it decodes; so is a backup found
    // without its save. A file that cannot be opened or read is no damage: then nothing is moved or
    // loaded, and the result carries a FileUnreadable problem.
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
    // One version of the player's file as read: its text (none: no file), or why it is damaged, or
    // why it could not be read at all.
    struct FileRead {
        std::optional<std::string> _text;
        std::string _damage;
        std::string _unreadable;
    };

    FileRead ReadVersion(SaveFileVersion version);
    LoadResult Unreadable(SaveFileVersion version, const std::string& reason) const;
    LoadResult LoadLoneBackup(const FileRead& backup, const DeploymentSettings& settings, uint64_t now);

    std::unique_ptr<ISaveData> _dataSaver;
};

}  // namespace bramblewick
