/*
 * Carries out the account flows as a chain of steps. Start launches a call to Firebase, Google,
 * Apple or the cloud storage, and the handler for its answer records a failure in the manager or
 * appends the next step, then finishes the current one. The steps share state through the manager:
 * the authentication instance, the result so far and the player's current save. A step that
 * succeeds leaves the result unset, which later steps read as "no failure yet"; only the sign-out
 * step records a success. Where the player changes, the old player's progress is saved before the
 * switch and the new save is resolved after it.
 */
#include "online/AuthenticatorSteps.h"

#include <iostream>
#include <utility>

#include "online/AuthenticatorExceptions.h"
#include "online/AuthenticatorManager.h"
#include "online/DataStorageStateMachine.h"
#include "services/LoadingController.h"
#include "online/Nonce.h"
#include "online/OnlineServices.h"
#include "persistence/PersistencySystem.h"
#include "base/DebugUtils.h"
#include "base/Singleton.h"

namespace bramblewick {

namespace {

// Keeps the original exception next to the Firebase error read from it. The Google handler passes
// its TaskResult here too and then adds its own error field.
DataConnectorError AuthFailure(const TaskOutcome& outcome) {
    DataConnectorError error;
    error._exception = outcome._exception;
    error._fireBaseException = AuthenticatorExceptions::GetException(outcome._exception.get());
    return error;
}

// The cloud is not available in this run; the screens show their generic text for it.
DataConnectorError NotAvailableError(const OnlineServices& onlineServices) {
    // When there is a connection the error keeps its default values, so only a missing connection
    // is named as the cause.
    DataConnectorError error;
    if (!onlineServices.HasInternetConnection()) error._miscError = DataConnectorError::MiscError::NoConnection;
    return error;
}

// Signed in to an account without an e-mail address: its cloud save would be refused (the cloud
// keeps saves under the address), so the player is told so, and signed out again before the game
// switches to a save of that account.
void RefuseAccountWithoutEmail(AuthenticatorManager& manager) {
    // Records the failure and queues the sign-out, but does not finish the calling step: a caller
    // outside OnExit still has to call Finish. The failure survives the queued sign-out, because
    // that step replaces only a missing or successful result.
    Logger::Log("The account has no e-mail address; its progress cannot be kept in the cloud");
    DataConnectorError error;
    error._miscError = DataConnectorError::MiscError::NoEmail;
    manager.SetFinishResult(ResponseResult::Failure(error));
    manager.AddState<AuthenticationStepSignOut>();
}

// Secrets do not stay in memory longer than the call that needs them.
void Forget(std::string& secret) {
    // The zeros have the same length as the secret, so they fit the buffer it already occupies.
    // Calling clear() alone would just set the length to zero and leave the characters there.
    secret.assign(secret.size(), '\0');
    secret.clear();
}

}  // namespace

// ---- start-up ----

void AthenticatorStepInitializer::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    const OnlinePlatform& platform = manager.GetOnlineServices().GetPlatform();
    try {
        if (platform._googleSignIn->IsSupported()) {
            GoogleSignInConfiguration configuration;
            configuration._useGameSignIn = false;
            configuration._requestEmail = true;
            // The ID token is what OnGoogleSignedIn turns into a Firebase credential, so the later
            // sign-in depends on this request.
            configuration._requestIdToken = true;
            configuration._webClientId = platform._settings._googleWebClientId;
            platform._googleSignIn->Configure(configuration);
        }
    } catch (const std::exception& e) {
        // Google sign-in then fails when it is used; the rest of the cloud does not depend on it.
        std::cerr << "Google sign-in could not be configured: " << e.what() << std::endl;
    }
    // Once the check has started, the step waits: OnDependenciesChecked finishes it. If the check
    // cannot start, no answer will come, so the catch block has to record the failure and finish
    // here.
    try {
        platform._firebase->CheckAndFixDependencies(
            Completion<DependencyStatus>([this](DependencyStatus status) { OnDependenciesChecked(status); }));
    } catch (const std::exception& e) {
        Logger::Log(std::string("The cloud dependency check could not start: ") + e.what());
        manager.SetFinishResult(ResponseResult::Failure());
        Finish();
    }
}

