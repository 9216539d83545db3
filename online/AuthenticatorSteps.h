#pragma once
// The steps the account flows are made of. Each records its outcome in the manager
// (SetFinishResult) and finishes; a step that succeeds appends the steps that follow it.
//
//   start-up          Initializer -> [UserDataDownloader] -> InitializerFinished
//   e-mail sign-in    SignIn -> UserDataDownloader [-> SignOut when the download fails]
//   account creation  SignUp -> as e-mail sign-in
//   Google / Apple    SignInGoogle / SignInApple -> SignIn (with the credential) -> ...
//   sign-out          SignOut
//   deletion          DeleteStepSignIn -> AuthenticationDelete -> SignOut
//                     (Google / Apple: SignInGoogle / SignInApple with re-authentication first)
//
// Every step that talks to Firebase Authentication fails at once when the cloud is not available
// in this run (no authentication instance), so no flow waits for a service that is not there.
#include <optional>
#include <string>

#include "online/IAuthenticatorState.h"
#include "online/IFirebaseAuth.h"
#include "online/IFirebasePlatform.h"
#include "online/IGoogleSignIn.h"
#include "online/ISignInWithApple.h"

namespace bramblewick {

class AthenticatorStepInitializer final : public IAuthenticatorState {
public:
    void Start() override;
    void OnExit() override;

private:
    void OnDependenciesChecked(DependencyStatus status);
};

// Completes the second loading step of the application.
class AthenticatorStepInitializerFinished final : public IAuthenticatorState {
public:
    void Start() override;
};

class AthenticatorStepSignIn final : public IAuthenticatorState {
public:
    AthenticatorStepSignIn(std::string email, std::string password);
    explicit AthenticatorStepSignIn(FirebaseCredential credential);
    void Start() override;

private:
    void OnSignedIn(const TaskOutcome& outcome);

    std::string _email;
    std::string _password;
    std::optional<FirebaseCredential> _credential;
};

class AthenticatorStepSignUp final : public IAuthenticatorState {
public:
    AthenticatorStepSignUp(std::string email, std::string password);
    void Start() override;

private:
    void OnSignedUp(const TaskOutcome& outcome);

    std::string _email;
    std::string _password;
};

class AthenticatorStepSignInGoogle final : public IAuthenticatorState {
public:
    explicit AthenticatorStepSignInGoogle(bool reauthenticate) : _reauthenticate(reauthenticate) {}
    void Start() override;

private:
    void OnGoogleSignedIn(const TaskResult<GoogleSignInUser>& result);

    bool _reauthenticate;
};

class AthenticatorStepSignInApple final : public IAuthenticatorState {
public:
    // The component belongs to the sign-in screen and outlives the flow (the screen waits for it).
    AthenticatorStepSignInApple(ISignInWithApple* signInWithAppleComponent, bool reauthenticate)
        : _reauthenticate(reauthenticate), _signInWithAppleComponent(signInWithAppleComponent) {}
    void Start() override;

private:
    void OnAppleSignedIn(const AppleSignInResult& result);

    bool _reauthenticate;
    ISignInWithApple* _signInWithAppleComponent;
};

// Always succeeds, and keeps a failure recorded earlier in the flow, so that the flow's owner
// learns that the step before it failed.
class AuthenticationStepSignOut final : public IAuthenticatorState {
public:
    void Start() override;
};

// Re-authentication before deletion.
class AthenticatorDeleteStepSignIn final : public IAuthenticatorState {
public:
    AthenticatorDeleteStepSignIn(std::string email, std::string password);
    explicit AthenticatorDeleteStepSignIn(FirebaseCredential credential);
    void Start() override;

private:
    void OnReauthenticated(const TaskOutcome& outcome);

    std::string _email;
    std::string _password;
    std::optional<FirebaseCredential> _credential;
};

class AuthenticationDelete final : public IAuthenticatorState {
public:
    void Start() override;

private:
    void OnCloudDataDeleted(const TaskOutcome& outcome);
    void OnUserDeleted(const TaskOutcome& outcome);

    std::string _userId;
};

class AthenticatorStepUserDataDownloader final : public IAuthenticatorState {
public:
    void Start() override;

private:
    void OnDownloaded();
    void OnDownloadFailed(const DataConnectorError& error);
};

}  // namespace bramblewick
