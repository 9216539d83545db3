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

GameDataPackageLoader::FileRead GameDataPackageLoader::ReadVersion(SaveFileVersion version) {
    FileRead read;
    try {
        read._text = version == SaveFileVersion::Current ? _dataSaver->Load() : _dataSaver->LoadBackup();
    } catch (const SaveFileUnreadableError& e) {
        read._unreadable = e.what();
    } catch (const SaveDataDecodeError& e) {
        // Read far enough to know it is no save (larger than any save can be).
        read._damage = e.what();
        read._text = std::string();
    }
    return read;
}

GameDataPackageLoader::LoadResult GameDataPackageLoader::Unreadable(SaveFileVersion version,
                                                                    const std::string& reason) const {
    // Nothing is moved and nothing is loaded in its place: the player's progress may be in that file,
    // and whatever made it unreadable (its permissions, most often) can be put right.
    LoadResult result;
    SaveProblem problem;
    problem._kind = SaveProblem::Kind::FileUnreadable;
    problem._filePath = _dataSaver->GetSaveFilePath(version).string();
    problem._detail = SaveDataDecodeError::Printable(GetFileName()) + ": " + SaveDataDecodeError::Printable(reason);
    result._problem = std::move(problem);
    return result;
}

GameDataPackageLoader::LoadResult GameDataPackageLoader::Load(const DeploymentSettings& settings, uint64_t now) {
    LoadResult result;
    const FileRead current = ReadVersion(SaveFileVersion::Current);
    if (!current._unreadable.empty()) return Unreadable(SaveFileVersion::Current, current._unreadable);
    std::string reason = current._damage;
    if (current._text && reason.empty()) {
        result._data = TryDecode(*current._text, settings, reason);
        if (result._data) return result;
    }

    // The save is missing or damaged: the backup decides. It is read before anything is moved, so a
    // backup that cannot be opened leaves both files as they are.
    const FileRead backup = ReadVersion(SaveFileVersion::Backup);
    if (!backup._unreadable.empty()) return Unreadable(SaveFileVersion::Backup, backup._unreadable);
    if (!current._text) return LoadLoneBackup(backup, settings, now);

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

    if (backup._text) {
        std::string backupReason = backup._damage;
        if (backupReason.empty()) result._data = TryDecode(*backup._text, settings, backupReason);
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

GameDataPackageLoader::LoadResult GameDataPackageLoader::LoadLoneBackup(const FileRead& backup,
                                                                        const DeploymentSettings& settings,
                                                                        uint64_t now) {
    // A backup without its save is what a damaged save leaves once moved aside, until the next save
    // writes the file again. A game stopped before that must come back to the backup, not to a new
    // game whose second save would overwrite it.
    LoadResult result;
    if (!backup._text) return result;  // no file at all: a new player
    std::string reason = backup._damage;
    if (reason.empty()) result._data = TryDecode(*backup._text, settings, reason);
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
