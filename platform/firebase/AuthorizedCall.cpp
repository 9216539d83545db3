/*
 * Chooses between no token, the current one and a renewed one; the first two call run before
 * WithIdToken returns, the last leaves run or fail to the auth client's callback.
 */
#include "platform/firebase/AuthorizedCall.h"

#include <utility>

#include "platform/firebase/FirebaseAuthClient.h"

namespace bramblewick {

void WithIdToken(FirebaseAuthClient* auth, std::function<void(const std::string& idToken)> run,
                 std::function<void(const AuthError& renewalFailure)> fail) {
    if (auth == nullptr || auth->CurrentUser() == nullptr) {
        run(std::string());
        return;
    }
    if (const auto token = auth->FreshIdToken()) {
        run(*token);
        return;
    }
    // Both functions move into the callback, which may run after this call has returned.
    auth->GetIdToken(false, [run = std::move(run), fail = std::move(fail)](const AuthError& error,
                                                                           const std::string& idToken) {
        if (!error.IsNone()) {
            fail(error);
            return;
        }
        run(idToken);
    });
}

}  // namespace bramblewick
