/*
 * Maps the outcome of a storage request to one StorageErrorCode and a short message.
 * StorageErrorOf looks at the transport first and asks StorageErrorCodeForStatus only when an HTTP
 * answer arrived.
 */
#include "platform/firebase/StorageError.h"

namespace bramblewick {

// Any 2xx is a success, so 204 gives None as 200 does. Statuses without a case of their own, such
// as 302 or 500, become Unknown.
StorageErrorCode StorageErrorCodeForStatus(long status) {
    if (status >= 200 && status < 300) return StorageErrorCode::None;
    switch (status) {
        case 401: return StorageErrorCode::Unauthenticated;
        case 403: return StorageErrorCode::Unauthorized;
        case 404: return StorageErrorCode::ObjectNotFound;
        // As the client libraries read it: the object did not match what the request expected.
        case 409: return StorageErrorCode::NonMatchingChecksum;
        case 402:
        case 429: return StorageErrorCode::QuotaExceeded;
        default: return StorageErrorCode::Unknown;
    }
}

StorageError StorageErrorOf(const HttpResponse& response, const char* operation) {
    StorageError error;
    error._httpStatus = response._status;
    switch (response._transportError) {
        // Returns from inside the switch, because the message built at the end takes its text from
        // the transport and suits only the other cases. On success the message stays empty.
        case HttpTransportError::None:
            error._code = StorageErrorCodeForStatus(response._status);
            if (!error.IsNone()) {
                error._message = std::string(operation) + ": the service answered " + std::to_string(response._status);
            }
            return error;
        // The codes are named after downloads, but this one is given for any operation whose
        // answer passes its response limit.
        case HttpTransportError::ResponseTooLarge: error._code = StorageErrorCode::DownloadSizeExceeded; break;
        case HttpTransportError::Cancelled: error._code = StorageErrorCode::Cancelled; break;
        case HttpTransportError::CouldNotConnect:
        case HttpTransportError::TimedOut:
        case HttpTransportError::Failed: error._code = StorageErrorCode::RetryLimitExceeded; break;
    }
    error._message = std::string(operation) + ": " + response._errorText;
    return error;
}

const char* ToString(StorageErrorCode code) {
    switch (code) {
        case StorageErrorCode::None: return "none";
        case StorageErrorCode::Unknown: return "unknown";
        case StorageErrorCode::ObjectNotFound: return "object not found";
        case StorageErrorCode::BucketNotFound: return "bucket not found";
        case StorageErrorCode::ProjectNotFound: return "project not found";
        case StorageErrorCode::QuotaExceeded: return "quota exceeded";
        case StorageErrorCode::Unauthenticated: return "not authenticated";
        case StorageErrorCode::Unauthorized: return "not authorized";
        case StorageErrorCode::RetryLimitExceeded: return "retry limit exceeded";
        case StorageErrorCode::NonMatchingChecksum: return "non-matching checksum";
        case StorageErrorCode::DownloadSizeExceeded: return "download size exceeded";
        case StorageErrorCode::Cancelled: return "cancelled";
    }
    // Reached only by a number cast to the enum that matches no case. Leaving out a default lets
    // compilers warn when a new code has no text.
    return "unknown";
}

}  // namespace bramblewick
