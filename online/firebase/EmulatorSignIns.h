#pragma once
// Sign in with Apple against the Authentication emulator. The emulator accepts unsigned ID tokens,
// so the stand-in builds them itself, from an address the test gives, with the hashed nonce of the
// sign-in inside as Apple puts it there. It answers on the frame loop, from its Update. (Google
// sign-in against the emulators is the real desktop sign-in, pointed at a stand-in of Google's
// endpoints that hands out these tokens: tools/emulators/harness.)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/ISignInWithApple.h"

namespace bramblewick {

// The ID token the emulator takes for an identity provider's account: the same address always gives
// the same account (subject), so signing in again finds it.
std::string EmulatorIdentityToken(const std::string& providerId, const std::string& email,
                                  const std::string& hashedNonce = {});

class EmulatorSignInWithApple final : public ISignInWithApple {
public:
    // providerId: the Apple provider id of the deployment; email: the Apple account's address.
    EmulatorSignInWithApple(std::string providerId, std::string email)
        : _providerId(std::move(providerId)), _email(std::move(email)) {}
    ~EmulatorSignInWithApple() override;
    EmulatorSignInWithApple(const EmulatorSignInWithApple&) = delete;
    EmulatorSignInWithApple& operator=(const EmulatorSignInWithApple&) = delete;

    void Login(const std::string& hashedNonce, Completion onCompleted) override;
    // The sign-in screen's per-frame update.
    void Update();

    void SetEmail(std::string email) { _email = std::move(email); }
    // Makes the next logins fail with this text, as a player who cancels does; empty: succeed.
    void SetError(std::string error) { _error = std::move(error); }

private:
    struct Pending {
        std::string _hashedNonce;
        Completion _onCompleted;
    };
    std::string _providerId;
    std::string _email;
    std::string _error;
    std::vector<Pending> _pending;
};

}  // namespace bramblewick
