/*
 * Translates the text answers of the sign-in REST services into AuthErrorCode numbers, and those
 * numbers into short English words. AuthErrorCodeFromRestCode lets RestCodeOf cut a message down
 * to its bare code and then looks that up in REST_CODES. The table is constant and there is no
 * other state, so the functions can be called in any order. ToString does not use the table and
 * also covers codes that no entry maps to, such as Cancelled.
 */
#include "platform/firebase/AuthError.h"

#include <array>

namespace bramblewick {

namespace {

// Identity Toolkit and Secure Token answers. INVALID_LOGIN_CREDENTIALS is what the service says for
// a wrong password once e-mail enumeration protection is on; to a player it means the same thing.
constexpr std::array<AuthRestCodeMapping, 27> REST_CODES{{
    {"EMAIL_EXISTS", AuthErrorCode::EmailAlreadyInUse},
    {"EMAIL_NOT_FOUND", AuthErrorCode::UserNotFound},
    {"USER_NOT_FOUND", AuthErrorCode::UserNotFound},
    {"INVALID_PASSWORD", AuthErrorCode::WrongPassword},
    {"INVALID_LOGIN_CREDENTIALS", AuthErrorCode::WrongPassword},
    {"INVALID_EMAIL", AuthErrorCode::InvalidEmail},
    {"MISSING_EMAIL", AuthErrorCode::MissingEmail},
    {"MISSING_PASSWORD", AuthErrorCode::MissingPassword},
    {"WEAK_PASSWORD", AuthErrorCode::WeakPassword},
    {"USER_DISABLED", AuthErrorCode::UserDisabled},
    {"TOO_MANY_ATTEMPTS_TRY_LATER", AuthErrorCode::TooManyRequests},
    {"INVALID_ID_TOKEN", AuthErrorCode::InvalidUserToken},
    {"INVALID_REFRESH_TOKEN", AuthErrorCode::InvalidUserToken},
    {"MISSING_REFRESH_TOKEN", AuthErrorCode::InvalidUserToken},
    {"TOKEN_EXPIRED", AuthErrorCode::UserTokenExpired},
    {"USER_MISMATCH", AuthErrorCode::UserMismatch},
    {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", AuthErrorCode::RequiresRecentLogin},
    {"OPERATION_NOT_ALLOWED", AuthErrorCode::OperationNotAllowed},
    {"PASSWORD_LOGIN_DISABLED", AuthErrorCode::OperationNotAllowed},
    {"INVALID_IDP_RESPONSE", AuthErrorCode::InvalidCredential},
    {"INVALID_CREDENTIAL_OR_PROVIDER_ID", AuthErrorCode::InvalidCredential},
    {"INVALID_CREDENTIAL", AuthErrorCode::InvalidCredential},
    {"FEDERATED_USER_ID_ALREADY_LINKED", AuthErrorCode::CredentialAlreadyInUse},
    {"NEED_CONFIRMATION", AuthErrorCode::AccountExistsWithDifferentCredentials},
    {"API_KEY_INVALID", AuthErrorCode::InvalidApiKey},
    {"INVALID_API_KEY", AuthErrorCode::InvalidApiKey},
    {"NETWORK_ERROR", AuthErrorCode::NetworkRequestFailed},
}};

// Removes spaces and tabs only; a line break stays and is replaced later by RestCodeOf. The result
// is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// The span refers to a constant with static lifetime, so callers may keep it.
std::span<const AuthRestCodeMapping> AuthRestCodeTable() {
    return REST_CODES;
}

std::string RestCodeOf(std::string_view message) {
    // The blanks around the colon are part of the separator: "A:B" stays whole, while
    // "WEAK_PASSWORD : Password should be ..." is cut at index 13. The first separator counts.
    const auto separator = message.find(" : ");
    if (separator != std::string_view::npos) message = message.substr(0, separator);
    // "API key not valid. Please pass a valid API key." arrives without a code of its own.
    if (message.starts_with("API key not valid")) return "API_KEY_INVALID";
    // The code is the service's text and ends up in error messages and log lines: only printable
    // characters, and not a page of them.
    constexpr std::size_t MAX_CODE = 100;
    // Trimming comes first so that leading blanks do not use up the limit. A shorter code is taken
    // as it is.
    const std::string_view code = Trim(message).substr(0, MAX_CODE);
    std::string out;
    out.reserve(code.size());
    for (const char ch : code) {
        const auto c = static_cast<unsigned char>(ch);
        // Works byte by byte: 0x20 to 0x7e pass, anything else becomes a question mark. An "é" in
        // UTF-8 (0xC3 0xA9) thus turns into two of them, and the length stays the same.
        out += (c >= 0x20 && c < 0x7f) ? ch : '?';
    }
    return out;
}

AuthErrorCode AuthErrorCodeFromRestCode(std::string_view message) {
    const std::string code = RestCodeOf(message);
    // The match is exact and case-sensitive, so "weak_password" ends as Failure, and so does an
    // empty message. API_KEY_INVALID must stay in the table, because RestCodeOf produces it
    // itself.
    for (const AuthRestCodeMapping& mapping : REST_CODES) {
        if (mapping._restCode == code) return mapping._code;
    }
    return AuthErrorCode::Failure;
}

const char* ToString(AuthErrorCode code) {
    // There is no default case, so compilers that check enum switches can point out a newly added
    // code that lacks a text.
    switch (code) {
        case AuthErrorCode::None: return "none";
        case AuthErrorCode::Failure: return "failure";
        case AuthErrorCode::InvalidCredential: return "invalid credential";
        case AuthErrorCode::UserDisabled: return "user disabled";
        case AuthErrorCode::AccountExistsWithDifferentCredentials: return "account exists with different credentials";
        case AuthErrorCode::OperationNotAllowed: return "operation not allowed";
        case AuthErrorCode::EmailAlreadyInUse: return "e-mail already in use";
        case AuthErrorCode::RequiresRecentLogin: return "requires recent login";
        case AuthErrorCode::CredentialAlreadyInUse: return "credential already in use";
        case AuthErrorCode::InvalidEmail: return "invalid e-mail";
        case AuthErrorCode::WrongPassword: return "wrong password";
        case AuthErrorCode::TooManyRequests: return "too many requests";
        case AuthErrorCode::UserNotFound: return "user not found";
        case AuthErrorCode::InvalidUserToken: return "invalid user token";
        case AuthErrorCode::UserTokenExpired: return "user token expired";
        case AuthErrorCode::NetworkRequestFailed: return "network request failed";
        case AuthErrorCode::InvalidApiKey: return "invalid API key";
        case AuthErrorCode::UserMismatch: return "user mismatch";
        case AuthErrorCode::WeakPassword: return "weak password";
        case AuthErrorCode::NoSignedInUser: return "no signed-in user";
        case AuthErrorCode::ApiNotAvailable: return "not available";
        case AuthErrorCode::MissingEmail: return "missing e-mail";
        case AuthErrorCode::MissingPassword: return "missing password";
        case AuthErrorCode::Cancelled: return "cancelled";
    }
    // Reached by numbers that are no enumerator, such as 2 cast to the enum, so the result is
    // never null.
    return "failure";
}

}  // namespace bramblewick
