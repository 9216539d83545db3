#include "persistence/GameDataPackageLoader.h"

#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveDataJson.h"

namespace bramblewick {

namespace {

// The tree of a package text, or the reason it has none.
std::unique_ptr<AllGameSaveData> TryDecode(const std::string& text, const DeploymentSettings& settings,
                                           std::string& reason) {
    if (text.empty()) {
        reason = "the file is empty";
        return nullptr;
    }
    try {
        return std::make_unique<AllGameSaveData>(PackageSaveDataFormatter::DeserializeFromJson(text, settings));
    } catch (const SaveDataDecodeError& e) {
        reason = e.what();
    } catch (const std::exception& e) {
        // Decoding only throws its own error; anything else is still a file we cannot use.
        reason = e.what();
    }
    return nullptr;
}

}  // namespace

GameDataPackageLoader::GameDataPackageLoader(std::filesystem::path saveFolder, std::size_t maxFileBytes)
    : _dataSaver(std::make_unique<SaveDataJson>(std::move(saveFolder), maxFileBytes)) {}

void GameDataPackageLoader::Save(const AllGameSaveData& data, const DataStoreProperties& switches,
                                 const std::string& email, const DeploymentSettings& settings) {
    _dataSaver->Save(PackageSaveDataFormatter::SerializeToJson(data, switches, email, settings));
}

GameDataPackageLoader::LoadResult GameDataPackageLoader::Load(const DeploymentSettings& settings, uint64_t now) {
    LoadResult result;
    std::string reason;
    std::optional<std::string> text;
    try {
        text = _dataSaver->Load();
    } catch (const SaveDataDecodeError& e) {
        reason = e.what();
        text = std::string();
    }
    if (!text) return LoadLoneBackup(settings, now);
    if (reason.empty()) {
        result._data = TryDecode(*text, settings, reason);
        if (result._data) return result;
    }

    SaveProblem problem;
    problem._kind = SaveProblem::Kind::FileMovedAside;
    // The address comes from the sign-in provider; keep it from garbling a log line.
    problem._detail = SaveDataDecodeError::Printable(GetFileName()) + ": " + reason;
    try {
        problem._filePath = _dataSaver->MoveAside(SaveFileVersion::Current, now).string();
    } catch (const std::exception& e) {
        problem._filePath = GetSaveDataFilePath();
        problem._detail += "; it could not be moved aside (" + std::string(e.what()) + ")";
    }

    std::optional<std::string> backup;
    std::string backupReason;
    try {
        backup = _dataSaver->LoadBackup();
    } catch (const SaveDataDecodeError& e) {
        backupReason = e.what();
        backup = std::string();
    }
    if (backup) {
        if (backupReason.empty()) result._data = TryDecode(*backup, settings, backupReason);
        if (result._data) {
            problem._restoredFromBackup = true;
        } else {
            problem._detail += "; the backup cannot be used either: " + backupReason;
            try {
                _dataSaver->MoveAside(SaveFileVersion::Backup, now);
            } catch (const std::exception&) {
                // It stays where it is; the next save replaces it.
            }
        }
    }
    result._problem = std::move(problem);
    return result;
}

GameDataPackageLoader::LoadResult GameDataPackageLoader::LoadLoneBackup(const DeploymentSettings& settings,
                                                                        uint64_t now) {
    // A backup without its save is what a damaged save leaves once moved aside, until the next save
    // writes the file again. A game stopped before that must come back to the backup, not to a new
    // game whose second save would overwrite it.
    LoadResult result;
    std::optional<std::string> backup;
    std::string reason;
    try {
        backup = _dataSaver->LoadBackup();
    } catch (const SaveDataDecodeError& e) {
        reason = e.what();
        backup = std::string();
    }
    if (!backup) return result;  // no file at all: a new player
    if (reason.empty()) result._data = TryDecode(*backup, settings, reason);
    if (result._data) return result;

    SaveProblem problem;
    problem._kind = SaveProblem::Kind::FileMovedAside;
    problem._detail = SaveDataDecodeError::Printable(GetFileName()) + ": the backup cannot be used: " + reason;
    try {
        problem._filePath = _dataSaver->MoveAside(SaveFileVersion::Backup, now).string();
    } catch (const std::exception& e) {
        problem._filePath = _dataSaver->GetSaveFilePath(SaveFileVersion::Backup).string();
        problem._detail += "; it could not be moved aside (" + std::string(e.what()) + ")";
    }
    result._problem = std::move(problem);
    return result;
}

bool GameDataPackageLoader::Delete() { return _dataSaver->Delete(); }

AllGameSaveData GameDataPackageLoader::GetDataFromBuffer(std::string_view byteArray,
                                                         const DeploymentSettings& settings) {
    return PackageSaveDataFormatter::DeserializeFromJson(byteArray, settings);
}

}  // namespace bramblewick
