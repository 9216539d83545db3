/*
 * Moves a player's save and the shared server configuration between the game and the Firebase
 * Realtime Database. A transfer takes over the caller's callbacks and sends a request; its
 * completion only parks a result, which Update later hands to the caller, so Update has to keep
 * being called. Init must run before the transfers, since it fetches the database pointer they go
 * through. A cancellation token and an operation number travel with each transfer, so that a
 * completion overtaken by Reset or by a newer request changes nothing. Deletion differs: it
 * answers straight from the database's completion.
 */
#include "online/DataBaseConnector.h"

#include <stdexcept>
#include <utility>

#include "online/AuthenticatorExceptions.h"
#include "online/CloudSaveFiles.h"
#include "online/IRealtimeDatabase.h"
#include "online/OnlineServices.h"
#include "persistence/PersistencySystem.h"
#include "base/DebugUtils.h"

namespace bramblewick {

DataBaseConnector::DataBaseConnector(OnlineServices& onlineServices) : _onlineServices(onlineServices) {}

void DataBaseConnector::Reset() {
    // Completions in flight hold tokens of the old source; requests made after this take theirs
    // from the new one and are unaffected.
    _cancellationTokenSource = CancellationTokenSource();
    _remoteJsonPackage.reset();
}

// The platform's _firebase has to be set by now, because it is dereferenced unchecked. Results
// parked earlier are dropped, so the next Update does not deliver an answer from before the
// set-up.
void DataBaseConnector::Init() {
    _responseResult.reset();
    _serverConfigResponseResult.reset();
    _databaseRef = _onlineServices.GetPlatform()._firebase->GetDatabase();
}

std::string DataBaseConnector::UserNodePath() const {
    const IFirebaseAuth* auth = _onlineServices.GetAuthenticatorManager().GetFireBaseAuthenticator();
    const FirebaseUser* user = auth != nullptr ? auth->CurrentUser() : nullptr;
    // An empty id counts as signed out. For the id "abc" the path is "users/abc"; with no id it
    // would be "users/", the parent of all players' nodes, and an upload or deletion there would
    // hit every save.
    if (user == nullptr || user->_userId.empty()) return {};
    return std::string(USERS_NODE) + "/" + user->_userId;
}

// Decodes the kept JSON anew at each call. Text that cannot be decoded stays in place, so
// HasRemoteUserData still returns true and a caller can tell an unreadable save from a missing
// one.
std::optional<AllGameSaveData> DataBaseConnector::GetRemoteUserData() {
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (!HasRemoteUserData() || persistency == nullptr) return std::nullopt;
    return CloudSaveFiles::DecodeRemoteSave(*persistency, *_remoteJsonPackage);
}

void DataBaseConnector::DownloadUserData(Callback<> onSuccess, OnFailed onFailed) {
    // Cleared before the operation can be refused, so that a download that never starts does not
    // leave the previous save to be taken for a new one.
    _remoteJsonPackage.reset();
    const std::optional<uint64_t> started =
        BeginSaveOperation(std::move(onSuccess), std::move(onFailed), _onlineServices.HasInternetConnection());
    if (!started) return;
    const uint64_t operation = *started;
    const std::string path = UserNodePath();
    if (_databaseRef == nullptr || path.empty()) {
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
        return;
    }
    const CancellationToken token = _cancellationTokenSource.Token();
    try {
        _databaseRef->GetValue(path, [this, token, operation](const TaskResult<std::optional<std::string>>& result) {
            // Must come before the package is stored: a late answer could otherwise bring back
            // JSON that Reset dropped, or overwrite that of a newer download.
            if (token.IsCancellationRequested() || !IsCurrentSaveOperation(operation)) return;
            if (!result.IsCompletedSuccessfully()) {
                // Having no save yet is a success without a package, the same end as a completed
                // read whose value is absent.
                if (IsObjectNotFoundError(result._exception.get())) {
                    ParkSaveResult(operation, ResponseResult::Success());
                    return;
                }
                ReportProblem("DataBaseConnector download failed: " +
                            (result._exception ? result._exception->Message() : std::string("cancelled")));
                DataConnectorError error;
                error._exception = result._exception;
                error._storageException = AuthenticatorExceptions::GetStorageException(result._exception.get());
                ParkSaveResult(operation, ResponseResult::Failure(error));
                return;
            }
            _remoteJsonPackage = result._result;
            ParkSaveResult(operation, ResponseResult::Success());
        });
    } catch (const std::exception& e) {
        ReportProblem(std::string("DataBaseConnector download could not start: ") + e.what());
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
    }
}

void DataBaseConnector::UploadUserData(Callback<> onSuccess, OnFailed onFailed) {
    const std::optional<uint64_t> started =
        BeginSaveOperation(std::move(onSuccess), std::move(onFailed), _onlineServices.HasInternetConnection());
    if (!started) return;
    const uint64_t operation = *started;
    const std::string path = UserNodePath();
    const PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (_databaseRef == nullptr || path.empty() || persistency == nullptr || persistency->GetData() == nullptr) {
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
        return;
    }
    // The tree becomes text before the request is sent, so changes made to the save during the
    // upload are not part of it.
    std::string package;
    try {
        package = persistency->SerializeToJson(*persistency->GetData());
    } catch (const std::exception& e) {
        ReportProblem(std::string("DataBaseConnector upload: the save cannot be written: ") + e.what());
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
        return;
    }
    // size() counts bytes, not characters, and the limit itself is allowed: with a limit of 1000,
    // 1000 bytes go out and 1001 are refused.
    if (package.size() > _onlineServices.GetPlatform()._settings._maxCloudSaveBytes) {
        // It could never be downloaded again.
        ReportProblem("DataBaseConnector upload: the save is larger than the cloud limit; not uploaded");
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
        return;
    }
    const CancellationToken token = _cancellationTokenSource.Token();
    try {
        _databaseRef->SetRawJsonValue(path, std::move(package), [this, token, operation](const TaskOutcome& outcome) {
            if (token.IsCancellationRequested() || !IsCurrentSaveOperation(operation)) return;
            if (!outcome.IsCompletedSuccessfully()) {
                DataConnectorError error;
                error._exception = outcome._exception;
                ParkSaveResult(operation, ResponseResult::Failure(error));
                return;
            }
            ParkSaveResult(operation, ResponseResult::Success());
        });
    } catch (const std::exception& e) {
        ReportProblem(std::string("DataBaseConnector upload could not start: ") + e.what());
        ParkSaveResult(operation, ResponseResult::Failure(DataConnectorError{}));
    }
}

void DataBaseConnector::DownloadServerConfig(OnServerConfigSuccess onSuccess, Callback<> onFailed) {
    _onServerConfigSuccess = std::move(onSuccess);
    _onServerConfigFailed = std::move(onFailed);
    _serverConfigResponseResult.reset();
    // Numbers the request. If a second one starts while the first is under way, the counter goes
    // from 1 to 2, and the completion still carrying 1 is ignored; the first caller's callbacks
    // were already replaced above.
    const uint64_t operation = ++_serverConfigOperation;

    if (!_onlineServices.HasInternetConnection() || _databaseRef == nullptr) {
        _serverConfigResponseResult = ServerConfigResponseResult::Failure();
        return;
    }
    const CancellationToken token = _cancellationTokenSource.Token();
    try {
        _databaseRef->GetValue(SERVER_CONFIG_NODE, [this, token, operation](
                                                       const TaskResult<std::optional<std::string>>& result) {
            if (token.IsCancellationRequested() || operation != _serverConfigOperation) return;
            // A node that does not exist can complete without an error and have no value. That is
            // a failure here, unlike a missing save.
            if (!result.IsCompletedSuccessfully() || !result._result) {
                _serverConfigResponseResult = ServerConfigResponseResult::Failure();
                return;
            }
            _serverConfigResponseResult = ServerConfigResponseResult::Success(ServerConfig::FromJsonText(*result._result));
        });
    } catch (const std::exception& e) {
        ReportProblem(std::string("DataBaseConnector configuration download could not start: ") + e.what());
        _serverConfigResponseResult = ServerConfigResponseResult::Failure();
    }
}

// Throws at once when there is no database or nobody is signed in, so the caller must be ready to
// catch. After a Reset onCompleted is never called.
void DataBaseConnector::DeleteUserData(DeleteCompletion onCompleted) {
    const std::string path = UserNodePath();
    if (_databaseRef == nullptr || path.empty()) throw std::logic_error("DeleteUserData: the database is not set up");
    const CancellationToken token = _cancellationTokenSource.Token();
    _databaseRef->RemoveValue(path, [token, onCompleted = std::move(onCompleted)](const TaskOutcome& outcome) {
        if (token.IsCancellationRequested()) return;
        if (onCompleted) onCompleted(outcome);
    });
}

void DataBaseConnector::Update() {
    DispatchSaveResult(_responseResult);
    DispatchServerConfigResult(_serverConfigResponseResult, _onServerConfigSuccess, _onServerConfigFailed);
}

}  // namespace bramblewick
