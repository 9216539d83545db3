#pragma once
// How a finished cloud or sign-in call reports back: completed, failed or cancelled, and on failure
// an aggregate of typed errors, as the client libraries we mirror hand them out. The game only ever
// digs three kinds out of it (AuthenticatorExceptions): a Firebase Authentication error, a Cloud
// Storage error and a Google sign-in error.
//
// Messages are for the debug log. Whoever builds these records keeps passwords, tokens and the
// bytes of saves out of them.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bramblewick {

enum class TaskStatus { RanToCompletion, Faulted, Canceled };

// A Firebase Authentication error; the code is the client library's authentication error number
// (e-mail already in use 8, invalid e-mail 11, wrong password 12, user not found 14, weak password
// 23, missing e-mail 37, missing password 38, ...), which the sign-in screen turns into texts.
struct FirebaseException {
    int _errorCode = 0;
    std::string _message;

    int ErrorCode() const { return _errorCode; }
};

// A Cloud Storage error with the client library's storage error number (object not found -13010,
// download size exceeded -13032, ...) and the HTTP status the service answered with.
struct StorageException {
    static constexpr int ERROR_OBJECT_NOT_FOUND = -13010;
    static constexpr int ERROR_DOWNLOAD_SIZE_EXCEEDED = -13032;
    static constexpr int ERROR_CANCELLED = -13040;
    static constexpr int ERROR_UNKNOWN = -13000;

    int _errorCode = 0;
    int _httpResultCode = 0;
    std::string _message;

    int ErrorCode() const { return _errorCode; }
};

// A Google sign-in error with the sign-in library's status code.
struct GoogleSignInException {
    int _status = 0;
    std::string _message;
};

// Any other failure (a platform that is not set up, an unexpected answer).
struct GenericException {
    std::string _message;
};

// One error of a failed call; it may wrap the error that caused it.
struct TaskError {
    using Error = std::variant<GenericException, FirebaseException, StorageException, GoogleSignInException>;

    Error _error;
    std::shared_ptr<const TaskError> _innerException;

    template <class T>
    const T* As() const {
        return std::get_if<T>(&_error);
    }
    const std::string& Message() const;
};

// All errors of a failed call, in the order they happened.
struct AggregateException {
    std::vector<std::shared_ptr<const TaskError>> _innerExceptions;

    static std::shared_ptr<const AggregateException> Of(TaskError::Error error);
    const TaskError* FirstInner() const {
        return _innerExceptions.empty() ? nullptr : _innerExceptions.front().get();
    }
    // Every message, innermost errors included, joined for the debug log.
    std::string Message() const;
};

struct TaskOutcome {
    TaskStatus _status = TaskStatus::RanToCompletion;
    // Set when the call failed; may also be set for a cancelled call.
    std::shared_ptr<const AggregateException> _exception;

    bool IsCompletedSuccessfully() const { return _status == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return _status == TaskStatus::Faulted; }
    bool IsCanceled() const { return _status == TaskStatus::Canceled; }

    static TaskOutcome Success() { return {}; }
    static TaskOutcome Failure(TaskError::Error error) { return {TaskStatus::Faulted, AggregateException::Of(std::move(error))}; }
    static TaskOutcome Cancelled() { return {TaskStatus::Canceled, nullptr}; }
};

template <class T>
struct TaskResult : TaskOutcome {
    T _result{};

    static TaskResult Success(T result) {
        TaskResult r;
        r._result = std::move(result);
        return r;
    }
    static TaskResult Failure(TaskError::Error error) {
        TaskResult r;
        static_cast<TaskOutcome&>(r) = TaskOutcome::Failure(std::move(error));
        return r;
    }
    static TaskResult Cancelled() {
        TaskResult r;
        static_cast<TaskOutcome&>(r) = TaskOutcome::Cancelled();
        return r;
    }
};

}  // namespace bramblewick
