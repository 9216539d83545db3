#include "online/firebase/PageGoogleSignIn.h"

#include <utility>

#include "online/firebase/DesktopGoogleSignIn.h"
#include "platform/oauth/IdTokenClaims.h"

namespace bramblewick {

namespace {

// The same statuses as the desktop's sign-in: the screens above tell them apart the same way.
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

}  // namespace

PageGoogleSignIn::PageGoogleSignIn(PageOAuthClient client) : _client(std::move(client)) {}

void PageGoogleSignIn::SignIn(Completion onCompleted) {
    if (_running) {
        _refused.push_back(std::move(onCompleted));
        return;
    }
    _onCompleted = std::move(onCompleted);
    _running = std::make_unique<PageAuthorization>(_client);
    _running->Start();
}

void PageGoogleSignIn::Update() {
    // Taken out before any callback runs, so a callback may start the next sign-in.
    std::vector<Completion> refused;
    refused.swap(_refused);
    for (Completion& onCompleted : refused) {
        if (onCompleted) {
            onCompleted(TaskResult<GoogleSignInUser>::Failure(GoogleSignInException{
                DesktopGoogleSignIn::STATUS_SIGN_IN_CURRENTLY_IN_PROGRESS, "a Google sign-in is already running"}));
        }
    }
    if (!_running) return;
    std::optional<OAuthResult> result = _running->Poll();
    if (!result) return;
    _running.reset();
    Completion onCompleted = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (!onCompleted) return;
    if (result->_outcome != OAuthResult::Outcome::SignedIn) {
        // The detail names what went wrong, never a token or the state.
        onCompleted(TaskResult<GoogleSignInUser>::Failure(
            GoogleSignInException{StatusOf(result->_outcome), "Google sign-in: " + result->_detail}));
        return;
    }
    onCompleted(TaskResult<GoogleSignInUser>::Success(
        GoogleSignInUser{IdTokenClaim(result->_idToken, "email"), std::move(result->_idToken)}));
}

}  // namespace bramblewick
