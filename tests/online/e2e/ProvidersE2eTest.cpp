// Google sign-in on the desktop (the browser, the stand-in of Google's endpoints, the loopback
// redirect, the token exchange, then the emulator's signInWithIdp) and Sign in with Apple, end to end.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "online/firebase/DesktopGoogleSignIn.h"
#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

constexpr int32_t GUEST = 5;

// Hands the logins on to the emulator's Apple stand-in and keeps what went through.
class RecordingApple final : public ISignInWithApple {
public:
    explicit RecordingApple(EmulatorSignInWithApple& inner) : _inner(inner) {}
    // Records the nonce before passing the login on, and the token before the caller sees the
    // result. The wrapped callback captures this, so the recorder has to outlive the login.
    void Login(const std::string& hashedNonce, Completion onCompleted) override {
        _hashedNonces.push_back(hashedNonce);
        _inner.Login(hashedNonce, [this, onCompleted](const AppleSignInResult& result) {
            _tokens.push_back(result._idToken);
            onCompleted(result);
        });
    }
    std::vector<std::string> _hashedNonces;
    std::vector<std::string> _tokens;

private:
    EmulatorSignInWithApple& _inner;
};

class ProvidersE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        _hosts = SharedEmulators();
        ASSERT_NE(_hosts, nullptr);
        _device = std::make_unique<SecondDevice>(*_hosts);
        _game = std::make_unique<E2eGame>(EmulatorDeployment(*_hosts), _folder.Path());
        // Written before Create so that the start-up flow finds the guest's save to load.
        _game->WriteLocalSave("", SaveWith(GUEST, 1000));
        _game->Create();
        ASSERT_TRUE(_game->RunFlow());
    }
    // Builds a credential from the provider and address alone, with no browser or login, so the
    // second device can enter the account the game made with the same address.
    AuthCredential IdentityOf(const std::string& providerId, const std::string& email) const {
        return AuthCredential::OAuth(providerId, EmulatorIdentityToken(providerId, email), {});
    }
    // Signing in with the provider again: a new account means the old one was deleted.
    bool ProviderAccountIsNew(const std::string& providerId, const std::string& email) {
        EXPECT_TRUE(_device->SignIn(IdentityOf(providerId, email)).IsNone());
        const bool isNew = _device->User() != nullptr && _device->User()->_isNewUser;
        _device->SignOut();
        return isNew;
    }

    const EmulatorHosts* _hosts = nullptr;
    TempFolder _folder;
    std::unique_ptr<SecondDevice> _device;
    std::unique_ptr<E2eGame> _game;
};

TEST_F(ProvidersE2eTest, GoogleSignInThroughTheBrowserThenDeletionWithReauthentication) {
    const std::string email = UniqueEmail("gina");
    _game->_google.PickAccount(email);
    _game->StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(false));
    ASSERT_TRUE(_game->RunFlow());
    EXPECT_EQ(_game->_successes, 1);
    EXPECT_TRUE(_game->Manager().IsAuthenticatedWithGoogle());
    EXPECT_EQ(_game->Manager().GetUserEmail(), email);
    // A new Google player starts from the guest's progress, which goes up to the cloud.
    EXPECT_EQ(_game->LocalMarker(email), GUEST);
    EXPECT_EQ(_device->CloudMarker(IdentityOf("google.com", email)), GUEST);

    // One authorization in the browser, one code exchanged with the verifier for one token.
    EXPECT_EQ(_game->_browser.OpenedUrls().size(), 1u);
    EXPECT_EQ(_game->_google.TokensIssued(), 1);

    // Deletion logs in to Google again, so the tokens issued go from 1 to 2. The success count
    // stays at 1 because it starts over with each flow.
    _game->StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(true));
    ASSERT_TRUE(_game->RunFlow());
    EXPECT_EQ(_game->_successes, 1);
    EXPECT_EQ(_game->_google.TokensIssued(), 2);
    EXPECT_FALSE(_game->Manager().IsAuthenticated());
    // The account began with the guest's progress, so 5 cannot tell the two saves apart here; it
    // shows that the progress survives the deletion.
    EXPECT_EQ(_game->CurrentMarker(), GUEST);
    EXPECT_TRUE(ProviderAccountIsNew("google.com", email));
    // The line above has just created the account afresh, and -1 shows that no cloud save was left
    // for it to find.
    EXPECT_EQ(_device->CloudMarker(IdentityOf("google.com", email)), -1);
}