void AthenticatorStepInitializer::OnDependenciesChecked(DependencyStatus status) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    OnlineServices& onlineServices = manager.GetOnlineServices();
    // GetAuth is asked for only when the dependencies are available. A bad status and a null
    // instance then share one failure path, which leaves the manager without an authenticator;
    // later steps take that as "cloud not available".
    IFirebaseAuth* auth = status == DependencyStatus::Available ? onlineServices.GetPlatform()._firebase->GetAuth() : nullptr;
    if (auth == nullptr) {
        Logger::Log("Could not resolve all Firebase dependencies");
        manager.SetFinishResult(ResponseResult::Failure());
        Finish();
        return;
    }
    Logger::Log("Setting up Firebase Auth");
    manager.SetFireBaseAuthenticator(auth);
    manager.GetDataConnector().Init();
    onlineServices.Init();
    Finish();
}

// Chooses what follows start-up. No result yet counts as good, since the successful path records
// none. An account without an address leads to sign-out and then the final step; otherwise the
// local save is resolved before the download. After a failure only the final step is added. That
// step is queued on each of these paths, so loading completes even without the cloud.
void AthenticatorStepInitializer::OnExit() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    const std::optional<ResponseResult>& result = manager.GetResponseResult();
    if ((!result || result->_isSuccess) && manager.IsSignedInWithoutEmail()) {
        RefuseAccountWithoutEmail(manager);
    } else if (!result || result->_isSuccess) {
        manager.ResolveGameData(true);
        manager.AddState<AthenticatorStepUserDataDownloader>();
    }
    manager.AddState<AthenticatorStepInitializerFinished>();
}

// The loading controller may be absent; the step finishes either way.
void AthenticatorStepInitializerFinished::Start() {
    Finish();
    if (LoadingController* loading = Singleton<LoadingController>::Get()) loading->NotifyLoadingStepCompleted();
}

// ---- sign-in and account creation ----

AthenticatorStepSignIn::AthenticatorStepSignIn(std::string email, std::string password)
    : _email(std::move(email)), _password(std::move(password)) {}

// Used after a Google or Apple login. The e-mail and password stay empty, and Start uses the
// credential as it is.
AthenticatorStepSignIn::AthenticatorStepSignIn(FirebaseCredential credential) : _credential(std::move(credential)) {}

// Switches the player. Pending progress has to be saved before the sign-in call, because once
// another player is signed in it would no longer belong to the current one. Transfers still
// running for the old player are cancelled first.
void AthenticatorStepSignIn::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    manager.GetDataConnector().CancellAllOperations();
    manager.SaveCurrentPlayer();
    IFirebaseAuth* auth = manager.GetFireBaseAuthenticator();
    if (auth == nullptr) {
        FailAndFinish(NotAvailableError(manager.GetOnlineServices()));
        return;
    }
    // The e-mail route arrives without a credential and builds it here, which is why the password
    // can be wiped before the call is made.
    if (!_credential) _credential = FirebaseCredential::EmailAuthProvider(_email, _password);
    Forget(_password);
    auth->SignInWithCredential(*_credential,
                               Completion<const TaskOutcome&>([this](const TaskOutcome& o) { OnSignedIn(o); }));
    _credential.reset();
}

// A failed sign-in appends nothing, so the flow ends with that error. The address is checked
// before ResolveGameData, so the game never switches to the save of an account that is about to be
// refused. Passing false means that an existing account does not receive the guest's progress when
// it has no local save; its cloud save is fetched next.
void AthenticatorStepSignIn::OnSignedIn(const TaskOutcome& outcome) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    if (!outcome.IsCompletedSuccessfully()) {
        manager.SetFinishResult(ResponseResult::Failure(AuthFailure(outcome)));
    } else if (manager.IsSignedInWithoutEmail()) {
        RefuseAccountWithoutEmail(manager);
    } else {
        manager.ResolveGameData(false);
        manager.AddState<AthenticatorStepUserDataDownloader>();
    }
    Finish();
}

AthenticatorStepSignUp::AthenticatorStepSignUp(std::string email, std::string password)
    : _email(std::move(email)), _password(std::move(password)) {}

