#pragma once
// One sign-in with an OAuth 2.0 provider as installed applications do it (RFC 8252): the
// authorization code flow with PKCE (RFC 7636) and a loopback redirect. Start opens the system
// browser on the authorization address; the player signs in on the provider's page; the provider
// sends the browser back to a listener on 127.0.0.1, whose `state` is checked before anything else;
// the code is then exchanged at the token endpoint for the ID token.
//
// The listener waits on a thread of its own and the token request runs on the HTTP client's
// workers; Poll, on the frame loop, moves the sign-in on and hands out its one result. Secrets (the
// verifier, the state, the code, the tokens) are never logged, written to a file or put on a
// command line: the browser gets only the authorization address, which carries the challenge.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/ResultSlot.h"
#include "platform/oauth/LoopbackRedirectListener.h"

namespace bramblewick {

struct OAuthClient {
    std::string _clientId;
    // Google gives installed applications a client secret that is no secret (every copy of the
    // program carries it); sent when set.
    std::string _clientSecret;
    std::string _authorizationEndpoint;
    std::string _tokenEndpoint;
    std::string _scope = "openid email profile";
    // How long the player has to finish on the provider's page.
    std::chrono::seconds _timeout{180};
    HttpTimeouts _httpTimeouts;
    // The page the browser shows once it is back here (a short HTML text, already escaped).
    std::string _returnPage = "<!doctype html><meta charset=\"utf-8\"><p>You can close this page and return to the game.</p>";
};

// Opens the address in the player's browser without waiting for it. Returns false when the browser
// cannot even be started; calls `onFailed` (from any thread) when it turns out later that no browser
// could show the address.
using BrowserOpener = std::function<bool(const std::string& url, std::function<void()> onFailed)>;

struct OAuthResult {
    enum class Outcome {
        SignedIn,
        Cancelled,   // the player backed out on the provider's page, or the game cancelled
        TimedOut,    // nobody came back within the client's time-out
        Refused,     // the provider answered with an error, or the redirect was not ours
        NoBrowser,   // no browser could be opened
        Failed,      // anything else: the listener, the network, an unreadable answer
    };
    Outcome _outcome = Outcome::Failed;
    // Only for SignedIn; a secret.
    std::string _idToken;
    // For the debug log: never a token, a code, the state or the verifier.
    std::string _detail;

    // A sign-in that ended without a token.
    static OAuthResult Ended(Outcome outcome, std::string detail) {
        OAuthResult result;
        result._outcome = outcome;
        result._detail = std::move(detail);
        return result;
    }
};

class LoopbackAuthorization {
public:
    LoopbackAuthorization(OAuthClient client, HttpClient& http, BrowserOpener openBrowser);
    // Cancels a sign-in still running and waits for its listener to stop.
    ~LoopbackAuthorization();
    LoopbackAuthorization(const LoopbackAuthorization&) = delete;
    LoopbackAuthorization& operator=(const LoopbackAuthorization&) = delete;

    // Listens, then opens the browser. A failure here is the result of the first Poll.
    void Start();
    // Frame loop: the result, exactly once, when the sign-in has ended.
    std::optional<OAuthResult> Poll();
    // Ends the sign-in; its result is Cancelled unless it had already ended.
    void Cancel();

    // The authorization address handed to the browser (tests look at what it carries).
    const std::string& GetAuthorizationUrl() const { return _authorizationUrl; }
    // The loopback port; 0 before Start or when listening failed.
    std::uint16_t GetRedirectPort() const { return _listener ? _listener->Port() : 0; }

private:
    struct Redirected {
        LoopbackRedirectListener::WaitResult _result = LoopbackRedirectListener::WaitResult::Failed;
        LoopbackRedirectListener::Redirect _redirect;
    };

    void End(OAuthResult result);
    void OnRedirect(Redirected redirected);
    void OnTokenAnswer(const HttpResponse& response);
    void StopListener();

    OAuthClient _client;
    HttpClient& _http;
    BrowserOpener _openBrowser;
    std::string _state;
    std::string _verifier;
    std::string _redirectUri;
    std::string _authorizationUrl;
    std::unique_ptr<LoopbackRedirectListener> _listener;
    std::shared_ptr<ResultSlot<Redirected>> _redirectSlot;
    std::shared_ptr<ResultSlot<HttpResponse>> _tokenSlot;
    std::shared_ptr<std::atomic<bool>> _browserFailed = std::make_shared<std::atomic<bool>>(false);
    std::optional<OAuthResult> _result;
    bool _resultTaken = false;
    std::thread _waiter;
};

}  // namespace bramblewick
