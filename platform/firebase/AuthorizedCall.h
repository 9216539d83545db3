#pragma once
// How a REST call on behalf of the signed-in player gets its ID token: none when nobody is signed
// in, the current one while it is fresh, else a renewed one first (the call then goes on from the
// auth client's Update). The database and the storage clients differ only in what they make of the
// token and of a failed renewal.
#include <functional>
#include <string>

#include "platform/firebase/AuthError.h"

namespace bramblewick {

class FirebaseAuthClient;

void WithIdToken(FirebaseAuthClient* auth, std::function<void(const std::string& idToken)> run,
                 std::function<void(const AuthError& renewalFailure)> fail);

}  // namespace bramblewick
