/*
 * Helpers shared by the connectors: they recognise a missing cloud object and hand each parked
 * result to its callback once.
 */
#include "online/IDataConnector.h"

#include <utility>

namespace bramblewick {

// A null failure, one without inner errors and a first error of another type all give false, so
// such failures are not mistaken for an absent save.
bool IDataConnector::IsObjectNotFoundError(const AggregateException* failure) {
    if (failure == nullptr) return false;
    const TaskError* first = failure->FirstInner();
    if (first == nullptr) return false;
    const auto* storage = first->As<StorageException>();
    return storage != nullptr && storage->ErrorCode() == StorageException::ERROR_OBJECT_NOT_FOUND;
}

void IDataConnector::DispatchSaveResult(std::optional<ResponseResult>& slot) {
    // An empty slot means nothing has completed, so this can be called every frame.
    if (!slot) return;
    const ResponseResult result = std::move(*slot);
    slot.reset();
    // Copies: the callback may start the next operation, which replaces the stored pair.
    if (result._isSuccess) {
        const Callback<> onSuccess = _onSuccess;
        onSuccess();
    } else {
        const OnFailed onFailed = _onFailed;
        // A failure recorded without details still reaches the callback, as a default-constructed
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

ResponseResult IDataConnector::NoConnectionFailure() {
    DataConnectorError error;
    error._miscError = DataConnectorError::MiscError::NoConnection;
    return ResponseResult::Failure(error);
}

}  // namespace bramblewick
