#pragma once
// The Sign in with Apple component of the sign-in screen. It queues its results and answers from
// its own per-frame update, so the callback runs on the frame loop, exactly once; a component that
// is destroyed before the login ends answers with an error text.
#include <functional>
#include <string>

namespace bramblewick {

// Holds a secret (the ID token): never printed or logged.
struct AppleSignInResult {
    // Empty on success.
    std::string _error;
    std::string _idToken;
    std::string _userId;
    std::string _email;
};

class ISignInWithApple {
public:
    using Completion = std::function<void(const AppleSignInResult&)>;

    virtual ~ISignInWithApple() = default;

    // hashedNonce is the SHA-256 (lower-case hex) of the nonce that then goes, raw, into the
    // Firebase credential: Apple puts it into the ID token, which binds the token to this sign-in.
    virtual void Login(const std::string& hashedNonce, Completion onCompleted) = 0;
};

}  // namespace bramblewick