// Like signing in, creating an account changes the current player, so the progress is saved before
// the call.
void AthenticatorStepSignUp::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    manager.GetDataConnector().CancellAllOperations();
    manager.SaveCurrentPlayer();
    IFirebaseAuth* auth = manager.GetFireBaseAuthenticator();
    if (auth == nullptr) {
        FailAndFinish(NotAvailableError(manager.GetOnlineServices()));
        return;
    }
    Logger::Log("Attempting to sign in as " + _email + "...");
    auth->CreateUserWithEmailAndPassword(_email, _password,
                                         Completion<const TaskOutcome&>([this](const TaskOutcome& o) { OnSignedUp(o); }));
    // The password is passed to the call itself here, not packed into a credential beforehand, so
    // it can be wiped only afterwards.
    Forget(_password);
}

void AthenticatorStepSignUp::OnSignedUp(const TaskOutcome& outcome) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    if (!outcome.IsCompletedSuccessfully()) {
        manager.SetFinishResult(ResponseResult::Failure(AuthFailure(outcome)));
    } else {
        // The guest's progress becomes the new account's.
        manager.ResolveGameData(true);
        // The download follows even for a new account, as it does after a sign-in; if it fails,
        // the player is signed out again.
        manager.AddState<AthenticatorStepUserDataDownloader>();
    }
    Finish();
}

// ---- Google and Apple ----

void AthenticatorStepSignInGoogle::Start() {
    // Only obtains a Google credential; the game's current player does not change here. That is
    // why no progress is saved in this step: AthenticatorStepSignIn does so just before the real
    // switch.
    AuthenticatorManager& manager = GetAuthenticatorManager();
    manager.GetDataConnector().CancellAllOperations();
    IGoogleSignIn& google = *manager.GetOnlineServices().GetPlatform()._googleSignIn;
    if (!google.IsSupported()) {
        Logger::Log("GoogleSignIn not supported for this platform");
        FailAndFinish();
        return;
    }
    // Checked before the Google login opens, since its token would be of no use without Firebase.
    if (manager.GetFireBaseAuthenticator() == nullptr) {
        FailAndFinish(NotAvailableError(manager.GetOnlineServices()));
        return;
    }
    try {
        google.SignIn(Completion<const TaskResult<GoogleSignInUser>&>(
            [this](const TaskResult<GoogleSignInUser>& result) { OnGoogleSignedIn(result); }));
    } catch (const std::exception& e) {
        Logger::Log(std::string("Google sign-in could not start: ") + e.what());
        FailAndFinish();
    }
}

void AthenticatorStepSignInGoogle::OnGoogleSignedIn(const TaskResult<GoogleSignInUser>& result) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    if (!result.IsCompletedSuccessfully()) {
        // The same exception is read twice, once as a Firebase error and once as a Google one, so
        // that the receiver can tell which service failed.
        DataConnectorError error = AuthFailure(result);
        error._googleSignInException = AuthenticatorExceptions::GetGoogleSignInException(result._exception.get());
        manager.SetFinishResult(ResponseResult::Failure(error));
        Finish();
        return;
    }
    FirebaseCredential credential = FirebaseCredential::GoogleAuthProvider(result._result._idToken, std::string());
    // The credential either confirms the present player or signs one in. With _reauthenticate true
    // the flow goes on to AthenticatorDeleteStepSignIn and from there to deletion; with false it
    // goes to AthenticatorStepSignIn.
    if (_reauthenticate) {
        manager.AddState<AthenticatorDeleteStepSignIn>(std::move(credential));
    } else {
        manager.AddState<AthenticatorStepSignIn>(std::move(credential));
    }
    Finish();
}

// Follows the same pattern as the Google step and also leaves saving to the sign-in step. A null
// component means that Apple sign-in cannot be used here.
void AthenticatorStepSignInApple::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    OnlineServices& onlineServices = manager.GetOnlineServices();
    manager.GetDataConnector().CancellAllOperations();
    if (_signInWithAppleComponent == nullptr) {
        Logger::Log("Sign in with Apple is not available here");
        FailAndFinish();
        return;
    }
    if (manager.GetFireBaseAuthenticator() == nullptr) {
        FailAndFinish(NotAvailableError(onlineServices));
        return;
    }
    // The nonce exists before the login, so that Apple signs its hash into the ID token and the
    // token can only be used for this one sign-in.
    const std::string rawNonce = onlineServices.GenerateRandomNonceApple();
    try {
        // Apple receives only the hash. The raw nonce stays in OnlineServices until
        // OnAppleSignedIn passes it to Firebase, which can hash it and compare the result with the
        // one in the token.
        _signInWithAppleComponent->Login(Nonce::Sha256Hex(rawNonce),
                                         Completion<const AppleSignInResult&>(
                                             [this](const AppleSignInResult& result) { OnAppleSignedIn(result); }));
    } catch (const std::exception& e) {
        Logger::Log(std::string("Sign in with Apple could not start: ") + e.what());
        // No answer will come to use this nonce, so it is dropped here instead of in
        // OnAppleSignedIn.
        onlineServices.ClearRandomNonceApple();
        FailAndFinish();
    }
}

