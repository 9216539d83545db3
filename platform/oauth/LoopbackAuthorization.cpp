/*
 * Runs a sign-in as steps driven by Poll: Start leaves a thread waiting for the redirect, Poll
 * takes the redirect from one slot and sends the code exchange, then takes the answer from a
 * second slot. Whatever finishes the sign-in goes through End, which keeps the first result and
 * shuts the listener down. The members have no lock: the waiter thread and the browser callback
 * touch only the listener, a slot and a shared flag, so Start, Poll and Cancel belong on one
 * thread.
 */
#include "platform/oauth/LoopbackAuthorization.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/net/UrlEncoding.h"
#include "platform/oauth/OAuthSecrets.h"

namespace bramblewick {

namespace {

constexpr std::size_t MAX_TOKEN_ANSWER_BYTES = 64 * 1024;

// A provider's word for the debug log: printable, short, and never more than the provider's own
// error code.
std::string Printable(const std::string& text) {
    std::string out;
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not, and control
    // characters fail the first, so "bad\nline" is logged as "bad?line" on one line.
    for (const char c : text.substr(0, 60)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}

// A member of another type counts as absent, because get<std::string> would throw on it.
std::string StringMember(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LoopbackAuthorization::LoopbackAuthorization(OAuthClient client, HttpClient& http, BrowserOpener openBrowser)
    : _client(std::move(client)), _http(http), _openBrowser(std::move(openBrowser)) {}

LoopbackAuthorization::~LoopbackAuthorization() {
    // Joins the waiter before the members go: it holds a raw pointer to the listener, and
    // destroying a joinable std::thread terminates the program.
    StopListener();
    OAuthSecrets::Forget(_verifier);
    OAuthSecrets::Forget(_state);
}

void LoopbackAuthorization::Start() {
    try {
        _listener = std::make_unique<LoopbackRedirectListener>();
    } catch (const std::exception& e) {
        // No slot exists yet, so the next Poll has nothing to wait for and hands this result
        // straight out.
        End(OAuthResult::Ended(OAuthResult::Outcome::Failed, e.what()));
        return;
    }
    PkcePair pkce = OAuthSecrets::MakePkce();
    _verifier = std::move(pkce._verifier);
    _state = OAuthSecrets::RandomUrlSafeToken(32);
    // Kept as a member because the token request repeats this address after the listener is gone.
    _redirectUri = _listener->RedirectUri();
    const char separator = _client._authorizationEndpoint.find('?') == std::string::npos ? '?' : '&';
    _authorizationUrl = _client._authorizationEndpoint + separator +
                        FormEncode({{"response_type", "code"},
                                    {"client_id", _client._clientId},
                                    {"redirect_uri", _redirectUri},
                                    {"scope", _client._scope},
                                    {"state", _state},
                                    {"code_challenge", pkce._challenge},
                                    {"code_challenge_method", "S256"},
                                    {"prompt", "select_account"}});

    _redirectSlot = std::make_shared<ResultSlot<Redirected>>();
    const auto deadline = std::chrono::steady_clock::now() + _client._timeout;
    // The thread never touches this object: it shares the slot, copies the page and the deadline,
    // and borrows the listener, which StopListener destroys only after the join.
    _waiter = std::thread([listener = _listener.get(), slot = _redirectSlot, deadline, page = _client._returnPage] {
        Redirected redirected;
        redirected._result = listener->WaitForRedirect(deadline, page, redirected._redirect);
        slot->Publish(std::move(redirected));
    });

    // Listening before the browser opens, so the provider can never send it back to nobody.
    const std::shared_ptr<std::atomic<bool>> failed = _browserFailed;
    // The callback may come late and from another thread, so it owns a share of the flag and only
    // sets it. Calling End from there would change unlocked members and join the waiter; Poll does
    // that instead.
    if (!_openBrowser || !_openBrowser(_authorizationUrl, [failed] { failed->store(true); })) {
        End(OAuthResult::Ended(OAuthResult::Outcome::NoBrowser, "no browser could be started"));
    }
}

std::optional<OAuthResult> LoopbackAuthorization::Poll() {
    if (!_result && _browserFailed->load()) End(OAuthResult::Ended(OAuthResult::Outcome::NoBrowser, "the browser could not be opened"));
    // Each step tests _result again, since the one before may have ended the sign-in. OnRedirect
    // may also set _tokenSlot, which the next step then looks at within the same call.
    if (!_result && _redirectSlot) {
        if (std::optional<Redirected> redirected = _redirectSlot->TryTake()) OnRedirect(std::move(*redirected));
    }
    if (!_result && _tokenSlot) {
        if (std::optional<HttpResponse> answer = _tokenSlot->TryTake()) OnTokenAnswer(*answer);
    }
    if (!_result || _resultTaken) return std::nullopt;
    _resultTaken = true;
    // Moving out of an optional leaves it engaged, so the steps above stay off afterwards, and
    // _resultTaken is what prevents a second hand-out.
    return std::move(_result);
}

void LoopbackAuthorization::Cancel() { End(OAuthResult::Ended(OAuthResult::Outcome::Cancelled, "the sign-in was cancelled")); }

void LoopbackAuthorization::End(OAuthResult result) {
    // The first ending wins: a Cancel after the token has arrived but before Poll hands it out
    // still leaves SignedIn.
    if (_result || _resultTaken) return;
    _result = std::move(result);
    // An answer still on its way is ignored: the sign-in has its result.
    _tokenSlot.reset();
    StopListener();
    OAuthSecrets::Forget(_verifier);
    OAuthSecrets::Forget(_state);
}

void LoopbackAuthorization::StopListener() {
    // The order matters: Cancel wakes the thread, join waits until it has let go of the listener,
    // and only then is the listener destroyed. The checks make repeated calls harmless, as when
    // OnRedirect, End and the destructor each come through here.
    if (_listener) _listener->Cancel();
    if (_waiter.joinable()) _waiter.join();
    _listener.reset();
}

void LoopbackAuthorization::OnRedirect(Redirected redirected) {
    using WaitResult = LoopbackRedirectListener::WaitResult;
    switch (redirected._result) {
        case WaitResult::TimedOut: return End(OAuthResult::Ended(OAuthResult::Outcome::TimedOut, "nobody came back from the sign-in page"));
        case WaitResult::Cancelled: return End(OAuthResult::Ended(OAuthResult::Outcome::Cancelled, "the sign-in was cancelled"));
        case WaitResult::Failed: return End(OAuthResult::Ended(OAuthResult::Outcome::Failed, "the redirect could not be received"));
        case WaitResult::Redirected: break;
    }
    // The waiter has already published, so the join is short. From here on GetRedirectPort returns
    // 0.
    StopListener();
    const LoopbackRedirectListener::Redirect& redirect = redirected._redirect;
    // First of all: a redirect without this sign-in's state was not started here (another program
    // on this machine, or a page that sends browsers to it), so nothing else in it counts.
    if (!OAuthSecrets::ConstantTimeEquals(redirect.Value("state"), _state)) {
        return End(OAuthResult::Ended(OAuthResult::Outcome::Refused, "the redirect does not belong to this sign-in"));
    }
    const std::string error = redirect.Value("error");
    // This code is the provider's way of saying that consent was declined, so it counts as the
    // player's choice and not as a refusal.
    if (error == "access_denied") return End(OAuthResult::Ended(OAuthResult::Outcome::Cancelled, "the player backed out"));
    if (!error.empty()) return End(OAuthResult::Ended(OAuthResult::Outcome::Refused, "the provider answered " + Printable(error)));
    std::string code = redirect.Value("code");
    if (code.empty()) return End(OAuthResult::Ended(OAuthResult::Outcome::Refused, "the redirect carries no code"));

    // The verifier leaves the program here for the first time. The provider hashes it and compares
    // it with the challenge from the authorization address, so a code alone cannot be exchanged.
    std::vector<std::pair<std::string, std::string>> form = {{"grant_type", "authorization_code"},
                                                             {"code", code},
                                                             {"redirect_uri", _redirectUri},
                                                             {"client_id", _client._clientId},
                                                             {"code_verifier", _verifier}};
    if (!_client._clientSecret.empty()) form.emplace_back("client_secret", _client._clientSecret);
    HttpRequest request;
    request._method = HttpMethod::Post;
    request._url = _client._tokenEndpoint;
    request._headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request._body = FormEncode(form);
    request._timeouts = _client._httpTimeouts;
    request._maxResponseBytes = MAX_TOKEN_ANSWER_BYTES;
    // Has to follow FormEncode, which still reads these values; the body now holds the copy that
    // is sent.
    for (auto& [name, value] : form) OAuthSecrets::Forget(value);
    OAuthSecrets::Forget(code);
    OAuthSecrets::Forget(_verifier);
    // A set _tokenSlot is what moves Poll on to waiting for the token answer.
    _tokenSlot = _http.Send(std::move(request));
}

void LoopbackAuthorization::OnTokenAnswer(const HttpResponse& response) {
    // The response lives in Poll's local variable and not in the slot, so dropping the slot leaves
    // the reference valid.
    _tokenSlot.reset();
    if (!response.IsTransportOk()) {
        return End(OAuthResult::Ended(OAuthResult::Outcome::Failed, std::string("the token request failed: ") +
                                                           ToString(response._transportError)));
    }
    // Parsed without exceptions: a body that is no JSON, such as an HTML error page, becomes a
    // discarded value that fails the is_object tests below.
    const nlohmann::json json = nlohmann::json::parse(response._body, nullptr, false);
    if (response._status != 200) {
        const std::string error = json.is_object() ? StringMember(json, "error") : std::string();
        // A 400 with {"error":"invalid_grant"} gives "the token endpoint answered 400
        // invalid_grant"; without a readable error only the status is named.
        return End(OAuthResult::Ended(OAuthResult::Outcome::Refused, "the token endpoint answered " + std::to_string(response._status) +
                                                            (error.empty() ? std::string() : " " + Printable(error))));
    }
    OAuthResult result;
    result._idToken = json.is_object() ? StringMember(json, "id_token") : std::string();
    // A 200 alone is no sign-in. The detail leaves the body out, since it may hold other tokens.
    if (result._idToken.empty()) return End(OAuthResult::Ended(OAuthResult::Outcome::Failed, "the token answer has no ID token"));
    result._outcome = OAuthResult::Outcome::SignedIn;
    End(std::move(result));
}

}  // namespace bramblewick
