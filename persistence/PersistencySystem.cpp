/*
 * Keeps the current save tree in step with the running systems and with one file per player. A
 * save pulls the systems' state into the tree, adds the elapsed play time, and hands the tree to
 * the package loader with the encoding switches, email and deployment settings. A load runs the
 * other way, replacing the tree and then pushing it to the systems. Delayed saves end in the same
 * Save as immediate ones. Failures caught on the way become a SaveProblem for the reporter, and
 * paths that could not be opened are remembered so that later saves refuse them.
 */
#include "persistence/PersistencySystem.h"

#include <algorithm>
#include <iostream>

#include "persistence/DataEncoderSequence.h"
#include "persistence/PackageSaveData.h"
#include "base/GameTime.h"
#include "data/databases/DataBase.h"

namespace bramblewick {

namespace {

// Falls back to default-constructed settings while no DataBase exists, so saving works before the
// databases are up. The fallback is static because a reference to it is returned.
const GlobalSettingsDB& GlobalSettings() {
    static const GlobalSettingsDB defaults;
    const DataBase* dataBase = Singleton<DataBase>::Get();
    return dataBase != nullptr ? dataBase->_globalSetings : defaults;
}

}  // namespace

PersistencySystemBase::PersistencySystemBase() = default;

// Makes no last save: overrides of SystemsToData in derived classes can no longer be reached from
// a base destructor. A final save has to be requested earlier, through SaveBeforeClosing.
PersistencySystemBase::~PersistencySystemBase() {
    // The pending call would run on a destroyed object.
    if (Singleton<DelayedCallbackController>::IsValid()) CancelDelayedSave();
}

void PersistencySystemBase::SetSaveFolder(std::filesystem::path saveFolder) {
    _gameDataPackage.GetDataSaver().SetSaveFolder(std::move(saveFolder));
}

// The size limit is given to the loader at construction, so a new limit means a new loader. Folder
// and file name are copied out first and carried over, which keeps the player's path unchanged.
void PersistencySystemBase::SetDeploymentSettings(DeploymentSettings settings) {
    _deploymentSettings = std::move(settings);
    const std::string fileName = _gameDataPackage.GetDataSaver()._fileName;
    const std::filesystem::path folder = GetSaveFolder();
    _gameDataPackage = GameDataPackageLoader(folder, _deploymentSettings._maxSaveFileBytes);
    _gameDataPackage.SetFileName(fileName);
}

std::string PersistencySystemBase::GetUserEmail() const {
    return _userEmailSource ? _userEmailSource() : std::string(PackageSaveDataFormatter::NO_EMAIL);
}

// Asked anew at each save, so a server value that arrives mid-session takes effect with the next
// write. Both a missing source and a source without a value fall through to the global settings.
DataStoreProperties PersistencySystemBase::GetWriteSwitches() const {
    if (_serverEncodingTypeSource) {
        if (const std::optional<uint32_t> encodingType = _serverEncodingTypeSource()) {
            return CustomDataEncoderSequence::EncodingTypeToProperties(*encodingType);
        }
    }
    return GlobalSettings()._dataStoreProperties;
}

std::string PersistencySystemBase::SerializeToJson(const AllGameSaveData& data) const {
    return PackageSaveDataFormatter::SerializeToJson(data, GetWriteSwitches(), GetUserEmail(), _deploymentSettings);
}

void PersistencySystemBase::SaveScheduled() {
    // The delay runs from the first request and later ones do not extend it: ten calls while one
    // is pending still give one save, at the time the first call set.
    if (_delayedCallId != DelayedCallbackController::INVALID_DELAYED_CALL_ID) return;
    DelayedCallbackController* delayedCalls = Singleton<DelayedCallbackController>::Get();
    if (delayedCalls == nullptr) {
        // Nothing can run it later; saving now loses nothing.
        std::cerr << "No delayed-call controller: saving at once" << std::endl;
        Save();
        return;
    }
    _delayedCallId =
        delayedCalls->Add([this] { Save(); }, GlobalSettings()._game._delayedSaveTime, DelayedCallType::SystemTime);
}

void PersistencySystemBase::CancelDelayedSave() {
    if (_delayedCallId == DelayedCallbackController::INVALID_DELAYED_CALL_ID) return;
    if (DelayedCallbackController* delayedCalls = Singleton<DelayedCallbackController>::Get()) {
        delayedCalls->CancelCallback(_delayedCallId);
    }
    // Cleared even when the controller is already gone, since a stale id would make SaveScheduled
    // ignore every later request.
    _delayedCallId = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
}

void PersistencySystemBase::Save() {
    if (!_isEnabled) return;
    if (!_data) {
        std::cerr << "Save without a current save tree: nothing written" << std::endl;
        return;
    }
    // This save covers whatever the pending one was for. When the pending call itself led here,
    // this also frees the id so that SaveScheduled can queue again.
    CancelDelayedSave();
    try {
        SystemsToData();
        // In milliseconds: with a last stamp of 10000 and a clock at 70000, 60000 is added. With
        // the clock at 5000 nothing is added, and counting goes on from the new time.
        const uint64_t now = GameTime::GetTimestampMiliseconds();
        // A clock set back is no play, and no reason to wrap the total around.
        if (now > _lastTimeStamp) _data->_gameUserData._gamePlayTime += now - _lastTimeStamp;
        _lastTimeStamp = GameTime::GetTimestampMiliseconds();
        // Thrown inside the try so that a refused write takes the same path as a failed one. The
        // tree has been updated by then, so only the disk lags behind.
        if (IsSaveFileUnreadable()) {
            throw SaveWriteError(GetSaveDataFilePath() +
                                 " could not be opened when it was loaded and is not written over");
        }
        _gameDataPackage.Save(*_data, GetWriteSwitches(), GetUserEmail(), _deploymentSettings);
    } catch (const std::exception& e) {
        std::cerr << "Save failed: " << e.what() << std::endl;
        // Updated at every failure, even when the report below is held back.
        _lastSaveError = e.what();
        // Once per run of failures: a full disk would otherwise raise an alert at every merge. The
        // last save of all is always told, since nothing comes after it.
        if (!_writeFailureReported || _closing) {
            _writeFailureReported = true;
            SaveProblem problem;
            problem._kind = SaveProblem::Kind::WriteFailed;
            problem._filePath = GetSaveDataFilePath();
            problem._detail = e.what();
            problem._willRetry = !_closing;
            Report(problem);
        }
        return;
    }
    _writeFailureReported = false;
    _lastSaveError.reset();
    ++_savesWritten;
    if (_uploadAfterSave) _uploadAfterSave();
}

void PersistencySystemBase::SaveBeforeClosing() {
    // Set before saving because Save reads it, both to force the report and to mark the problem as
    // one without a retry.
    _closing = true;
    Save();
}

// A failed Load leaves no tree, and Save writes nothing without one, so an empty tree is set
// first. If the file exists but could not be opened, this Save fails and leaves it untouched.
void PersistencySystemBase::InitialLoad() {
    if (Load()) return;
    SetData(AllGameSaveData());
    Save();
}

void PersistencySystemBase::TakeLoadResult(GameDataPackageLoader::LoadResult& result,
                                           const std::filesystem::path& path) {
    // Forgotten before the result is looked at, so a load that now succeeds lifts the hold, and a
    // repeated failure does not list the path twice.
    std::erase(_unreadableFiles, path);
    if (!result._problem) return;
    if (result._problem->_kind == SaveProblem::Kind::FileUnreadable) {
        std::cerr << "Save file left as it is: " << result._problem->_detail << std::endl;
        _unreadableFiles.push_back(path);
        // The notice says that nothing will be saved over the file; the failed saves that follow need
        // no alert of their own.
        if (IsSaveFileUnreadable()) _writeFailureReported = true;
    } else {
        std::cerr << "Save file moved aside: " << result._problem->_detail << std::endl;
    }
    Report(*result._problem);
}

// Compares the path in use at the moment of the call, so switching the file name switches the
// answer too.
bool PersistencySystemBase::IsSaveFileUnreadable() const {
    const std::filesystem::path path = _gameDataPackage.GetDataSaver().GetSaveFilePath(SaveFileVersion::Current);
    return std::find(_unreadableFiles.begin(), _unreadableFiles.end(), path) != _unreadableFiles.end();
}

bool PersistencySystemBase::Load() {
    GameDataPackageLoader::LoadResult result =
        _gameDataPackage.Load(_deploymentSettings, GameTime::GetTimestampMiliseconds());
    TakeLoadResult(result, _gameDataPackage.GetDataSaver().GetSaveFilePath(SaveFileVersion::Current));
    if (!result._data) {
        _data.reset();
        return false;
    }
    // The tree is replaced before DataToSystems runs, so an override that reads GetData sees the
    // loaded one.
    SetData(std::move(*result._data));
    DataToSystems();
    return true;
}

bool PersistencySystemBase::Delete() {
    try {
        const bool deleted = _gameDataPackage.Delete();
        // Gone at the player's request: nothing is left to protect.
        if (deleted) {
            std::erase(_unreadableFiles, _gameDataPackage.GetDataSaver().GetSaveFilePath(SaveFileVersion::Current));
        }
        return deleted;
    } catch (const std::exception& e) {
        std::cerr << "Delete failed: " << e.what() << std::endl;
        SaveProblem problem;
        problem._kind = SaveProblem::Kind::DeleteFailed;
        problem._filePath = GetSaveDataFilePath();
        problem._detail = e.what();
        Report(problem);
        return true;  // there was a file
    }
}

AllGameSaveData PersistencySystemBase::GetDataFromBuffer(std::string_view byteArray) const {
    return GameDataPackageLoader::GetDataFromBuffer(byteArray, _deploymentSettings);
}

// Destroys the previous tree, so pointers obtained earlier from GetData dangle. The time reference
// restarts so that time passed before the swap is not credited to the new tree.
void PersistencySystemBase::SetData(AllGameSaveData data) {
    _data = std::make_unique<AllGameSaveData>(std::move(data));
    ResetPlayTimeReference();
}

// Reads through a separate loader, leaving the current player's file name alone, so the closing
// Save writes to that player's file. An unreadable default save is recorded under its own path.
void PersistencySystemBase::CopyDataFromDefaultUser() {
    GameDataPackageLoader defaultUser(GetSaveFolder(), _deploymentSettings._maxSaveFileBytes);
    defaultUser.SetFileName("");
    GameDataPackageLoader::LoadResult result =
        defaultUser.Load(_deploymentSettings, GameTime::GetTimestampMiliseconds());
    TakeLoadResult(result, defaultUser.GetDataSaver().GetSaveFilePath(SaveFileVersion::Current));
    if (result._data) {
        SetData(std::move(*result._data));
        DataToSystems();
    } else {
        SetData(AllGameSaveData());
        ResetSystemsToNewGame();
    }
    Save();
}

void PersistencySystemBase::ResetPlayTimeReference() { _lastTimeStamp = GameTime::GetTimestampMiliseconds(); }

void PersistencySystemBase::Report(const SaveProblem& problem) const {
    if (_problemReporter) _problemReporter(problem);
}

}  // namespace bramblewick
