#pragma once
// Owns the player's current save tree, writes it to the player's file and reads it back, and
// decides when saves happen: at once, or once after a delay so that a burst of changes costs one
// write. Saving and loading never throw into the frame loop: problems are reported through a seam
// (later the alert popup) and written as a diagnostic.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/GameDataPackageLoader.h"
#include "persistence/SaveProblem.h"
#include "base/DelayedCallbackController.h"
#include "base/Singleton.h"
#include "data/databases/GlobalSettingsDB.h"

namespace bramblewick {

class PersistencySystemBase {
public:
    // The signed-in player's e-mail address, or "no email" while nobody is signed in.
    using UserEmailSource = std::function<std::string()>;
    // The `encodingType` of the downloaded server configuration; none until it has been downloaded.
    using ServerEncodingTypeSource = std::function<std::optional<uint32_t>()>;
    // Runs after every save that reached the disk; uploads when a player is signed in and no account
    // flow runs.
    using UploadAfterSave = std::function<void()>;
    using ProblemReporter = std::function<void(const SaveProblem&)>;

    PersistencySystemBase();
    virtual ~PersistencySystemBase();
    PersistencySystemBase(const PersistencySystemBase&) = delete;
    PersistencySystemBase& operator=(const PersistencySystemBase&) = delete;

    // ---- set-up ----
    void SetSaveFolder(std::filesystem::path saveFolder);
    const std::filesystem::path& GetSaveFolder() const { return _gameDataPackage.GetDataSaver().GetSaveFolder(); }
    void SetDeploymentSettings(DeploymentSettings settings);
    const DeploymentSettings& GetDeploymentSettings() const { return _deploymentSettings; }
    void SetUserEmailSource(UserEmailSource source) { _userEmailSource = std::move(source); }
    void SetServerEncodingTypeSource(ServerEncodingTypeSource source) { _serverEncodingTypeSource = std::move(source); }
    void SetUploadAfterSave(UploadAfterSave upload) { _uploadAfterSave = std::move(upload); }
    void SetProblemReporter(ProblemReporter reporter) { _problemReporter = std::move(reporter); }

    std::string GetUserEmail() const;
    // The encoding of the next save: the server configuration's once downloaded, the global
    // settings' before.
    DataStoreProperties GetWriteSwitches() const;
    // The package of a tree as the next save would write it.
    std::string SerializeToJson(const AllGameSaveData& data) const;

    // ---- the player's file ----
    // Empty text: the default user.
    void SetFileName(std::string fileName) { _gameDataPackage.SetFileName(std::move(fileName)); }
    std::string GetFileName() const { return _gameDataPackage.GetFileName(); }
    std::string GetSaveDataFilePath() const { return _gameDataPackage.GetSaveDataFilePath(); }

    void SetEnabled(bool enabled) { _isEnabled = enabled; }

    // Saves once after GameSettingsDB._delayedSaveTime seconds, unless a delayed save is pending.
    void SaveScheduled();
    // Saves at once. Does nothing while saving is disabled or no tree is current (a pending delayed
    // save then stays pending). A write that fails keeps the previous file, is reported once and is
    // tried again at the next save. A player's file that could not be opened when it was loaded is
    // never written over: those saves fail.
    void Save();
    // The save made as the game closes: like Save, but a failure is always reported, and as one that
    // no later save will put right.
    void SaveBeforeClosing();
    // Why the last save that tried to write failed; none when it reached the disk (or none tried).
    const std::optional<std::string>& GetLastSaveError() const { return _lastSaveError; }
    // How many saves of this run reached the disk: what is in the tree now is on the disk once this
    // has grown.
    uint64_t GetSavesWritten() const { return _savesWritten; }
    // Start-up: load the player's file, or start and write a new save.
    void InitialLoad();
    // Loads the current player's file and applies it; false when there is no usable one (no current
    // tree afterwards). A file that is there but cannot be opened stays as it is, is reported, and
    // is not written over until a later load reads it.
    bool Load();
    // Whether the current player's saves are held back because the file could not be opened.
    bool IsSaveFileUnreadable() const;
    // Deletes the current player's file and its backup; the tree stays in memory.
    bool Delete();
    // Decodes a downloaded package without touching the current tree; throws SaveDataDecodeError.
    AllGameSaveData GetDataFromBuffer(std::string_view byteArray) const;
    AllGameSaveData* GetData() { return _data.get(); }
    const AllGameSaveData* GetData() const { return _data.get(); }
    // Replaces the current tree; nothing is applied or written.
    void SetData(AllGameSaveData data);
    // Takes the default user's save as this player's save, or a new game when there is none.
    void CopyDataFromDefaultUser();
    // When the game resumes or regains focus: time in the background is not play.
    void ResetPlayTimeReference();

    virtual void SystemsToData() {}
    virtual void DataToSystems() {}

    GameDataPackageLoader _gameDataPackage;
    std::unique_ptr<AllGameSaveData> _data;
    uint64_t _lastTimeStamp = 0;
    uint64_t _delayedCallId = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
    bool _isEnabled = true;

protected:
    // The systems' side of a new game, when a copy finds no default save.
    virtual void ResetSystemsToNewGame() {}

private:
    void CancelDelayedSave();
    void Report(const SaveProblem& problem) const;
    // Reports the problems of a load of the file at `path`, and remembers whether that file may be
    // written.
    void TakeLoadResult(GameDataPackageLoader::LoadResult& result, const std::filesystem::path& path);

    DeploymentSettings _deploymentSettings;
    UserEmailSource _userEmailSource;
    ServerEncodingTypeSource _serverEncodingTypeSource;
    UploadAfterSave _uploadAfterSave;
    ProblemReporter _problemReporter;
    bool _writeFailureReported = false;
    bool _closing = false;
    std::optional<std::string> _lastSaveError;
    uint64_t _savesWritten = 0;
    // Save files that exist but could not be opened when they were loaded.
    std::vector<std::filesystem::path> _unreadableFiles;
};

template <class U>
class PersistencySystem : public PersistencySystemBase, public Singleton<U> {};

}  // namespace bramblewick