void AthenticatorStepSignInApple::OnAppleSignedIn(const AppleSignInResult& result) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    OnlineServices& onlineServices = manager.GetOnlineServices();
    // The error text alone decides the outcome: an empty one means that the login succeeded.
    if (!result._error.empty()) {
        onlineServices.ClearRandomNonceApple();
        DataConnectorError error;
        error._appleSignInError = result._error;
        manager.SetFinishResult(ResponseResult::Failure(error));
        Finish();
        return;
    }
    // Must be built before the nonce is cleared below, because it reads the raw nonce from
    // OnlineServices.
    FirebaseCredential credential = FirebaseCredential::OAuthProvider(
        OnlineServices::APPLE_PROVIDER_ID, result._idToken, onlineServices.GetRandomNonceApple(), std::string());
    // One nonce, one sign-in.
    onlineServices.ClearRandomNonceApple();
    if (_reauthenticate) {
        manager.AddState<AthenticatorDeleteStepSignIn>(std::move(credential));
    } else {
        manager.AddState<AthenticatorStepSignIn>(std::move(credential));
    }
    Finish();
}

// ---- sign-out ----

void AuthenticationStepSignOut::Start() {
    // Order matters here: the progress is saved while its player is still signed in, and the save
    // is resolved only after the sign-out, so that it becomes the guest's.
    AuthenticatorManager& manager = GetAuthenticatorManager();
    const OnlinePlatform& platform = manager.GetOnlineServices().GetPlatform();
    manager.SaveCurrentPlayer();
    try {
        // Google comes first because the check asks about the player signed in, and after the
        // Firebase sign-out there is none.
        if (platform._googleSignIn->IsSupported() && manager.IsAuthenticatedWithGoogle()) {
            platform._googleSignIn->SignOut();
        }
        if (IFirebaseAuth* auth = manager.GetFireBaseAuthenticator()) auth->SignOut();
    } catch (const std::exception& e) {
        Logger::Log(std::string("AuthenticationStepSignOut Exception: ") + e.what());
    }
    manager.ResolveGameData(true);
    manager.GetDataConnector().CancellAllOperations();
    const std::optional<ResponseResult>& earlier = manager.GetResponseResult();
    // After a failed download the result already holds that error and stays as it is. In a plain
    // sign-out the result is empty, so success is recorded.
    if (!earlier || earlier->_isSuccess) manager.SetFinishResult(ResponseResult::Success());
    Finish();
}

// ---- deletion ----

AthenticatorDeleteStepSignIn::AthenticatorDeleteStepSignIn(std::string email, std::string password)
    : _email(std::move(email)), _password(std::move(password)) {}

AthenticatorDeleteStepSignIn::AthenticatorDeleteStepSignIn(FirebaseCredential credential)
    : _credential(std::move(credential)) {}

// Re-authentication needs a player who is already signed in, so a missing user fails just like a
// missing cloud. The player does not change, so no save is written or resolved.
void AthenticatorDeleteStepSignIn::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    manager.GetDataConnector().CancellAllOperations();
    IFirebaseAuth* auth = manager.GetFireBaseAuthenticator();
    const FirebaseUser* user = manager.GetCurrentUser();
    if (auth == nullptr || user == nullptr) {
        FailAndFinish(NotAvailableError(manager.GetOnlineServices()));
        return;
    }
    if (!_credential) {
        // The typed address must equal the account's exactly; a difference in letter case is
        // enough to fail. The check is made before any call, and the credential route skips it
        // because no address was typed.
        if (user->_email != _email) {
            Forget(_password);
            DataConnectorError error;
            error._miscError = DataConnectorError::MiscError::WrongEmail;
            FailAndFinish(error);
            return;
        }
        _credential = FirebaseCredential::EmailAuthProvider(_email, _password);
    }
    Forget(_password);
    auth->Reauthenticate(*_credential,
                         Completion<const TaskOutcome&>([this](const TaskOutcome& o) { OnReauthenticated(o); }));
    _credential.reset();
}

