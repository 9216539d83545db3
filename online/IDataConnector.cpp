/*
 * Shared bookkeeping for save transfers: starting one hands out a number, its outcome is parked
 * under that number, and a later dispatch empties the slot and calls back. An outcome parked under
 * an outdated number is dropped, so a late completion cannot answer for a newer transfer.
 * Configuration results follow the same empty-then-call order, but with callbacks passed in by the
 * caller.
 */
#include "online/IDataConnector.h"

#include "base/Diagnostics.h"

#include <utility>

namespace bramblewick {

// A null failure, a failure without inner errors and a first inner error of another type all give
// false.
bool IDataConnector::IsObjectNotFoundError(const AggregateException* failure) {
    if (failure == nullptr) return false;
    const TaskError* first = failure->FirstInner();
    if (first == nullptr) return false;
    const auto* storage = first->As<StorageException>();
    return storage != nullptr && storage->ErrorCode() == StorageException::ERROR_OBJECT_NOT_FOUND;
}

void IDataConnector::DispatchSaveResult(std::optional<ResponseResult>& slot) {
    if (!slot) return;
    const ResponseResult result = std::move(*slot);
    slot.reset();
    // Copies: the callback may start the next operation, which replaces the stored pair.
    if (result._isSuccess) {
        const Callback<> onSuccess = _onSuccess;
        onSuccess();
    } else {
        const OnFailed onFailed = _onFailed;
        // A failure parked without details still reaches the handler, as a default-constructed
        // error.
        onFailed(result._data.value_or(DataConnectorError{}));
    }
}

void IDataConnector::DispatchServerConfigResult(std::optional<ServerConfigResponseResult>& slot,
                                                OnServerConfigSuccess onSuccess, Callback<> onFailed) {
    if (!slot) return;
    const ServerConfigResponseResult result = std::move(*slot);
    slot.reset();
    if (result._isSuccess) {
        onSuccess(result._data);
    } else {
        onFailed();
    }
}

std::optional<uint64_t> IDataConnector::BeginSaveOperation(Callback<> onSuccess, OnFailed onFailed, bool connected) {
    _onSuccess = std::move(onSuccess);
    _onFailed = std::move(onFailed);
    _responseResult.reset();
    const uint64_t operation = ++_saveOperation;
    if (!connected) {
        ParkSaveResult(operation, NoConnectionFailure());
        return std::nullopt;
    }
    return operation;
}

void IDataConnector::ParkSaveResult(uint64_t operation, ResponseResult result) {
    // If transfer 1 is still running when transfer 2 starts, its outcome arrives with 1 while
    // _saveOperation is 2, and is dropped.
    if (operation != _saveOperation) return;
    _responseResult = std::move(result);
}

void IDataConnector::ReportProblem(std::string_view line) { Diagnostics::Report("cloud: ", line); }

ResponseResult IDataConnector::NoConnectionFailure() {
    DataConnectorError error;
    error._miscError = DataConnectorError::MiscError::NoConnection;
    return ResponseResult::Failure(error);
}

}  // namespace bramblewick
