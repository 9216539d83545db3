#pragma once
// Cloud Storage failures as the error numbers of the Firebase client libraries; the game tells a
// missing object (-13010) apart from everything else.
#include <string>

#include "platform/net/HttpMessage.h"

namespace bramblewick {

enum class StorageErrorCode : int {
    None = 0,
    Unknown = -13000,
    ObjectNotFound = -13010,
    BucketNotFound = -13011,
    ProjectNotFound = -13012,
    QuotaExceeded = -13013,
    Unauthenticated = -13020,
    Unauthorized = -13021,
    RetryLimitExceeded = -13030,
    NonMatchingChecksum = -13031,
    DownloadSizeExceeded = -13032,
    Cancelled = -13040,
};

struct StorageError {
    StorageErrorCode _code = StorageErrorCode::None;
    long _httpStatus = 0;
    // For diagnostics: the operation and what happened. Never a token or an object's bytes.
    std::string _message;

    bool IsNone() const { return _code == StorageErrorCode::None; }
    int ErrorCode() const { return static_cast<int>(_code); }
};

// How an answer to a storage request failed, if it did. A service that cannot be reached (refused,
// timed out, broken off) counts as having run out of retries: the request will not get through now.
StorageError StorageErrorOf(const HttpResponse& response, const char* operation);
StorageErrorCode StorageErrorCodeForStatus(long status);
const char* ToString(StorageErrorCode code);

}  // namespace bramblewick