TEST_F(ProvidersE2eTest, AGoogleSignInThePlayerBacksOutOfFailsWithTheGoogleStatus) {
    // No account picked stands for the player backing out on Google's page.
    _game->_google.PickAccount(std::nullopt);
    _game->StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(false));
    ASSERT_TRUE(_game->RunFlow());
    ASSERT_EQ(_game->_failures, 1);
    // Asserted first, since the status below is read through this exception.
    ASSERT_TRUE(_game->_lastFailure->_data->_googleSignInException);
    EXPECT_EQ(_game->_lastFailure->_data->_googleSignInException->_status, DesktopGoogleSignIn::STATUS_SIGN_IN_CANCELLED);
    EXPECT_FALSE(_game->Manager().IsAuthenticated());
}

TEST_F(ProvidersE2eTest, AppleSignInCarriesThisSignInsHashedNonceAndDeletionReauthenticates) {
    const std::string email = UniqueEmail("ada");
    _game->_apple->SetEmail(email);
    // Both flows of this test log in through the same recorder, so index 0 is the sign-in and
    // index 1 the deletion. It only refers to the game's Apple object and does not own it.
    RecordingApple apple(*_game->_apple);
    _game->StartFlow(std::make_shared<AthenticatorStepSignInApple>(&apple, false));
    ASSERT_TRUE(_game->RunFlow());
    EXPECT_EQ(_game->_successes, 1);
    EXPECT_TRUE(_game->Manager().IsAuthenticatedWithApple());
    EXPECT_EQ(_game->Manager().GetUserEmail(), email);
    ASSERT_EQ(apple._hashedNonces.size(), 1u);
    EXPECT_EQ(apple._hashedNonces[0].size(), 64u);
    // The emulator's identity token is plain JSON, so its nonce can be read without decoding a
    // JWT. It has to equal the hash the flow handed to Login.
    EXPECT_EQ(nlohmann::json::parse(apple._tokens[0]).at("nonce"), apple._hashedNonces[0]);
    EXPECT_EQ(_game->_online->GetRandomNonceApple(), "");
    EXPECT_EQ(_device->CloudMarker(IdentityOf("apple.com", email)), GUEST);

    _game->StartFlow(std::make_shared<AthenticatorStepSignInApple>(&apple, true));
    ASSERT_TRUE(_game->RunFlow());
    EXPECT_EQ(_game->_successes, 1);
    ASSERT_EQ(apple._hashedNonces.size(), 2u);
    // The deletion's login gets a nonce of its own instead of using the first one again.
    EXPECT_NE(apple._hashedNonces[0], apple._hashedNonces[1]);
    EXPECT_FALSE(_game->Manager().IsAuthenticated());
    EXPECT_TRUE(ProviderAccountIsNew("apple.com", email));
}

TEST_F(ProvidersE2eTest, AnAppleLoginErrorReachesTheOwnerAsText) {
    _game->_apple->SetError("The user canceled the authorization attempt");
    _game->StartFlow(std::make_shared<AthenticatorStepSignInApple>(_game->_apple.get(), false));
    ASSERT_TRUE(_game->RunFlow());
    ASSERT_EQ(_game->_failures, 1);
    // The provider's message has to arrive word for word, in a field separate from the Google
    // exception.
    EXPECT_EQ(_game->_lastFailure->_data->_appleSignInError, "The user canceled the authorization attempt");
    EXPECT_FALSE(_game->Manager().IsAuthenticated());
}

}  // namespace
}  // namespace bramblewick::e2e
