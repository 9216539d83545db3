/*
 * Signs players in, renews their tokens and applies the answers to one current user. Each
 * operation builds a job that holds copies of its inputs and works through blocking REST helpers,
 * and Start hands that job to the HTTP client. The CallResult returns through _calls during Update
 * and reaches Apply, which changes _user and the session file before it runs the callback. Jobs
 * never touch _user, so it needs no lock. Start notes whose call it is, and Apply uses that to
 * keep late answers away from another player.
 */
#include "platform/firebase/FirebaseAuthClient.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/firebase/AuthSessionFile.h"
#include "platform/firebase/RestJson.h"
#include "platform/net/UrlEncoding.h"

namespace bramblewick {

namespace {

using Json = nlohmann::json;
using CallResult = FirebaseAuthClient::CallResult;
using TokenSet = FirebaseAuthClient::TokenSet;

// Stands in when an answer carries no readable whole number for its lifetime.
constexpr long long DEFAULT_TOKEN_LIFETIME_SECONDS = 3600;
// ID tokens live an hour; a longer lifetime in an answer is not believed (and one near the type's limit
// would overflow the expiry time).
constexpr long long MAX_TOKEN_LIFETIME_SECONDS = 24 * 3600;
// Identity Toolkit wants a URI to which the provider's answer would have been sent; with an ID token
// in hand nothing is sent there.
constexpr const char* IDP_REQUEST_URI = "http://localhost";
// Account answers are a few kilobytes; a service sending more is not waited on to the end.
constexpr std::size_t MAX_ANSWER_BYTES = 1024 * 1024;

AuthError MakeError(AuthErrorCode code, std::string restCode, long status = 0) {
    AuthError error;
    error._code = code;
    error._restCode = std::move(restCode);
    error._httpStatus = status;
    return error;
}

// Checks run from the outside in: a transport error first, since then there is no answer to judge,
// then the HTTP status, then the error.message text in the body. A success status gives the
// default AuthError, which Call treats as no error.
AuthError ErrorOf(const HttpResponse& response) {
    switch (response._transportError) {
        case HttpTransportError::None: break;
        case HttpTransportError::Cancelled: return MakeError(AuthErrorCode::Cancelled, "CANCELLED");
        case HttpTransportError::ResponseTooLarge: return MakeError(AuthErrorCode::Failure, "RESPONSE_TOO_LARGE");
        case HttpTransportError::CouldNotConnect:
        case HttpTransportError::TimedOut:
        case HttpTransportError::Failed: return MakeError(AuthErrorCode::NetworkRequestFailed, "NETWORK_ERROR");
    }
    if (response.IsSuccess()) return {};
    const auto body = ParseJson(response._body);
    if (body && body->is_object()) {
        const auto error = body->find("error");
        if (error != body->end() && error->is_object()) {
            const std::string message = StringMember(*error, "message");
            if (!message.empty()) {
                return MakeError(AuthErrorCodeFromRestCode(message), RestCodeOf(message), response._status);
            }
        }
    }
    // The body gave no usable message, as with an HTML page from a proxy. A 503 then becomes
    // "HTTP_503", so the status still shows in the code.
    return MakeError(AuthErrorCode::Failure, "HTTP_" + std::to_string(response._status), response._status);
}

// Check _error first: _body is filled only when the call succeeded and is a null Json otherwise.
struct Exchange {
    AuthError _error;
    Json _body;
};

// One request whose successful answer must be a JSON object.
Exchange Call(const HttpClient& http, const HttpRequest& request) {
    Exchange exchange;
    const HttpResponse response = http.Perform(request);
    exchange._error = ErrorOf(response);
    if (!exchange._error.IsNone()) return exchange;
    auto body = ParseJson(response._body);
    // A success status is not enough. A body such as "[]" parses but is no object, and callers
    // look members up by name, so it becomes MALFORMED_RESPONSE here.
    if (!body || !body->is_object()) {
        exchange._error = MakeError(AuthErrorCode::Failure, "MALFORMED_RESPONSE", response._status);
        return exchange;
    }
    exchange._body = std::move(*body);
    return exchange;
}

// dump throws when a string is not valid UTF-8, which typed text can contain. The callers all run
// inside jobs, so this is raised there and not in the frame loop.
HttpRequest JsonPost(const FirebaseConfig& config, std::string url, const Json& body) {
    HttpRequest request;
    request._method = HttpMethod::Post;
    request._url = std::move(url);
    request._headers = {{"Content-Type", "application/json"}};
    request._body = body.dump();
    request._timeouts = config._timeouts;
    request._maxResponseBytes = MAX_ANSWER_BYTES;
    return request;
}

// Reads the provider from the token's own claims, under firebase.sign_in_provider. An undecodable
// token or a missing claim gives an empty string, and callers then fall back to another value or
// keep the one they have.
std::string ProviderOfToken(const std::string& idToken) {
    const auto claims = DecodeJwtClaims(idToken);
    if (!claims) return {};
    const auto firebase = claims->find("firebase");
    return firebase != claims->end() ? StringMember(*firebase, "sign_in_provider") : std::string();
}

// Fills in what the sign-in answers leave out. The sign-in itself has succeeded by now, so a lookup
// that fails keeps what we know rather than failing the sign-in.
void ReadAccount(const HttpClient& http, const FirebaseConfig& config, AuthUser& user) {
    const Exchange lookup = Call(http, JsonPost(config, config.AccountsUrl("lookup"), Json{{"idToken", user._idToken}}));
    if (!lookup._error.IsNone()) return;
    const auto users = lookup._body.find("users");
    if (users == lookup._body.end() || !users->is_array() || users->empty()) return;
    const Json& account = users->front();
    const std::string email = StringMember(account, "email");
    // An account without an e-mail address keeps the one already in the record, which may come
    // from the sign-in answer or the session file.
    if (!email.empty()) user._email = email;
    const auto providers = account.find("providerUserInfo");
    if (providers != account.end() && providers->is_array()) {
        // Cleared only once a list has arrived. If the field is missing, the single provider the
        // caller put in beforehand stays.
        user._linkedProviderIds.clear();
        for (const Json& provider : *providers) {
            const std::string id = StringMember(provider, "providerId");
            if (!id.empty()) user._linkedProviderIds.push_back(id);
        }
    }
}

// The lifetime an answer gives its ID token, within [0, MAX_TOKEN_LIFETIME_SECONDS]: a negative one
// makes the token old at once, so it is renewed before use.
long long TokenLifetimeOf(const Json& answer, const char* name) {
    const long long seconds = WholeNumberMember(answer, name).value_or(DEFAULT_TOKEN_LIFETIME_SECONDS);
    // An answer without a lifetime gives 3600, one of -5 gives 0, and one of 100000 is cut to
    // 86400.
    return std::clamp(seconds, 0LL, MAX_TOKEN_LIFETIME_SECONDS);
}

// Runs on a worker and makes up to two requests: the sign-in, then the account lookup. The user is
// set in the result only at the very end, so an early return carries an error and no user.
CallResult SignInCall(const HttpClient& http, const FirebaseConfig& config, const std::string& verb, const Json& body,
                      bool createsAccount) {
    CallResult result;
    const Exchange exchange = Call(http, JsonPost(config, config.AccountsUrl(verb), body));
    if (!exchange._error.IsNone()) {
        result._error = exchange._error;
        return result;
    }
    const Json& answer = exchange._body;
    // With returnIdpCredential the service reports some refusals inside a 200 answer.
    const std::string refusal = StringMember(answer, "errorMessage");
    // ErrorOf saw a success status and passed this answer, so the refusal has to be caught here,
    // before the fields are read. 200 is given as the status because that is what the service
    // sent.
    if (!refusal.empty()) {
        result._error = MakeError(AuthErrorCodeFromRestCode(refusal), RestCodeOf(refusal), 200);
        return result;
    }
    if (BoolMember(answer, "needConfirmation")) {
        result._error = MakeError(AuthErrorCode::AccountExistsWithDifferentCredentials, "NEED_CONFIRMATION", 200);
        return result;
    }
    AuthUser user;
    user._localId = StringMember(answer, "localId");
    user._email = StringMember(answer, "email");
    user._idToken = StringMember(answer, "idToken");
    user._refreshToken = StringMember(answer, "refreshToken");
    // All three are needed later: the local ID to match answers to players, the ID token for
    // account calls and the refresh token to renew it and to restore the session.
    if (user._localId.empty() || user._idToken.empty() || user._refreshToken.empty()) {
        result._error = MakeError(AuthErrorCode::Failure, "MALFORMED_RESPONSE", 200);
        return result;
    }
    user._providerId = StringMember(answer, "providerId");
    // The answer's own providerId wins, then the token's claim, then "password". The linked list
    // is seeded from the outcome, so it has an entry even if the lookup below fails.
    if (user._providerId.empty()) user._providerId = ProviderOfToken(user._idToken);
    if (user._providerId.empty()) user._providerId = AuthCredential::PASSWORD_PROVIDER_ID;
    user._linkedProviderIds = {user._providerId};
    user._isNewUser = createsAccount || BoolMember(answer, "isNewUser");
    // Kept as a duration, because the job has no access to the client's clock. Apply turns it into
    // a point in time at hand-over.
    result._expiresInSeconds = TokenLifetimeOf(answer, "expiresIn");
    // Must come after _idToken is set, since the lookup identifies the account by it.
    ReadAccount(http, config, user);
    result._user = std::move(user);
    return result;
}

// After a malformed answer some of the tokens may be filled in and others empty, so nothing here
// may be used before _error has been checked.
struct Refresh {
    AuthError _error;
    TokenSet _tokens;
    std::string _localId;
};

// Unlike the account calls, the token endpoint takes a form body and answers with snake_case
// names. The answer brings a refresh token as well, and callers must store both, since the new one
// may differ from the one sent.
Refresh RefreshCall(const HttpClient& http, const FirebaseConfig& config, const std::string& refreshToken) {
    Refresh refresh;
    HttpRequest request;
    request._method = HttpMethod::Post;
    request._url = config.SecureTokenUrl();
    request._headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request._body = FormEncode({{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}});
    request._timeouts = config._timeouts;
    request._maxResponseBytes = MAX_ANSWER_BYTES;
    const Exchange exchange = Call(http, request);
    if (!exchange._error.IsNone()) {
        refresh._error = exchange._error;
        return refresh;
    }
    refresh._tokens._idToken = StringMember(exchange._body, "id_token");
    refresh._tokens._refreshToken = StringMember(exchange._body, "refresh_token");
    refresh._tokens._expiresInSeconds = TokenLifetimeOf(exchange._body, "expires_in");
    refresh._localId = StringMember(exchange._body, "user_id");
    if (refresh._tokens._idToken.empty() || refresh._tokens._refreshToken.empty() || refresh._localId.empty()) {
        refresh._error = MakeError(AuthErrorCode::Failure, "MALFORMED_RESPONSE", 200);
    }
    return refresh;
}

// Passed to Run beside each job. The text it receives is dropped, so callbacks see only
// INTERNAL_ERROR.
CallResult Failed(const std::string&) {
    CallResult result;
    result._error = MakeError(AuthErrorCode::Failure, "INTERNAL_ERROR");
    return result;
}

// A session the service no longer honours: signing in again is the only way back.
bool IsSessionRevoked(AuthErrorCode code) {
    // Network errors and general failures are left out on purpose: a player who is merely offline
    // must keep the session.
    return code == AuthErrorCode::InvalidUserToken || code == AuthErrorCode::UserTokenExpired ||
           code == AuthErrorCode::UserNotFound || code == AuthErrorCode::UserDisabled;
}

}  // namespace

// The HTTP client is held by reference, here and in the jobs, so it must outlive both.
FirebaseAuthClient::FirebaseAuthClient(FirebaseConfig config, HttpClient& http, Clock clock)
    : _config(std::move(config)), _http(http), _clock(std::move(clock)) {}

std::chrono::system_clock::time_point FirebaseAuthClient::Now() const {
    // The clock is optional, and calling an empty std::function would throw.
    return _clock ? _clock() : std::chrono::system_clock::now();
}

bool FirebaseAuthClient::IsTokenOld() const {
    // A token that expires at 12:00 is fresh at 11:54 and old from 11:55 on. One issued for 300
    // seconds or less is old from the start. With nobody signed in the answer is true, which also
    // keeps _user from being dereferenced.
    return !_user || Now() + TOKEN_REFRESH_MARGIN >= _user->_idTokenExpiresAt;
}

bool FirebaseAuthClient::HasRememberedSession() const {
    // Reads the file on each call and asks no service, so true means only that there is a session
    // to try.
    return !_config._sessionFile.empty() && AuthSessionFile::Load(_config._sessionFile).has_value();
}

// Goes through _calls even though the result is known, so the callback runs later, in Update, as
// for real calls. It bypasses Apply and so changes neither the user nor the session file.
void FirebaseAuthClient::Answer(AuthError error, Callback callback) {
    CallResult result;
    result._error = std::move(error);
    _calls.AddAnswered(std::move(result), [callback = std::move(callback)](CallResult&& answered) {
        if (callback) callback(answered._error);
    });
}

// The job runs on a worker and must capture what it needs. The callback fires on every path,
// including when authentication is not configured; StartRefresh depends on that to clear its flag.
void FirebaseAuthClient::Start(Kind kind, std::function<CallResult()> job, Callback callback) {
    if (!_config.HasAuth()) {
        Answer(MakeError(AuthErrorCode::ApiNotAvailable, "NOT_CONFIGURED"), std::move(callback));
        return;
    }
    // Taken now, not at hand-over. If player A starts a reload, signs out and B signs in before it
    // ends, Apply compares A with B and leaves B alone. It is empty when nobody is signed in.
    const std::string forLocalId = _user ? _user->_localId : std::string();
    _calls.Add(_http.Run<CallResult>(std::move(job), Failed),
               [this, kind, forLocalId, callback = std::move(callback)](CallResult&& result) {
                   Apply(kind, forLocalId, std::move(result), callback);
               });
}

void FirebaseAuthClient::SignUp(const std::string& email, const std::string& password, Callback callback) {
    // returnSecureToken asks for the ID and refresh tokens, without which SignInCall rejects the
    // answer.
    const Json body{{"email", email}, {"password", password}, {"returnSecureToken", true}};
    Start(Kind::SignIn,
          [&http = _http, config = _config, body] { return SignInCall(http, config, "signUp", body, true); },
          std::move(callback));
}

void FirebaseAuthClient::SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                                    Callback callback) {
    SignInWithCredential(AuthCredential::EmailPassword(email, password), std::move(callback));
}

