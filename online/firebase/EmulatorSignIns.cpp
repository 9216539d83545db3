/*
 * Stands in for Apple's sign-in with identity tokens built on the spot. Login only queues a
 * request; Update answers the queue with a token or with the error that was set, and the
 * destructor answers what is left with a failure.
 */
#include "online/firebase/EmulatorSignIns.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace bramblewick {

std::string EmulatorIdentityToken(const std::string& providerId, const std::string& email,
                                  const std::string& hashedNonce) {
    nlohmann::json claims{{"sub", providerId + ":" + email}, {"email", email}, {"email_verified", true}};
    // Without a nonce the claim is left out altogether, not sent as an empty text.
    if (!hashedNonce.empty()) claims["nonce"] = hashedNonce;
    return claims.dump();
}

EmulatorSignInWithApple::~EmulatorSignInWithApple() {
    // A component that goes away before the login ends still answers, as the real one does.
    std::vector<Pending> pending;
    pending.swap(_pending);
    for (const Pending& login : pending) {
        AppleSignInResult result;
        result._error = "The sign-in component was destroyed";
        if (login._onCompleted) login._onCompleted(result);
    }
}

// Only the nonce is fixed here. The address and the error are read in Update, so a change made in
// between still applies to this login.
void EmulatorSignInWithApple::Login(const std::string& hashedNonce, Completion onCompleted) {
    _pending.push_back(Pending{hashedNonce, std::move(onCompleted)});
}

void EmulatorSignInWithApple::Update() {
    std::vector<Pending> answering;
    answering.swap(_pending);
    for (const Pending& login : answering) {
        AppleSignInResult result;
        if (!_error.empty()) {
            result._error = _error;
        } else {
            result._idToken = EmulatorIdentityToken(_providerId, _email, login._hashedNonce);
            // Has to be put together like the token's subject, so that both name the same account.
            result._userId = _providerId + ":" + _email;
            result._email = _email;
        }
        if (login._onCompleted) login._onCompleted(result);
    }
}

}  // namespace bramblewick
