#pragma once
// Firebase Authentication over its REST protocol (Identity Toolkit and Secure Token). Every call is
// asynchronous: the work runs on the HTTP client's workers, and the callback runs inside Update, on
// the frame loop, never on a worker and never inside the call that started it. The current user
// changes only inside Update, right before the callback that reports the change.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/firebase/AuthCredential.h"
#include "platform/firebase/AuthError.h"
#include "platform/firebase/AuthUser.h"
#include "platform/firebase/FirebaseConfig.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PendingCalls.h"

namespace bramblewick {

class FirebaseAuthClient {
public:
    using Callback = std::function<void(const AuthError& error)>;
    using TokenCallback = std::function<void(const AuthError& error, const std::string& idToken)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // An ID token that has less than this left is refreshed before use.
    static constexpr std::chrono::minutes TOKEN_REFRESH_MARGIN{5};

    // The clock decides when ID tokens are old; tests move it forward.
    FirebaseAuthClient(FirebaseConfig config, HttpClient& http, Clock clock = {});

    const FirebaseConfig& Config() const { return _config; }
    // Nobody signed in: nullptr.
    const AuthUser* CurrentUser() const { return _user ? &*_user : nullptr; }
    // A player remembered from an earlier run, not yet restored.
    bool HasRememberedSession() const;

    void SignUp(const std::string& email, const std::string& password, Callback callback);
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password, Callback callback);
    void SignInWithCredential(const AuthCredential& credential, Callback callback);
    // Signs in again with the credential and keeps the current user, whose localId it must match
    // (UserMismatch otherwise). The fresh sign-in is what deletion needs.
    void Reauthenticate(const AuthCredential& credential, Callback callback);
    // Signs the remembered player in again with their refresh token. Without a remembered player,
    // NoSignedInUser. A session the service has revoked is forgotten.
    void RestoreSession(Callback callback);
    // Reads the current user's e-mail address and linked identities from the service again.
    void ReloadUser(Callback callback);
    // Deletes the current user's account; on success nobody is signed in.
    void DeleteUser(Callback callback);
    // At once: nobody is signed in and the remembered session is gone.
    void SignOut();

    // The current user's ID token, refreshed first when it is old or when forceRefresh is set.
    void GetIdToken(bool forceRefresh, TokenCallback callback);
    // The current ID token when it is not old, without asking anyone; what callers use to skip a
    // frame of waiting.
    std::optional<std::string> FreshIdToken() const;

    // Frame loop: hands over finished calls.
    void Update();
    std::size_t PendingCallCount() const { return _calls.Count(); }

    struct TokenSet {
        std::string _idToken;
        std::string _refreshToken;
        long long _expiresInSeconds = 0;
    };
    struct CallResult {
        AuthError _error;
        std::optional<AuthUser> _user;
        long long _expiresInSeconds = 0;
        // Tokens renewed on the way, kept even when the call itself then failed.
        std::optional<TokenSet> _refreshed;
    };

private:
    enum class Kind { SignIn, Restore, Reauthenticate, Refresh, Reload, Delete };

    std::chrono::system_clock::time_point Now() const;
    bool IsTokenOld() const;
    void Start(Kind kind, std::function<CallResult()> job, Callback callback);
    void Answer(AuthError error, Callback callback);
    void Apply(Kind kind, const std::string& forLocalId, CallResult&& result, const Callback& callback);
    void ApplyTokens(const TokenSet& tokens);
    void Remember();
    void Forget();
    void StartRefresh();
    void FinishRefresh(const AuthError& error);

    FirebaseConfig _config;
    HttpClient& _http;
    Clock _clock;
    std::optional<AuthUser> _user;
    PendingCalls<CallResult> _calls;
    bool _refreshInFlight = false;
    std::vector<TokenCallback> _tokenWaiters;
};

}  // namespace bramblewick
