/*
 * Runs one browser sign-in at a time and reports its outcome through the caller's completion.
 * SignIn starts the authorization, Update polls it, and Answer turns the final result into a user
 * or into an error with a status code. Requests made while one runs are queued and refused on the
 * next Update, so SignIn itself never calls a completion.
 */
#include "online/firebase/DesktopGoogleSignIn.h"

#include <utility>

#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "platform/oauth/IdTokenClaims.h"

namespace bramblewick {

namespace {

TaskResult<GoogleSignInUser> Failure(int status, std::string message) {
    return TaskResult<GoogleSignInUser>::Failure(GoogleSignInException{status, std::move(message)});
}

// Refused and NoBrowser have no code of their own and share the general failure. SignedIn does not
// get here from Answer, the one caller, which handles success itself.
int StatusOf(OAuthResult::Outcome outcome) {
    switch (outcome) {
        case OAuthResult::Outcome::Cancelled: return DesktopGoogleSignIn::STATUS_SIGN_IN_CANCELLED;
        case OAuthResult::Outcome::TimedOut: return DesktopGoogleSignIn::STATUS_TIMEOUT;
        case OAuthResult::Outcome::Failed: return DesktopGoogleSignIn::STATUS_NETWORK_ERROR;
        case OAuthResult::Outcome::Refused:
        case OAuthResult::Outcome::NoBrowser:
        case OAuthResult::Outcome::SignedIn: break;
    }
    return DesktopGoogleSignIn::STATUS_SIGN_IN_FAILED;
}

// Works character by character into a new string, so the ampersands it adds are not escaped a
// second time.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string DesktopGoogleSignIn::ReturnPage() {
    // In the player's language, read when the sign-in starts: the texts are loaded by then.
    const LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    const std::string text = localization != nullptr ? localization->GetLocalization(RETURN_PAGE_TEXT)
                                                     : std::string("You can close this page and return to Bramblewick.");
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Bramblewick</title></head><body><p>" +
           EscapeHtml(text) + "</p></body></html>";
}

DesktopGoogleSignIn::DesktopGoogleSignIn(OAuthClient client, BrowserOpener openBrowser)
    : _client(std::move(client)), _openBrowser(std::move(openBrowser)) {}

// A sign-in still running, and requests still queued, end here without their completions being
// called.
DesktopGoogleSignIn::~DesktopGoogleSignIn() { _running.reset(); }

void DesktopGoogleSignIn::SignIn(Completion onCompleted) {
    if (_running) {
        _refused.push_back(std::move(onCompleted));
        return;
    }
    _onCompleted = std::move(onCompleted);
    // A copy, since the return page is set for this one sign-in and the stored client is needed
    // again for the next.
    OAuthClient client = _client;
    client._returnPage = ReturnPage();
    _running = std::make_unique<LoopbackAuthorization>(std::move(client), _http, _openBrowser);
    _running->Start();
}

void DesktopGoogleSignIn::Update() {
    // Ahead of the poll, so a second request is refused even in the frame in which the first one
    // finishes.
    AnswerRefused(_refused);
    if (!_running) return;
    const std::optional<OAuthResult> result = _running->Poll();
    if (!result) return;
    // The running sign-in and its callback are cleared before the answer goes out. A completion
    // may then call SignIn and start afresh; otherwise it would be refused as already in progress.
    _running.reset();
    Completion onCompleted = std::move(_onCompleted);
    _onCompleted = nullptr;
    Answer(onCompleted, *result);
}

void DesktopGoogleSignIn::AnswerRefused(std::vector<Completion>& refused) {
    // Taken out before any callback runs, so a callback may start the next sign-in.
    std::vector<Completion> waiting;
    // A request queued by one of these callbacks lands in the emptied list and waits for the next
    // call, instead of growing the vector being walked.
    waiting.swap(refused);
    for (Completion& onCompleted : waiting) {
        if (onCompleted) {
            onCompleted(Failure(STATUS_SIGN_IN_CURRENTLY_IN_PROGRESS, "a Google sign-in is already running"));
        }
    }
}

void DesktopGoogleSignIn::Answer(Completion& onCompleted, const OAuthResult& result) {
    if (!onCompleted) return;
    if (result._outcome != OAuthResult::Outcome::SignedIn) {
        // The detail names what went wrong, never a token or a code.
        onCompleted(Failure(StatusOf(result._outcome), "Google sign-in: " + result._detail));
        return;
    }
    onCompleted(TaskResult<GoogleSignInUser>::Success(GoogleSignInUser{EmailOfIdToken(result._idToken), result._idToken}));
}

std::string DesktopGoogleSignIn::EmailOfIdToken(const std::string& idToken) { return IdTokenClaim(idToken, "email"); }

}  // namespace bramblewick
