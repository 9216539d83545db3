#pragma once
// Moves the player's save and the server configuration between the device and the cloud. Every
// operation is asynchronous; its outcome is parked in a result slot and handed to the callbacks in
// Update, on the frame loop, never inside the call that started it.
//
// One pair of save callbacks and one slot serve the save download or upload started last: starting
// one disowns the one before, whose completion is then ignored. The configuration download has a
// pair and a slot of its own.
#include <functional>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/SaveData.h"
#include "online/CloudTasks.h"
#include "online/ResponseResult.h"
#include "online/ServerConfig.h"
#include "base/Callback.h"

namespace bramblewick {

class IDataConnector {
public:
    using OnFailed = Callback<const DataConnectorError&>;
    using OnServerConfigSuccess = Callback<const std::optional<ServerConfig>&>;
    using DeleteCompletion = std::function<void(const TaskOutcome&)>;

    virtual ~IDataConnector() = default;

    virtual void Reset() {}
    virtual void Update() {}
    virtual void Init() = 0;
    virtual bool HasRemoteUserData() const = 0;
    // The downloaded save, decoded; none when there is none, or when it cannot be decoded (the
    // bytes are then kept aside in a local file).
    virtual std::optional<AllGameSaveData> GetRemoteUserData() = 0;
    virtual void DownloadUserData(Callback<> onSuccess, OnFailed onFailed) = 0;
    virtual void UploadUserData(Callback<> onSuccess, OnFailed onFailed) = 0;
    virtual void DownloadServerConfig(OnServerConfigSuccess onSuccess, Callback<> onFailed) = 0;
    // Deletes the current player's cloud save; the completion runs on the frame loop. Throws when
    // the deletion cannot be started.
    virtual void DeleteUserData(DeleteCompletion onCompleted) = 0;

    // A missing object: the first inner error is a storage error -13010.
    static bool IsObjectNotFoundError(const AggregateException* failure);

    Callback<> _onSuccess;
    OnFailed _onFailed;

protected:
    // Empties the slot, then calls back, so an operation the callback starts keeps its own result.
    void DispatchSaveResult(std::optional<ResponseResult>& slot);
    // Takes copies of the callbacks for the same reason.
    static void DispatchServerConfigResult(std::optional<ServerConfigResponseResult>& slot,
                                           OnServerConfigSuccess onSuccess, Callback<> onFailed);
    static ResponseResult NoConnectionFailure();

    // What every save download and upload does first: takes its callbacks, empties the slot and
    // disowns the operation before; without a connection it parks that failure at once. Returns
    // the new operation's number, or none when it has ended already.
    std::optional<uint64_t> BeginSaveOperation(Callback<> onSuccess, OnFailed onFailed, bool connected);
    // Parks a save operation's outcome, unless a later operation has disowned it.
    void ParkSaveResult(uint64_t operation, ResponseResult result);
    bool IsCurrentSaveOperation(uint64_t operation) const { return operation == _saveOperation; }
    // A failed or refused cloud operation, for the game's diagnostics (one sink for every connector).
    static void ReportProblem(std::string_view line);

    std::optional<ResponseResult> _responseResult;

private:
    // The latest save operation; a completion of an earlier one is ignored.
    uint64_t _saveOperation = 0;
};

}  // namespace bramblewick
