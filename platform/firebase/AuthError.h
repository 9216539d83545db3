#pragma once
// Authentication failures as the error numbers of the Firebase client libraries, which is what the
// sign-in screen chooses its texts by. The REST services answer with text codes; AuthErrorFromRestCode
// turns them into these numbers through one table.
#include <span>
#include <string>
#include <string_view>

namespace bramblewick {

enum class AuthErrorCode : int {
    None = 0,
    Failure = 1,
    InvalidCredential = 4,
    UserDisabled = 5,
    AccountExistsWithDifferentCredentials = 6,
    OperationNotAllowed = 7,
    EmailAlreadyInUse = 8,
    RequiresRecentLogin = 9,
    CredentialAlreadyInUse = 10,
    InvalidEmail = 11,
    WrongPassword = 12,
    TooManyRequests = 13,
    UserNotFound = 14,
    InvalidUserToken = 17,
    UserTokenExpired = 18,
    NetworkRequestFailed = 19,
    InvalidApiKey = 20,
    UserMismatch = 22,
    WeakPassword = 23,
    NoSignedInUser = 24,
    ApiNotAvailable = 25,
    MissingEmail = 37,
    MissingPassword = 38,
    Cancelled = 58,
};

struct AuthError {
    AuthErrorCode _code = AuthErrorCode::None;
    // The service's own code ("WEAK_PASSWORD"), or a word of ours for failures that never reached it
    // ("NETWORK_ERROR"). Never a credential, a token or a server's free text.
    std::string _restCode;
    long _httpStatus = 0;

    bool IsNone() const { return _code == AuthErrorCode::None; }
    int ErrorCode() const { return static_cast<int>(_code); }
};

struct AuthRestCodeMapping {
    std::string_view _restCode;
    AuthErrorCode _code;
};

// The whole table, for diagnostics and tests.
std::span<const AuthRestCodeMapping> AuthRestCodeTable();

// "WEAK_PASSWORD : Password should be at least 6 characters" and "WEAK_PASSWORD" both give
// WeakPassword. Codes we have never seen give Failure.
AuthErrorCode AuthErrorCodeFromRestCode(std::string_view message);
// The code part of a REST error message: the text before " : ", trimmed.
std::string RestCodeOf(std::string_view message);

const char* ToString(AuthErrorCode code);

}  // namespace bramblewick
