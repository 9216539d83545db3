#pragma once
// The outcome of an online operation: success or not, and what came with it.
#include <optional>
#include <utility>

#include "online/DataConnectorError.h"
#include "online/ServerConfig.h"

namespace bramblewick {

template <class T>
struct ResponseResultTyped {
    bool _isSuccess = false;
    std::optional<T> _data;

    static ResponseResultTyped Success(std::optional<T> data = std::nullopt) { return {true, std::move(data)}; }
    static ResponseResultTyped Failure(std::optional<T> data = std::nullopt) { return {false, std::move(data)}; }
};

// A save operation or an account flow; on failure the error, when one is known.
using ResponseResult = ResponseResultTyped<DataConnectorError>;
// A configuration download; on success the configuration, or none when its text cannot be read.
using ServerConfigResponseResult = ResponseResultTyped<ServerConfig>;

}  // namespace bramblewick