namespace {

// Builds the request body at once, so the job does not refer to the caller's credential, which may
// be gone when a worker picks it up. Both branches pass false for createsAccount; a provider
// sign-in that does create an account is recognised by isNewUser in the answer.
std::function<CallResult()> CredentialSignIn(const HttpClient& http, const FirebaseConfig& config,
                                             const AuthCredential& credential) {
    if (credential._kind == AuthCredential::Kind::EmailPassword) {
        const Json body{{"email", credential._email}, {"password", credential._password}, {"returnSecureToken", true}};
        return [&http, config, body] { return SignInCall(http, config, "signInWithPassword", body, false); };
    }
    const Json body{{"postBody", credential.IdpPostBody()},
                    {"requestUri", IDP_REQUEST_URI},
                    {"returnIdpCredential", true},
                    {"returnSecureToken", true}};
    return [&http, config, body] { return SignInCall(http, config, "signInWithIdp", body, false); };
}

}  // namespace

void FirebaseAuthClient::SignInWithCredential(const AuthCredential& credential, Callback callback) {
    Start(Kind::SignIn, CredentialSignIn(_http, _config, credential), std::move(callback));
}

// Uses the same job as a sign-in; only the Kind differs. Whether the credential belongs to the
// current user can be told only from the answer, so Apply does the comparison.
void FirebaseAuthClient::Reauthenticate(const AuthCredential& credential, Callback callback) {
    if (!_user) {
        Answer(MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER"), std::move(callback));
        return;
    }
    Start(Kind::Reauthenticate, CredentialSignIn(_http, _config, credential), std::move(callback));
}

// The session file is read here, on the caller's thread, and only the refresh goes to a worker.
void FirebaseAuthClient::RestoreSession(Callback callback) {
    const auto session =
        _config._sessionFile.empty() ? std::nullopt : AuthSessionFile::Load(_config._sessionFile);
    if (!session) {
        Answer(MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER"), std::move(callback));
        return;
    }
    Start(Kind::Restore,
          [&http = _http, config = _config, session = *session] {
              CallResult result;
              const Refresh refresh = RefreshCall(http, config, session._refreshToken);
              if (!refresh._error.IsNone()) {
                  result._error = refresh._error;
                  return result;
              }
              AuthUser user;
              // The identity comes from the service's answer, not from the file. The stored e-mail
              // address is only a starting value that the lookup may replace.
              user._localId = refresh._localId;
              user._email = session._email;
              user._idToken = refresh._tokens._idToken;
              user._refreshToken = refresh._tokens._refreshToken;
              user._providerId = ProviderOfToken(user._idToken);
              if (user._providerId.empty()) user._providerId = AuthCredential::PASSWORD_PROVIDER_ID;
              user._linkedProviderIds = {user._providerId};
              ReadAccount(http, config, user);
              result._expiresInSeconds = refresh._tokens._expiresInSeconds;
              result._user = std::move(user);
              return result;
          },
          std::move(callback));
}

namespace {

// Runs an account call with a usable ID token, renewing it first when it is old.
template <class Body>
CallResult WithIdToken(const HttpClient& http, const FirebaseConfig& config, std::string idToken,
                       const std::string& refreshToken, bool renew, Body body) {
    CallResult result;
    // The caller decided this from _user on the frame loop, since a worker may not look at it. If
    // the renewal fails, the body is not run.
    if (renew) {
        const Refresh refresh = RefreshCall(http, config, refreshToken);
        if (!refresh._error.IsNone()) {
            result._error = refresh._error;
            return result;
        }
        // Recorded before the body runs, so the new tokens reach Apply even when the body then
        // reports an error. The body must therefore add to the result and not replace it.
        result._refreshed = refresh._tokens;
        idToken = refresh._tokens._idToken;
    }
    body(idToken, result);
    return result;
}

}  // namespace

void FirebaseAuthClient::ReloadUser(Callback callback) {
    if (!_user) {
        Answer(MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER"), std::move(callback));
        return;
    }
    Start(Kind::Reload,
          [&http = _http, config = _config, user = *_user, renew = IsTokenOld()] {
              return WithIdToken(http, config, user._idToken, user._refreshToken, renew,
                                 [&](const std::string& idToken, CallResult& result) {
                                     // This lookup is made directly because its failure must reach
                                     // the caller, whereas ReadAccount swallows errors.
                                     const Exchange lookup = Call(
                                         http, JsonPost(config, config.AccountsUrl("lookup"), Json{{"idToken", idToken}}));
                                     if (!lookup._error.IsNone()) {
                                         result._error = lookup._error;
                                         return;
                                     }
                                     const auto users = lookup._body.find("users");
                                     if (users == lookup._body.end() || !users->is_array() || users->empty()) {
                                         // The token was accepted but no account came back.
                                         // UserNotFound counts as a revoked session, so Apply
                                         // signs the player out.
                                         result._error = MakeError(AuthErrorCode::UserNotFound, "USER_NOT_FOUND", 200);
                                         return;
                                     }
                                     // Starts from a copy of the old user, so whatever the account
                                     // answer leaves out keeps its earlier value.
                                     AuthUser reloaded = user;
                                     reloaded._idToken = idToken;
                                     ReadAccount(http, config, reloaded);
                                     result._user = std::move(reloaded);
                                 });
          },
          std::move(callback));
}

void FirebaseAuthClient::DeleteUser(Callback callback) {
    if (!_user) {
        Answer(MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER"), std::move(callback));
        return;
    }
    // Only the error matters here. On success Apply forgets the user, and on failure the player
    // stays signed in unless the error says the session is revoked.
    Start(Kind::Delete,
          [&http = _http, config = _config, user = *_user, renew = IsTokenOld()] {
              return WithIdToken(http, config, user._idToken, user._refreshToken, renew,
                                 [&](const std::string& idToken, CallResult& result) {
                                     result._error =
                                         Call(http, JsonPost(config, config.AccountsUrl("delete"),
                                                             Json{{"idToken", idToken}}))
                                             ._error;
                                 });
          },
          std::move(callback));
}

// Running calls are not cancelled. A reload or refresh that ends while nobody is signed in matches
// no player and changes nothing.
void FirebaseAuthClient::SignOut() {
    Forget();
}

void FirebaseAuthClient::GetIdToken(bool forceRefresh, TokenCallback callback) {
    if (!_user) {
        CallResult result;
        result._error = MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER");
        _calls.AddAnswered(std::move(result), [callback = std::move(callback)](CallResult&& answered) {
            if (callback) callback(answered._error, std::string());
        });
        return;
    }
    // Nothing to fetch, but the answer still goes through _calls so that the callback never runs
    // inside this call.
    if (!forceRefresh && !IsTokenOld()) {
        CallResult result;
        _calls.AddAnswered(std::move(result), [this, callback = std::move(callback)](CallResult&&) {
            // Read at hand-over: a sign-out in between must not hand out the old player's token.
            if (!callback) return;
            if (_user) {
                callback(AuthError{}, _user->_idToken);
            } else {
                callback(MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER"), std::string());
            }
        });
        return;
    }
    // Everyone who asks while a refresh runs waits for that one.
    _tokenWaiters.push_back(std::move(callback));
    // A later caller joins the running refresh even with forceRefresh set, so several requests in
    // one frame cost one round trip.
    if (!_refreshInFlight) StartRefresh();
}

std::optional<std::string> FirebaseAuthClient::FreshIdToken() const {
    if (!_user || IsTokenOld()) return std::nullopt;
    return _user->_idToken;
}

// Needs a signed-in user, which GetIdToken has checked. The flag goes up before Start and comes
// down in FinishRefresh, whatever the outcome.
void FirebaseAuthClient::StartRefresh() {
    _refreshInFlight = true;
    Start(Kind::Refresh,
          [&http = _http, config = _config, refreshToken = _user->_refreshToken] {
              CallResult result;
              const Refresh refresh = RefreshCall(http, config, refreshToken);
              result._error = refresh._error;
              if (refresh._error.IsNone()) result._refreshed = refresh._tokens;
              return result;
          },
          [this](const AuthError& error) { FinishRefresh(error); });
}

// Runs as the callback of the refresh, after Apply has stored the new tokens, so _user already
// holds the token to hand out.
void FirebaseAuthClient::FinishRefresh(const AuthError& error) {
    _refreshInFlight = false;
    // A waiter may call GetIdToken again, which appends to _tokenWaiters and would upset a loop
    // over it. The list is moved out first, and the flag is already down, so such a call can start
    // a new refresh.
    std::vector<TokenCallback> waiters = std::move(_tokenWaiters);
    _tokenWaiters.clear();
    for (const TokenCallback& waiter : waiters) {
        if (!waiter) continue;
        // _user is tested for each waiter, because an earlier one may have signed the player out.
        if (error.IsNone() && _user) {
            waiter(error, _user->_idToken);
        } else {
            waiter(error.IsNone() ? MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER") : error,
                   std::string());
        }
    }
}

void FirebaseAuthClient::Update() {
    _calls.Update();
}

// Needs a signed-in user. A lifetime of 3600 applied at 12:00 expires at 13:00 and counts as old
// from 12:55. A token that names no provider leaves the known one in place.
void FirebaseAuthClient::ApplyTokens(const TokenSet& tokens) {
    _user->_idToken = tokens._idToken;
    _user->_refreshToken = tokens._refreshToken;
    _user->_idTokenExpiresAt = Now() + std::chrono::seconds(tokens._expiresInSeconds);
    const std::string provider = ProviderOfToken(tokens._idToken);
    if (!provider.empty()) _user->_providerId = provider;
}

void FirebaseAuthClient::Apply(Kind kind, const std::string& forLocalId, CallResult&& result,
                               const Callback& callback) {
    // A call started for one player may end after another signed in; it must not touch the newcomer.
    const bool samePlayer = _user && !forLocalId.empty() && _user->_localId == forLocalId;
    // Comes before the error check: if a deletion renews the tokens and is then refused, the new
    // refresh token must still be kept and saved.
    if (result._refreshed && samePlayer) {
        ApplyTokens(*result._refreshed);
        Remember();
    }

    AuthError error = result._error;
    if (error.IsNone()) {
        switch (kind) {
            case Kind::SignIn:
            case Kind::Restore:
                if (result._user) {
                    _user = std::move(result._user);
                    // The job left the expiry at its default, the clock's epoch. Without this line
                    // the token would count as old at once.
                    _user->_idTokenExpiresAt = Now() + std::chrono::seconds(result._expiresInSeconds);
                    Remember();
                }
                break;
            case Kind::Reauthenticate:
                // The player may have signed out while the request was running.
                if (!_user) {
                    error = MakeError(AuthErrorCode::NoSignedInUser, "NO_SIGNED_IN_USER");
                } else if (!result._user || result._user->_localId != _user->_localId) {
                    error = MakeError(AuthErrorCode::UserMismatch, "USER_MISMATCH");
                } else {
                    _user->_email = result._user->_email;
                    _user->_linkedProviderIds = result._user->_linkedProviderIds;
                    // Only the details and tokens are taken over. The current record stays, with
                    // its _localId and _isNewUser.
                    ApplyTokens(TokenSet{result._user->_idToken, result._user->_refreshToken, result._expiresInSeconds});
                    Remember();
                }
                break;
            case Kind::Refresh: break;  // the tokens went in above
            case Kind::Reload:
                if (samePlayer && result._user) {
                    _user->_email = result._user->_email;
                    _user->_linkedProviderIds = result._user->_linkedProviderIds;
                    Remember();
                }
                break;
            case Kind::Delete:
                if (samePlayer) Forget();
                break;
        }
    } else if (IsSessionRevoked(error._code)) {
        // A restore usually has no current user, so only the stored session is dropped. After a
        // network error the file stays for another try.
        if (kind == Kind::Restore) {
            AuthSessionFile::Remove(_config._sessionFile);
        } else if (samePlayer && kind != Kind::SignIn && kind != Kind::Reauthenticate) {
            Forget();
        }
    }
    // Last, so the callback sees the new state and may start further calls. It gets the local
    // error, which can be a mismatch found above though the request itself succeeded.
    if (callback) callback(error);
}

void FirebaseAuthClient::Remember() {
    if (_config._sessionFile.empty() || !_user) return;
    std::string ignored;
    // Without the file the player simply signs in again next run; nothing here is worth failing for.
    AuthSessionFile::Save(_config._sessionFile, StoredAuthSession{_user->_localId, _user->_email, _user->_refreshToken},
                          ignored);
}

// Clears memory and file together; a file left behind would bring the player back on the next
// restore.
void FirebaseAuthClient::Forget() {
    _user.reset();
    if (!_config._sessionFile.empty()) AuthSessionFile::Remove(_config._sessionFile);
}

}  // namespace bramblewick
