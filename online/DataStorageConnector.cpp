/*
 * Keeps a player's save as a file in Cloud Storage and fetches the server configuration from
 * there. Init supplies the storage pointer; a transfer then checks its preconditions, sends the
 * request and parks the outcome, and Update reports it to the caller. Downloaded bytes stay in
 * memory undecoded until GetRemoteUserData asks for them. Save transfers and configuration
 * downloads are numbered separately, so one kind does not displace the other, while a newer
 * request of the same kind makes the older completion void. Diagnostics are queued along the way
 * and written out by Update.
 */
#include "online/DataStorageConnector.h"

#include <stdexcept>
#include <utility>

#include "online/AuthenticatorExceptions.h"
#include "online/CloudSaveFiles.h"
#include "online/ICloudStorage.h"
#include "online/OnlineServices.h"
#include "persistence/PersistencySystem.h"
#include "base/DebugUtils.h"

namespace bramblewick {

namespace {

// The switch has no default, so a compiler can warn when an enumerator is added; the last return
// only serves a value outside the enumeration.
const char* StatusName(const TaskOutcome& outcome) {
    switch (outcome._status) {
        case TaskStatus::RanToCompletion:
            return "RanToCompletion";
        case TaskStatus::Faulted:
            return "Faulted";
        case TaskStatus::Canceled:
            return "Canceled";
    }
    return "Unknown";
}

// Shares ownership of the exception, so the errors outlive the outcome, which a completion
// receives only by reference. The storage error is copied out for callers that need its code;
// _miscError stays None.
ResponseResult FailureOf(const TaskOutcome& outcome) {
    DataConnectorError error;
    error._exception = outcome._exception;
    error._storageException = AuthenticatorExceptions::GetStorageException(outcome._exception.get());
    return ResponseResult::Failure(error);
}

}  // namespace

DataStorageConnector::DataStorageConnector(OnlineServices& onlineServices)
    : REMOTE_DATA_PATH("UserData"), _onlineServices(onlineServices) {}

void DataStorageConnector::Reset() {
    _cancellationTokenSource = CancellationTokenSource();
    _fileDownloadedByteArray.reset();
}

// Needs the platform's _firebase to be set. Until this has run _storage is null: transfers park a
// failure and DeleteUserData throws.
void DataStorageConnector::Init() {
    _responseResult.reset();
    _serverConfigResponseResult.reset();
    _storage = _onlineServices.GetPlatform()._firebase->GetStorage();
}

// Built afresh at each call from the current file name: "a.json" gives "UserData/a.json". An
// upload and a later download therefore meet at the same object only while that name is unchanged.
// Without a persistency system the name part is empty, which is why both save transfers test for
// one beforehand.
std::string DataStorageConnector::GetRemoteUserDataPath() const {
    const PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    return REMOTE_DATA_PATH + "/" + (persistency != nullptr ? persistency->GetFileName() : std::string());
}

// A file of zero bytes counts as no cloud save, whereas bytes that fail to decode count as one.
// The state machine relies on this difference: it asks the player before replacing an unreadable
// save, but not when there is none.
bool DataStorageConnector::HasRemoteUserData() const {
    return _fileDownloadedByteArray && !_fileDownloadedByteArray->empty();
}

std::optional<AllGameSaveData> DataStorageConnector::GetRemoteUserData() {
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (!HasRemoteUserData() || persistency == nullptr) return std::nullopt;
    return CloudSaveFiles::DecodeRemoteSave(*persistency, *_fileDownloadedByteArray);
}

// Drops the result of an overtaken request: if request 1 ends after request 2 has started, the
// counter is 2 and request 2's answer stays untouched.
void DataStorageConnector::ParkServerConfigResult(uint64_t operation, ServerConfigResponseResult result) {
    if (operation != _serverConfigOperation) return;
    _serverConfigResponseResult = std::move(result);
}

// Builds one line, for example "DownloadUserData failed, status Faulted: ... (storage error
// -13032, result code 400)". A cancelled call without an exception ends after the status.
void DataStorageConnector::DebugFailure(const char* operation, const TaskOutcome& outcome) {
    std::string line = std::string(operation) + " failed, status " + StatusName(outcome);
    if (outcome._exception) {
        line += ": " + outcome._exception->Message();
        if (const auto storage = AuthenticatorExceptions::GetStorageException(outcome._exception.get())) {
            line += " (storage error " + std::to_string(storage->ErrorCode()) + ", result code " +
                    std::to_string(storage->_httpResultCode) + ")";
        }
    }
    Debug(std::move(line));
}

void DataStorageConnector::DownloadUserData(Callback<> onSuccess, OnFailed onFailed) {
    // Done before anything can refuse the download, so a failed attempt leaves no older bytes that
    // could pass for the current cloud save.
    _fileDownloadedByteArray.reset();
    const std::optional<uint64_t> started =
        BeginSaveOperation(std::move(onSuccess), std::move(onFailed), _onlineServices.HasInternetConnection());
    if (!started) return;
    const uint64_t operation = *started;
    if (_storage == nullptr || _onlineServices.GetPersistencySystem() == nullptr) {
        Debug("DownloadUserData: the cloud storage is not set up");
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
        return;
    }
    const CancellationToken token = _cancellationTokenSource.Token();
    try {
        _storage->GetBytes(GetRemoteUserDataPath(), _onlineServices.GetPlatform()._settings._maxCloudSaveBytes,
                           [this, token, operation](const TaskResult<std::string>& result) {
                               // Tested before the bytes are kept; otherwise an answer arriving
                               // after Reset could fill the buffer again with a save that was
                               // meant to be forgotten.
                               if (token.IsCancellationRequested() || !IsCurrentSaveOperation(operation)) return;
                               if (!result.IsCompletedSuccessfully()) {
                                   if (IsObjectNotFoundError(result._exception.get())) {
                                       // No cloud save yet: nothing to reconcile with.
                                       Debug("DownloadUserData: no cloud save yet");
                                       ParkSaveResult(operation, ResponseResult::Success());
                                       return;
                                   }
                                   DebugFailure("DownloadUserData", result);
                                   ParkSaveResult(operation, FailureOf(result));
                                   return;
                               }
                               // Stored before the result is parked, so the bytes are there when
                               // the success callback asks for them.
                               _fileDownloadedByteArray = result._result;
                               ParkSaveResult(operation, ResponseResult::Success());
                           });
    } catch (const std::exception& e) {
        Debug(std::string("DownloadUserData could not start: ") + e.what());
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
    }
}

void DataStorageConnector::UploadUserData(Callback<> onSuccess, OnFailed onFailed) {
    const std::optional<uint64_t> started =
        BeginSaveOperation(std::move(onSuccess), std::move(onFailed), _onlineServices.HasInternetConnection());
    if (!started) return;
    const uint64_t operation = *started;
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (_storage == nullptr || persistency == nullptr) {
        Debug("UploadUserData: the cloud storage is not set up");
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
        return;
    }
    std::string reason;
    bool tooLarge = false;
    // Applies the same byte limit as the download, so that an accepted save can be fetched again.
    // On refusal, reason goes to the log and tooLarge separates an oversized save from other
    // causes.
    std::optional<std::string> bytes = CloudSaveFiles::ReadLocalSaveForUpload(
        *persistency, _onlineServices.GetPlatform()._settings._maxCloudSaveBytes, reason, &tooLarge);
    if (!bytes) {
        Debug("UploadUserData: not uploaded, " + reason);
        DataConnectorError error;
        // The state machine tells the player that the save is not synced only for this value; any
        // other refusal reaches it with None.
        if (tooLarge) error._miscError = DataConnectorError::MiscError::SaveTooLarge;
        ParkSaveResult(operation, ResponseResult::Failure(error));
        return;
    }
    const CancellationToken token = _cancellationTokenSource.Token();
    try {
        _storage->PutBytes(GetRemoteUserDataPath(), std::move(*bytes),
                           [this, token, operation](const TaskOutcome& outcome) {
                               if (token.IsCancellationRequested() || !IsCurrentSaveOperation(operation)) return;
                               if (!outcome.IsCompletedSuccessfully()) {
                                   DebugFailure("UploadUserData", outcome);
                                   ParkSaveResult(operation, FailureOf(outcome));
                                   return;
                               }
                               ParkSaveResult(operation, ResponseResult::Success());
                           });
    } catch (const std::exception& e) {
        Debug(std::string("UploadUserData could not start: ") + e.what());
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
    }
}

// Does not go through BeginSaveOperation, so it can run beside a save transfer. The callbacks are
// replaced at once, which means an earlier caller still waiting gets no answer.
void DataStorageConnector::DownloadServerConfig(OnServerConfigSuccess onSuccess, Callback<> onFailed) {
    _onServerConfigSuccess = std::move(onSuccess);
    _onServerConfigFailed = std::move(onFailed);
    _serverConfigResponseResult.reset();
    const uint64_t operation = ++_serverConfigOperation;

    if (!_onlineServices.HasInternetConnection() || _storage == nullptr) {
        ParkServerConfigResult(operation, ServerConfigResponseResult::Failure());
        return;
    }
    const CancellationToken token = _cancellationTokenSource.Token();
    try {
        _storage->GetBytes(SERVER_CONFIG_PATH, _onlineServices.GetPlatform()._settings._maxCloudSaveBytes,
                           [this, token, operation](const TaskResult<std::string>& result) {
                               // ParkServerConfigResult compares the number again, but testing it
                               // here also keeps the failure of an overtaken request out of the
                               // log.
                               if (token.IsCancellationRequested() || operation != _serverConfigOperation) return;
                               if (!result.IsCompletedSuccessfully()) {
                                   DebugFailure("DownloadServerConfig", result);
                                   ParkServerConfigResult(operation, ServerConfigResponseResult::Failure());
                                   return;
                               }
                               // Parsed before it is parked: a parked result is always complete.
                               ParkServerConfigResult(operation, ServerConfigResponseResult::Success(
                                                                     GetDataFromBuffer<ServerConfig>(result._result)));
                           });
    } catch (const std::exception& e) {
        Debug(std::string("DownloadServerConfig could not start: ") + e.what());
        ParkServerConfigResult(operation, ServerConfigResponseResult::Failure());
    }
}

// Takes no operation number and parks nothing: onCompleted runs inside the storage's own
// completion, not in Update. Without a storage it throws before any request is made, and an
// exception from Delete itself passes through to the caller as well.
void DataStorageConnector::DeleteUserData(DeleteCompletion onCompleted) {
    if (_storage == nullptr) throw std::logic_error("DeleteUserData: the cloud storage is not set up");
    const CancellationToken token = _cancellationTokenSource.Token();
    _storage->Delete(GetRemoteUserDataPath(), [token, onCompleted = std::move(onCompleted)](const TaskOutcome& outcome) {
        if (token.IsCancellationRequested()) return;
        if (onCompleted) onCompleted(outcome);
    });
}

void DataStorageConnector::Update() {
    // Emptied before the results are dispatched, so a failure is logged before its callback runs.
    // Lines queued by an operation that a callback starts wait for the next Update.
    while (!_debugQueue.empty()) {
        ReportProblem(_debugQueue.front());
        _debugQueue.pop_front();
    }
    DispatchSaveResult(_responseResult);
    DispatchServerConfigResult(_serverConfigResponseResult, _onServerConfigSuccess, _onServerConfigFailed);
}

}  // namespace bramblewick
