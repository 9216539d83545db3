#include "online/firebase/EmulatorSignIns.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace bramblewick {

std::string EmulatorIdentityToken(const std::string& providerId, const std::string& email,
                                  const std::string& hashedNonce) {
    // The subject is the provider id, a colon and the address, so the same address under two
    // providers gives two different subjects.
    nlohmann::json claims{{"sub", providerId + ":" + email}, {"email", email}, {"email_verified", true}};
    if (!hashedNonce.empty()) claims["nonce"] = hashedNonce;
    return claims.dump();
}

namespace {

TaskResult<GoogleSignInUser> GoogleFailure(int status, std::string message) {
    TaskResult<GoogleSignInUser> result;
    // Only the outcome part of the result is assigned; the user it would carry stays at its
    // default.
    static_cast<TaskOutcome&>(result) = TaskOutcome::Failure(GoogleSignInException{status, std::move(message)});
    return result;
}

}  // namespace

void EmulatorGoogleSignIn::SignIn(Completion onCompleted) {
    auto pending = std::make_shared<Pending>();
    pending->_onCompleted = std::move(onCompleted);
    _pending.push_back(pending);
    if (!_prompt) {
        // The outer optional says whether the login was answered, the inner one whether an address
        // was given. Assigning std::nullopt would empty the outer one and leave the login waiting
        // for ever.
        pending->_email = std::optional<std::string>();
        return;
    }
    const std::weak_ptr<Pending> weak = pending;
    _prompt([weak](std::optional<std::string> email) {
        // The first answer counts and later ones are dropped. The weak pointer lets an answer kept
        // by the prompt outlive its login: once that is gone, the call does nothing.
        if (const auto alive = weak.lock(); alive && !alive->_email) alive->_email = std::move(email);
    });
}

void EmulatorGoogleSignIn::Update() {
    // Answered logins leave the list before any callback runs, so a callback may start a new one.
    std::vector<std::shared_ptr<Pending>> answered;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if ((*it)->_email) {
            answered.push_back(*it);
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& pending : answered) {
        if (!pending->_onCompleted) continue;
        const std::optional<std::string>& email = *pending->_email;
        if (!_prompt) {
            pending->_onCompleted(GoogleFailure(STATUS_DEVELOPER_ERROR, "no address prompt for the emulator's Google sign-in"));
        } else if (!email || email->empty()) {
            pending->_onCompleted(GoogleFailure(STATUS_SIGN_IN_CANCELLED, "the Google sign-in was cancelled"));
        } else {
            // Stored before the completion runs, so the callback already sees the new address in
            // SignedInEmail.
            _signedInEmail = *email;
            pending->_onCompleted(TaskResult<GoogleSignInUser>::Success(
                GoogleSignInUser{*email, EmulatorIdentityToken("google.com", *email)}));
        }
    }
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

void EmulatorSignInWithApple::Login(const std::string& hashedNonce, Completion onCompleted) {
    _pending.push_back(Pending{hashedNonce, std::move(onCompleted)});
}

void EmulatorSignInWithApple::Update() {
    std::vector<Pending> answering;
    // A callback that calls Login again adds to the emptied list and is answered at the next
    // Update.
    answering.swap(_pending);
    for (const Pending& login : answering) {
        AppleSignInResult result;
        // The error and the address are read now, not at Login, so a SetError or SetEmail made in
        // between still applies to waiting logins. The nonce is the one each login brought.
        if (!_error.empty()) {
            result._error = _error;
        } else {
            result._idToken = EmulatorIdentityToken(_providerId, _email, login._hashedNonce);
            result._userId = _providerId + ":" + _email;
            result._email = _email;
        }
        if (login._onCompleted) login._onCompleted(result);
    }
}

}  // namespace bramblewick
