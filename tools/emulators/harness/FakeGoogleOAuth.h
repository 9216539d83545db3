#pragma once
// A stand-in for Google's OAuth 2.0 endpoints for installed applications, on a local HTTP server,
// wired to the Authentication emulator's fake identities. The authorization endpoint plays Google's
// sign-in page: the player picks an account (or backs out), and the browser is sent back to the
// loopback redirect with a code and the state. The token endpoint takes the code once, checks the
// redirect address, the client and the PKCE verifier against the challenge, and answers with an ID
// token the emulator's signInWithIdp accepts: the unsigned claims of the picked account.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {

class FakeGoogleOAuth {
public:
    using Parameters = std::map<std::string, std::string>;

    explicit FakeGoogleOAuth(std::string clientId, std::string clientSecret = {});

    std::string AuthorizationEndpoint() const { return _server.BaseUrl() + "/o/oauth2/v2/auth"; }
    std::string TokenEndpoint() const { return _server.BaseUrl() + "/token"; }

    // What the player does on the sign-in page: signs in with this Google account, or backs out
    // (none).
    void PickAccount(std::optional<std::string> email);
    // Signs in with an account whose token carries no e-mail address.
    void PickAccountWithoutEmail(std::string subject);
    // The token endpoint refuses every code (invalid_grant).
    void RefuseTokens(bool refuse);

    // The parameters of every request each endpoint received, in order.
    std::vector<Parameters> AuthorizationRequests() const;
    std::vector<Parameters> TokenRequests() const;
    int TokensIssued() const;

    // The unsigned ID token of an account, as the emulator takes it.
    static std::string IdentityToken(const std::string& subject, const std::optional<std::string>& email);

private:
    struct Issued {
        std::string _challenge;
        std::string _redirectUri;
        std::string _subject;
        std::optional<std::string> _email;
    };

    LocalHttpReply Handle(const LocalHttpRequest& request);
    LocalHttpReply Authorize(const LocalHttpRequest& request);
    LocalHttpReply Token(const LocalHttpRequest& request);

    const std::string _clientId;
    const std::string _clientSecret;
    mutable std::mutex _mutex;
    bool _backsOut = false;
    std::string _subject = "g-player";
    std::optional<std::string> _email = std::string("player@example.com");
    bool _refuseTokens = false;
    std::map<std::string, Issued> _codes;
    std::vector<Parameters> _authorizations;
    std::vector<Parameters> _tokens;
    int _tokensIssued = 0;
    int _nextCode = 0;
    // Last: stopped first, while everything its handler uses still exists.
    LocalHttpServer _server;
};

// Plays the player's browser: visits the address it is given, following the sign-in page's redirect
// back to the game's listener as a browser does, on a thread of its own so that the game's frames
// run meanwhile. Destruction waits for the visits.
class FakeBrowser {
public:
    ~FakeBrowser();

    // The opener the game is given (same shape as the system browser's).
    bool Open(const std::string& url, std::function<void()> onFailed);
    // No browser on this machine: the opener starts, then reports that it failed.
    void SetNoBrowser(bool none) { _noBrowser = none; }
    // The player never comes back from the sign-in page.
    void SetStaysAway(bool away) { _staysAway = away; }

    std::vector<std::string> OpenedUrls() const;
    // The page the last visit ended on (the game's "return to the game" page), and its status.
    std::string LastPage() const;
    long LastStatus() const;
    void WaitForVisits();

private:
    void Visit(std::string url);

    mutable std::mutex _mutex;
    bool _noBrowser = false;
    bool _staysAway = false;
    std::vector<std::string> _opened;
    std::string _lastPage;
    long _lastStatus = 0;
    std::vector<std::thread> _visits;
};

}  // namespace bramblewick
