/*
 * Searches a failed call for one typed error and returns a copy of it, or nothing when there is no
 * failure or no match. Each lookup logs the failure before searching, so asking for two types logs
 * it twice.
 */
#include "online/AuthenticatorExceptions.h"

#include "base/DebugUtils.h"

namespace bramblewick {

namespace {

void LogFailure(const AggregateException* failure) {
    if (failure != nullptr) Logger::Log("Online operation failed: " + failure->Message());
}

}  // namespace

std::optional<FirebaseException> AuthenticatorExceptions::GetException(const AggregateException* failure) {
    if (failure == nullptr) return std::nullopt;
    LogFailure(failure);
    // Client libraries hand the Firebase error out either directly or wrapped in the error of the
    // task that ran it.
    for (const TaskError* error = failure->FirstInner(); error != nullptr; error = error->_innerException.get()) {
        if (const auto* firebase = error->As<FirebaseException>()) return *firebase;
    }
    return std::nullopt;
}

std::optional<StorageException> AuthenticatorExceptions::GetStorageException(const AggregateException* failure) {
    if (failure == nullptr) return std::nullopt;
    LogFailure(failure);
    // Only the first inner error itself is examined; unlike in GetException, a storage error
    // wrapped in another error is not found.
    const TaskError* first = failure->FirstInner();
    if (first == nullptr) return std::nullopt;
    if (const auto* storage = first->As<StorageException>()) return *storage;
    return std::nullopt;
}

std::optional<GoogleSignInException> AuthenticatorExceptions::GetGoogleSignInException(
    const AggregateException* failure) {
    if (failure == nullptr) return std::nullopt;
    LogFailure(failure);
    const TaskError* first = failure->FirstInner();
    if (first == nullptr) return std::nullopt;
    if (const auto* google = first->As<GoogleSignInException>()) return *google;
    return std::nullopt;
}

}  // namespace bramblewick
