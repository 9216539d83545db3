#pragma once
// The Google sign-in facade: a Google login that yields an ID token for Firebase Authentication.
// The callback runs on the frame loop, exactly once, never inside the starting call; a failure
// carries a GoogleSignInException with the sign-in library's status as the first inner error.
#include <functional>
#include <string>

#include "online/CloudTasks.h"

namespace bramblewick {

struct GoogleSignInConfiguration {
    bool _useGameSignIn = false;
    bool _requestEmail = true;
    bool _requestIdToken = true;
    // The web client id of the game's Firebase project.
    std::string _webClientId;
};

// Holds a secret (the ID token): never printed or logged.
struct GoogleSignInUser {
    std::string _email;
    std::string _idToken;
};

class IGoogleSignIn {
public:
    using Completion = std::function<void(const TaskResult<GoogleSignInUser>&)>;

    virtual ~IGoogleSignIn() = default;

    virtual bool IsSupported() const = 0;
    virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
    virtual void SignIn(Completion onCompleted) = 0;
    virtual void SignOut() = 0;
    // Frame loop: hands over finished logins.
    virtual void Update() {}
};

}  // namespace bramblewick
