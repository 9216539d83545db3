#include "online/DataStorageStateMachine.h"

#include <iostream>
#include <utility>

#include "online/AuthenticatorManager.h"
#include "online/DataStorageConnector.h"
#include "online/OnlineServices.h"
#include "persistence/PersistencySystem.h"
#include "base/DelayedCallbackController.h"
#include "base/Singleton.h"

namespace bramblewick {

DataStorageStateMachine::DataStorageStateMachine(OnlineServices& onlineServices)
    : _onlineServices(onlineServices), _dataStorageSynchronizer(std::make_unique<DataStorageConnector>(onlineServices)) {}

DataStorageStateMachine::~DataStorageStateMachine() {
    // The timer would call into a destroyed object.
    if (Singleton<DelayedCallbackController>::IsValid() &&
        _delayedAllowUploadCallbackId != DelayedCallbackController::INVALID_DELAYED_CALL_ID) {
        Singleton<DelayedCallbackController>::Get()->CancelCallback(_delayedAllowUploadCallbackId);
    }
}

void DataStorageStateMachine::Init() { _dataStorageSynchronizer->Init(); }

void DataStorageStateMachine::Update() { _dataStorageSynchronizer->Update(); }

// Touches only the timer and the permission: a transfer already running goes on, and its flag
// stays set.
void DataStorageStateMachine::CancellAllOperations() {
    if (_delayedAllowUploadCallbackId != DelayedCallbackController::INVALID_DELAYED_CALL_ID) {
        if (DelayedCallbackController* delayedCalls = Singleton<DelayedCallbackController>::Get()) {
            delayedCalls->CancelCallback(_delayedAllowUploadCallbackId);
        }
        // Cleared even when there is no controller, because FinishUpload takes an id left here for
        // a running timer and would keep uploads blocked.
        _delayedAllowUploadCallbackId = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
    }
    // Uploads are held back only while a timer is there to lift the hold-back; an upload in flight
    // decides again when it completes.
    if (!_isUploading) _isAllowUpload = true;
}

void DataStorageStateMachine::DownloadUserData(Callback<> onSuccess, IDataConnector::OnFailed onFailed) {
    _onSuccess = std::move(onSuccess);
    _onFailed = std::move(onFailed);
    // The download takes the connector's slot: an upload still in flight will not report any more.
    _isUploading = false;
    _isAllowUploadAfterThisUpload = false;
    // A new download: what was known about the cloud save of the previous one no longer holds.
    _isCloudSaveUnreadable = false;
    _toldNotSynced = false;
    ++_downloads;
    CancellAllOperations();
    _isDownloading = true;
    _dataStorageSynchronizer->DownloadUserData(Callback<>::Make<&DataStorageStateMachine::OnDownloadSuccesCallback>(this),
                                               IDataConnector::OnFailed::Make<&DataStorageStateMachine::OnDownloadFailedCallback>(this));
}

void DataStorageStateMachine::OnDownloadFailedCallback(const DataConnectorError& error) {
    _isDownloading = false;
    // The pair is taken out and the members emptied before the call, so a download started inside
    // the callback keeps the pair it stores.
    const IDataConnector::OnFailed onFailed = std::move(_onFailed);
    _onSuccess = {};
    _onFailed = {};
    onFailed(error);
}

void DataStorageStateMachine::OnDownloadSuccesCallback() {
    _isDownloading = false;
    const Callback<> onSuccess = std::move(_onSuccess);
    const IDataConnector::OnFailed onFailed = std::move(_onFailed);
    _onSuccess = {};
    _onFailed = {};

    std::optional<AllGameSaveData> remote = _dataStorageSynchronizer->GetRemoteUserData();
    // Bytes that this version cannot decode are a cloud save all the same, perhaps from a newer
    // version on another device: never written over without the player's word.
    const bool unreadable = !remote && _dataStorageSynchronizer->HasRemoteUserData();
    const ResolveStatus status = ResolveLocalAndRemoteUserData(remote ? &*remote : nullptr);
    try {
        if (unreadable) {
            KeepUnreadableCloudSave();
        } else {
            ApplyResolution(status, remote);
        }
    } catch (const std::exception& e) {
        // The local save may be half switched; the flow signs the player out, which reloads it.
        std::cerr << "The cloud save could not be applied: " << e.what() << std::endl;
        onFailed(DataConnectorError{});
        return;
    }
    onSuccess();
}

void DataStorageStateMachine::ApplyResolution(ResolveStatus status, std::optional<AllGameSaveData>& remote) {
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (persistency == nullptr) throw std::logic_error("no persistency system is connected");
    switch (status) {
        case ResolveStatus::CreateDefaultLocalDataAndUpload:
            persistency->CopyDataFromDefaultUser();
            _onlineServices.GetAuthenticatorManager().ReloadSettingsAndLocalization();
            _isAllowUpload = true;
            UploadUserData();
            break;
        case ResolveStatus::SaveRemoteData:
            // This status is chosen only for a non-null remote save, so the optional holds a value
            // here. The save is moved out and must not be read afterwards.
            persistency->SetData(std::move(*remote));
            persistency->DataToSystems();
            persistency->Save();
            // The settings and the language are part of the adopted save.
            _onlineServices.GetAuthenticatorManager().ReloadSettingsAndLocalization();
            break;
        case ResolveStatus::NeedUploadAction:
            _isAllowUpload = true;
            UploadUserData();
            break;
        case ResolveStatus::NoAction:
            break;
    }
}

void DataStorageStateMachine::KeepUnreadableCloudSave() {
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (persistency == nullptr) throw std::logic_error("no persistency system is connected");
    _isCloudSaveUnreadable = true;
    // A player new on this device plays on from the guest's progress, kept on this device.
    if (persistency->GetData() == nullptr) {
        persistency->CopyDataFromDefaultUser();
        _onlineServices.GetAuthenticatorManager().ReloadSettingsAndLocalization();
    }
    const uint64_t download = _downloads;
    _onlineServices.GetPlatform()._notices->AskToReplaceUnreadableCloudSave(
        [this, download, alive = std::weak_ptr<const bool>(_aliveToken)](bool replace) {
            if (alive.expired()) return;
            OnReplaceUnreadableAnswered(download, replace);
        });
}

void DataStorageStateMachine::OnReplaceUnreadableAnswered(uint64_t download, bool replace) {
    // About a cloud save this player still has: no later download, still signed in.
    if (!replace || download != _downloads || !_isCloudSaveUnreadable) return;
    if (!_onlineServices.GetAuthenticatorManager().IsAuthenticated()) return;
    _isCloudSaveUnreadable = false;
    _isAllowUpload = true;
    UploadUserData();
}

DataStorageStateMachine::ResolveStatus DataStorageStateMachine::ResolveLocalAndRemoteUserData() {
    const std::optional<AllGameSaveData> remote = _dataStorageSynchronizer->GetRemoteUserData();
    return ResolveLocalAndRemoteUserData(remote ? &*remote : nullptr);
}

DataStorageStateMachine::ResolveStatus DataStorageStateMachine::ResolveLocalAndRemoteUserData(
    const AllGameSaveData* remote) const {
    const PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    const AllGameSaveData* local = persistency != nullptr ? persistency->GetData() : nullptr;
    if (remote == nullptr) {
        return local != nullptr ? ResolveStatus::NeedUploadAction : ResolveStatus::CreateDefaultLocalDataAndUpload;
    }
    if (local == nullptr) return ResolveStatus::SaveRemoteData;
    // Remote 500 against local 300 adopts the remote save, 300 against 500 uploads, and 500
    // against 500 does nothing. The exception is 0 against 0, which uploads because localTime is
    // 0.
    const uint64_t remoteTime = remote->_gameUserData._gamePlayTime;
    const uint64_t localTime = local->_gameUserData._gamePlayTime;
    if (remoteTime > localTime) return ResolveStatus::SaveRemoteData;
    if (remoteTime < localTime || localTime == 0) return ResolveStatus::NeedUploadAction;
    return ResolveStatus::NoAction;
}

void DataStorageStateMachine::UploadUserData() {
    if (_isUploading || !_isAllowUpload || _isDownloading || _isCloudSaveUnreadable) return;
    if (!_onlineServices.GetAuthenticatorManager().IsAuthenticated()) return;
    CancellAllOperations();
    ++_uploadsStarted;
    _dataStorageSynchronizer->UploadUserData(
        Callback<>::Make<&DataStorageStateMachine::UpdateStateUploadStorageSuccess>(this),
        IDataConnector::OnFailed::Make<&DataStorageStateMachine::UpdateStateUploadStorageFailed>(this));
    _isUploading = true;
    if (DelayedCallbackController* delayedCalls = Singleton<DelayedCallbackController>::Get()) {
        _delayedAllowUploadCallbackId = delayedCalls->Add([this] { OnHoldBackExpired(); }, GetUploadHoldBackSeconds(),
                                                          DelayedCallType::SystemTime);
    }
}

void DataStorageStateMachine::AllowUpload() {
    _isAllowUpload = true;
    if (_isUploading) _isAllowUploadAfterThisUpload = true;
}

void DataStorageStateMachine::OnHoldBackExpired() {
    // A cleared id tells FinishUpload that the hold-back is over. If the upload is still running,
    // _isUploading goes on blocking the next one.
    _delayedAllowUploadCallbackId = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
    AllowUpload();
}

// A server configuration, when there is one, takes precedence over the game's own settings.
double DataStorageStateMachine::GetUploadHoldBackSeconds() const {
    if (const std::optional<ServerConfig>& config = _onlineServices.GetServerConfig()) {
        return config->uploadBloquedInSeconds;
    }
    return OnlineServices::GetGameSettingsDB()._uploadBloquedInSeconds;
}

void DataStorageStateMachine::UpdateStateUploadStorageSuccess() {
    _lastUploadSucceeded = _uploadsStarted;
    _toldNotSynced = false;
    FinishUpload();
}

void DataStorageStateMachine::UpdateStateUploadStorageFailed(const DataConnectorError& error) {
    if (error._miscError == DataConnectorError::MiscError::SaveTooLarge) {
        _lastUploadTooLarge = _uploadsStarted;
        // Once, not at every save: the save only grows.
        if (!_toldNotSynced) {
            _toldNotSynced = true;
            _onlineServices.GetPlatform()._notices->TellSaveNotSynced();
        }
    }
    // Not retried by itself: the next allowed save uploads again.
    FinishUpload();
}

void DataStorageStateMachine::FinishUpload() {
    _isUploading = false;
    // Held back only while the timer still runs; one that has already fired has nothing left to do,
    // and neither has a game event that came while this upload was in flight.
    _isAllowUpload = _delayedAllowUploadCallbackId == DelayedCallbackController::INVALID_DELAYED_CALL_ID ||
                     _isAllowUploadAfterThisUpload;
    _isAllowUploadAfterThisUpload = false;
}

}  // namespace bramblewick
