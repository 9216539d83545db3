#pragma once
// Google sign-in on the desktop, as installed applications do it: the system browser opens Google's
// sign-in page, Google sends the browser back to a listener of ours on 127.0.0.1 with a code, and
// the code, with the PKCE verifier only this program knows, is exchanged for the ID token that
// Firebase Authentication signs in with (LoopbackAuthorization). Supported only with the desktop
// client id of the deployment settings.
//
// The browser build signs in through the page instead (its redirect or pop-up flow) behind the same
// IGoogleSignIn; nothing above this class knows which one runs.
#include <memory>
#include <string>
#include <vector>

#include "online/IGoogleSignIn.h"
#include "platform/net/HttpClient.h"
#include "platform/oauth/LoopbackAuthorization.h"

namespace bramblewick {

class DesktopGoogleSignIn final : public IGoogleSignIn {
public:
    // The status codes of the Google sign-in library the game was designed around.
    static constexpr int STATUS_NETWORK_ERROR = 7;
    static constexpr int STATUS_INTERNAL_ERROR = 8;
    static constexpr int STATUS_DEVELOPER_ERROR = 10;
    static constexpr int STATUS_TIMEOUT = 15;
    static constexpr int STATUS_SIGN_IN_FAILED = 12500;
    static constexpr int STATUS_SIGN_IN_CANCELLED = 12501;
    static constexpr int STATUS_SIGN_IN_CURRENTLY_IN_PROGRESS = 12502;
    // What the browser shows once Google has sent it back to the game.
    static constexpr const char* RETURN_PAGE_TEXT = "GoogleSignIn_return_to_game";

    DesktopGoogleSignIn(OAuthClient client, BrowserOpener openBrowser);
    ~DesktopGoogleSignIn() override;

    bool IsSupported() const override { return !_client._clientId.empty(); }
    void Configure(const GoogleSignInConfiguration& configuration) override { _configuration = configuration; }
    void SignIn(Completion onCompleted) override;
    // Nothing is kept between sign-ins: every sign-in asks Google again.
    void SignOut() override {}
    void Update() override;

    // The e-mail address in an ID token's claims (a JWT's payload, or the unsigned claims the
    // Authentication emulator takes); empty when there is none. Firebase checks the token itself.
    static std::string EmailOfIdToken(const std::string& idToken);
    // The page, in the player's language.
    static std::string ReturnPage();

    // What the game hears of a finished OAuth sign-in (the page's sign-in answers the same way).
    static void Answer(Completion& onCompleted, const OAuthResult& result);
    // Sign-ins asked for while one ran are told so.
    static void AnswerRefused(std::vector<Completion>& refused);

private:
    OAuthClient _client;
    BrowserOpener _openBrowser;
    GoogleSignInConfiguration _configuration;
    HttpClient _http{1};
    // After the client: a sign-in still running goes before the client it sends through.
    std::unique_ptr<LoopbackAuthorization> _running;
    Completion _onCompleted;
    // Sign-ins asked for while one runs, answered on the next Update.
    std::vector<Completion> _refused;
};

}  // namespace bramblewick
