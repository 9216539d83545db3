#pragma once
// What the account flows need from Firebase Authentication. The platform layer implements it over
// the REST protocol; tests script it.
//
// Every call is asynchronous. Its callback runs on the frame loop (inside IFirebasePlatform::Update),
// never on a worker thread and never inside the call that started it, and exactly once, also when
// the service cannot be reached (the platform's time-outs see to that). A call that cannot even be
// started may throw; the flows catch it.
#include <functional>
#include <string>
#include <vector>

#include "online/CloudTasks.h"

namespace bramblewick {

struct FirebaseUser {
    // The unique id Firebase Authentication gives the account.
    std::string _userId;
    std::string _email;
    // The provider of the current sign-in: "password", "google.com", the Apple provider id, ...
    std::string _providerId;
    // The provider ids of every identity linked to the account.
    std::vector<std::string> _providerData;
};

// What a player signs in with. Holds secrets: never printed, logged or stored.
struct FirebaseCredential {
    enum class Kind { EmailPassword, Google, OAuth };

    static constexpr const char* PASSWORD_PROVIDER_ID = "password";
    static constexpr const char* GOOGLE_PROVIDER_ID = "google.com";

    Kind _kind = Kind::EmailPassword;
    std::string _providerId = PASSWORD_PROVIDER_ID;
    std::string _email;
    std::string _password;
    std::string _idToken;
    std::string _accessToken;
    // The nonce as generated; the provider's ID token carries its SHA-256.
    std::string _rawNonce;

    static FirebaseCredential EmailAuthProvider(std::string email, std::string password);
    static FirebaseCredential GoogleAuthProvider(std::string idToken, std::string accessToken);
    static FirebaseCredential OAuthProvider(std::string providerId, std::string idToken, std::string rawNonce,
                                            std::string accessToken);
};

class IFirebaseAuth {
public:
    using Completion = std::function<void(const TaskOutcome&)>;

    virtual ~IFirebaseAuth() = default;

    // The signed-in player, also one remembered from an earlier run; nullptr when nobody is.
    virtual const FirebaseUser* CurrentUser() const = 0;

    virtual void SignInWithCredential(const FirebaseCredential& credential, Completion onCompleted) = 0;
    // Creating the account also signs the player in.
    virtual void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                                Completion onCompleted) = 0;
    // A fresh sign-in of the current user with the credential, as deletion requires; fails when the
    // credential belongs to someone else.
    virtual void Reauthenticate(const FirebaseCredential& credential, Completion onCompleted) = 0;
    // Deletes the account with this id, which must be the current user's; afterwards nobody is signed
    // in.
    virtual void DeleteUser(const std::string& userId, Completion onCompleted) = 0;
    // At once: nobody is signed in, and the player is no longer remembered for the next run.
    virtual void SignOut() = 0;
};

}  // namespace bramblewick
