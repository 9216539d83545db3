#pragma once
// One sign-in with an OpenID Connect provider from the page of the browser build: the provider's
// sign-in page opens in a pop-up, the provider sends the pop-up back to the site's return page
// (google-return.html) with an ID token in the address's fragment (response_type=id_token, which
// never reaches a server), and the return page hands the fragment to the game's page by postMessage
// and closes. The page has no secret to keep, so it asks for the ID token directly; the `state`
// binds the answer to this sign-in and the `nonce` inside the signed token binds the token to it,
// so a token taken from another sign-in cannot be replayed here. Firebase checks the token's
// signature when it signs in with it.
//
// Only the answer of the pop-up this sign-in opened, from this site's own origin, is read. Secrets
// (the state, the nonce, the token) are never logged or written anywhere.
#include <chrono>
#include <optional>
#include <string>

#include "platform/oauth/LoopbackAuthorization.h"

namespace bramblewick {

struct PageOAuthClient {
    std::string _clientId;
    std::string _authorizationEndpoint;
    std::string _scope = "openid email profile";
    // How long the player has to finish on the provider's page.
    std::chrono::seconds _timeout{180};
};

class PageAuthorization {
public:
    explicit PageAuthorization(PageOAuthClient client);
    // Closes a pop-up still open.
    ~PageAuthorization();
    PageAuthorization(const PageAuthorization&) = delete;
    PageAuthorization& operator=(const PageAuthorization&) = delete;

    // Opens the pop-up. A failure here (a pop-up blocker) is the result of the first Poll.
    void Start();
    // Frame loop: the result, exactly once, when the sign-in has ended.
    std::optional<OAuthResult> Poll();

    // What the return page handed over, checked against this sign-in: its state, then the nonce of
    // the token. Public for the tests of the checks.
    static OAuthResult Check(const std::string& fragment, const std::string& state, const std::string& nonce);

private:
    PageOAuthClient _client;
    std::string _state;
    std::string _nonce;
    std::chrono::steady_clock::time_point _deadline;
    std::optional<OAuthResult> _early;
    bool _running = false;
    int _id = 0;
};

}  // namespace bramblewick
