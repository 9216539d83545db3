/*
 * Runs one sign-in at a time: SignIn starts it, and Update polls it and passes the result to the
 * waiting completion.
 */
#include "online/firebase/PageGoogleSignIn.h"

#include <utility>

#include "online/firebase/DesktopGoogleSignIn.h"

namespace bramblewick {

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
    DesktopGoogleSignIn::AnswerRefused(_refused);
    if (!_running) return;
    const std::optional<OAuthResult> result = _running->Poll();
    if (!result) return;
    // Both members are cleared before the answer runs, so a completion that calls SignIn again
    // starts a new attempt.
    _running.reset();
    Completion onCompleted = std::move(_onCompleted);
    _onCompleted = nullptr;
    DesktopGoogleSignIn::Answer(onCompleted, *result);
}

}  // namespace bramblewick