// Deletion is queued only from here, so a wrong password deletes nothing.
void AthenticatorDeleteStepSignIn::OnReauthenticated(const TaskOutcome& outcome) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    if (!outcome.IsCompletedSuccessfully()) {
        manager.SetFinishResult(ResponseResult::Failure(AuthFailure(outcome)));
    } else {
        manager.AddState<AuthenticationDelete>();
    }
    Finish();
}

// Deletes in a fixed order: the cloud save, the account, then the local save. The cloud save must
// go first, because the storage rules let only its signed-in player reach it. If that fails, the
// account still exists and the flow can be started again.
void AuthenticationDelete::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    const FirebaseUser* user = manager.GetCurrentUser();
    if (user == nullptr) {
        FailAndFinish(NotAvailableError(manager.GetOnlineServices()));
        return;
    }
    // Copied now because the account is deleted later, from the handler of the cloud answer.
    _userId = user->_userId;
    try {
        manager.GetDataConnector().GetDataBaseConnector().DeleteUserData(
            Completion<const TaskOutcome&>([this](const TaskOutcome& o) { OnCloudDataDeleted(o); }));
    } catch (const std::exception& e) {
        Logger::Log(std::string("The cloud save could not be deleted: ") + e.what());
        FailAndFinish();
    }
}

void AuthenticationDelete::OnCloudDataDeleted(const TaskOutcome& outcome) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    // Without a cloud save there was nothing to delete.
    const bool done = outcome.IsCompletedSuccessfully() || IDataConnector::IsObjectNotFoundError(outcome._exception.get());
    IFirebaseAuth* auth = manager.GetFireBaseAuthenticator();
    if (!done || auth == nullptr) {
        DataConnectorError error = AuthFailure(outcome);
        // This failure comes from the storage call, so the exception is also read as a storage
        // error.
        error._storageException = AuthenticatorExceptions::GetStorageException(outcome._exception.get());
        manager.SetFinishResult(ResponseResult::Failure(error));
        Finish();
        return;
    }
    auth->DeleteUser(_userId, Completion<const TaskOutcome&>([this](const TaskOutcome& o) { OnUserDeleted(o); }));
}

void AuthenticationDelete::OnUserDeleted(const TaskOutcome& outcome) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    if (!outcome.IsCompletedSuccessfully()) {
        manager.SetFinishResult(ResponseResult::Failure(AuthFailure(outcome)));
        Finish();
        return;
    }
    // Delete comes before ResolveGameData, which may make another save the current one. Passing
    // false then keeps the guest's progress from being copied into a new save for the deleted
    // account.
    if (PersistencySystemBase* persistency = manager.GetOnlineServices().GetPersistencySystem()) persistency->Delete();
    manager.ResolveGameData(false);
    // No result is recorded here; the sign-out step reports the success of the whole deletion.
    manager.AddState<AuthenticationStepSignOut>();
    Finish();
}

// ---- cloud save download ----

void AthenticatorStepUserDataDownloader::Start() {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    // Having nobody signed in is not a failure: at start-up a guest passes through here, and the
    // flow goes on with no result recorded.
    if (manager.GetFireBaseAuthenticator() == nullptr || manager.GetCurrentUser() == nullptr) {
        Finish();
        return;
    }
    // Never asked for: the answer would be a refusal.
    if (manager.IsSignedInWithoutEmail()) {
        RefuseAccountWithoutEmail(manager);
        Finish();
        return;
    }
    manager.GetDataConnector().DownloadUserData(
        Completion<>([this] { OnDownloaded(); }),
        Completion<const DataConnectorError&>([this](const DataConnectorError& error) { OnDownloadFailed(error); }));
}

void AthenticatorStepUserDataDownloader::OnDownloaded() { Finish(); }

// The error is recorded before the sign-out is queued, and that step keeps it while it returns the
// game to the guest's save. At start-up AthenticatorStepInitializerFinished is already in the
// queue, so the sign-out runs after it.
void AthenticatorStepUserDataDownloader::OnDownloadFailed(const DataConnectorError& error) {
    AuthenticatorManager& manager = GetAuthenticatorManager();
    manager.SetFinishResult(ResponseResult::Failure(error));
    manager.AddState<AuthenticationStepSignOut>();
    Finish();
}

}  // namespace bramblewick
