#pragma once
// Keeps the signed-in player's cloud save in step with the local one: after a sign-in it downloads
// the cloud save and reconciles the two by play time; after local saves it uploads, at most once per
// hold-back period unless a game event lifts the hold-back.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/SaveData.h"
#include "online/IDataConnector.h"
#include "base/Callback.h"

namespace bramblewick {

class OnlineServices;

class DataStorageStateMachine {
public:
    enum class ResolveStatus : int32_t {
        NoAction = 0,
        NeedUploadAction = 1,
        SaveRemoteData = 2,
        CreateDefaultLocalDataAndUpload = 3,
    };

    explicit DataStorageStateMachine(OnlineServices& onlineServices);
    ~DataStorageStateMachine();
    DataStorageStateMachine(const DataStorageStateMachine&) = delete;
    DataStorageStateMachine& operator=(const DataStorageStateMachine&) = delete;

    void Init();
    void Update();
    // Downloads the player's cloud save and reconciles it with the local one; then exactly one of
    // the callbacks.
    void DownloadUserData(Callback<> onSuccess, IDataConnector::OnFailed onFailed);
    ResolveStatus ResolveLocalAndRemoteUserData();
    // The decision rule: play time decides, ties go to the local save.
    ResolveStatus ResolveLocalAndRemoteUserData(const AllGameSaveData* remote) const;
    // Uploads the local save when a player is signed in, no upload or download runs and the
    // hold-back allows it.
    void UploadUserData();
    // Lifts the hold-back, so that the next save is uploaded at once. Asked for while an upload is in
    // flight, it also holds for the save after that upload: the event's own save could not go up.
    void AllowUpload();
    // Drops the pending hold-back timer. Nothing would lift the hold-back any more, so it ends here.
    void CancellAllOperations();
    IDataConnector& GetDataBaseConnector() { return *_dataStorageSynchronizer; }

    // Uploads are numbered from 1 in the order they start. An upload reads the save file as it is
    // when it starts, so an upload numbered after a save carries that save.
    uint64_t GetUploadsStarted() const { return _uploadsStarted; }
    // The number of the last upload that reached the cloud; 0 for none.
    uint64_t GetLastUploadSucceeded() const { return _lastUploadSucceeded; }
    // The number of the last upload refused because the save is larger than the cloud takes; 0 for
    // none.
    uint64_t GetLastUploadTooLarge() const { return _lastUploadTooLarge; }

    // The downloaded cloud save could not be read: nothing is uploaded over it for this player until
    // they agree to replace it.
    bool IsCloudSaveUnreadable() const { return _isCloudSaveUnreadable; }

    bool IsUploading() const { return _isUploading; }
    bool IsDownloading() const { return _isDownloading; }
    bool IsAllowUpload() const { return _isAllowUpload; }
    uint64_t GetDelayedAllowUploadCallbackId() const { return _delayedAllowUploadCallbackId; }

private:
    void OnDownloadSuccesCallback();
    void OnDownloadFailedCallback(const DataConnectorError& error);
    void UpdateStateUploadStorageSuccess();
    void UpdateStateUploadStorageFailed(const DataConnectorError& error);
    void FinishUpload();
    void OnHoldBackExpired();
    double GetUploadHoldBackSeconds() const;
    void ApplyResolution(ResolveStatus status, std::optional<AllGameSaveData>& remote);
    // Keeps the unreadable cloud save, plays on with the local one and asks the player.
    void KeepUnreadableCloudSave();
    void OnReplaceUnreadableAnswered(uint64_t download, bool replace);

    OnlineServices& _onlineServices;
    std::unique_ptr<IDataConnector> _dataStorageSynchronizer;
    uint64_t _delayedAllowUploadCallbackId = 0;
    bool _isUploading = false;
    bool _isAllowUpload = true;
    Callback<> _onSuccess;
    IDataConnector::OnFailed _onFailed;
    // A download shares the connector's one slot with uploads; while it runs no upload may start,
    // or the download would never report.
    bool _isDownloading = false;
    bool _isAllowUploadAfterThisUpload = false;
    bool _isCloudSaveUnreadable = false;
    // The player heard that the save is too large for the cloud, since the last upload that got in.
    bool _toldNotSynced = false;
    // Numbers the downloads, so that an answer about one cloud save never acts on a later one.
    uint64_t _downloads = 0;
    // An answer that comes after this object has gone finds nothing to do.
    std::shared_ptr<const bool> _aliveToken = std::make_shared<const bool>(true);
    uint64_t _uploadsStarted = 0;
    uint64_t _lastUploadSucceeded = 0;
    uint64_t _lastUploadTooLarge = 0;
};

}  // namespace bramblewick
