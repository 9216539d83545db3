#pragma once
// Google sign-in and Sign in with Apple against the Authentication emulator. The emulator accepts
// unsigned ID tokens, so the stand-ins build those themselves: Google's from an e-mail address the
// player types, Apple's from an address the test gives, with the hashed nonce of the sign-in inside
// as Apple puts it there. Both answer on the frame loop, from their Update.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/IGoogleSignIn.h"
#include "online/ISignInWithApple.h"

namespace bramblewick {

// The ID token the emulator takes for an identity provider's account: the same address always gives
// the same account (subject), so signing in again finds it.
std::string EmulatorIdentityToken(const std::string& providerId, const std::string& email,
                                  const std::string& hashedNonce = {});

class EmulatorGoogleSignIn final : public IGoogleSignIn {
public:
    // The status the sign-in library reports for a login the player abandoned.
    static constexpr int STATUS_SIGN_IN_CANCELLED = 12501;
    // ... and for a sign-in that is not set up.
    static constexpr int STATUS_DEVELOPER_ERROR = 10;

    using Answer = std::function<void(std::optional<std::string> email)>;
    // Asks the player for the address of their stand-in Google account and answers, at once or from
    // a later frame; no address means the player backed out.
    using EmailPrompt = std::function<void(Answer answer)>;

    explicit EmulatorGoogleSignIn(EmailPrompt prompt) : _prompt(std::move(prompt)) {}

    bool IsSupported() const override { return true; }
    void Configure(const GoogleSignInConfiguration& configuration) override { _configuration = configuration; }
    void SignIn(Completion onCompleted) override;
    void SignOut() override { _signedInEmail.reset(); }
    void Update() override;

    const std::optional<GoogleSignInConfiguration>& Configuration() const { return _configuration; }
    const std::optional<std::string>& SignedInEmail() const { return _signedInEmail; }

private:
    struct Pending {
        Completion _onCompleted;
        std::optional<std::optional<std::string>> _email;
    };

    EmailPrompt _prompt;
    std::optional<GoogleSignInConfiguration> _configuration;
    std::optional<std::string> _signedInEmail;
    // Shared with the answers the prompt holds, which may outlive a login that was dropped.
    std::vector<std::shared_ptr<Pending>> _pending;
};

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
