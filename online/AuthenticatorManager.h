#pragma once
// Runs the account flows (start-up, sign-in, account creation, Google and Apple sign-in, sign-out,
// deletion) one at a time, one step transition per frame, and ends each with exactly one report to
// the callbacks registered for it. Also answers who is signed in.
//
// A caller starts a flow with SetCallbacks, AddState of the first step and Start, and only while no
// flow runs (IsSyncing is false).
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "online/AuthenticatorStateMachine.h"
#include "online/ResponseResult.h"
#include "base/Callback.h"

namespace bramblewick {

class DataStorageStateMachine;
class IFirebaseAuth;
class OnlineServices;
struct FirebaseUser;

class AuthenticatorManager {
public:
    using OnFailed = Callback<const ResponseResult&>;

    static constexpr const char* GOOGLE_PROVIDER_ID = "google.com";
    static constexpr const char* LOCALIZATION_RESOURCE_PATH = "Data/Localization/LocalizationJsonDB";

    AuthenticatorManager(DataStorageStateMachine& dataStorageStateMachine, OnlineServices& onlineServices);

    void SetCallbacks(Callback<> onSuccess, OnFailed onFailed);
    void AddState(std::shared_ptr<IAuthenticatorState> state) { _stateMachine.AddState(std::move(state)); }
    template <class T, class... A>
    void AddState(A&&... args) {
        _stateMachine.AddState<T>(std::forward<A>(args)...);
    }
    void Start() { _stateMachine.Start(); }
    void Update();
    void SetFinishResult(ResponseResult result) { _responseResult = std::move(result); }

    IFirebaseAuth* GetFireBaseAuthenticator() const { return _authenticatorInstance; }
    void SetFireBaseAuthenticator(IFirebaseAuth* authenticator) { _authenticatorInstance = authenticator; }
    DataStorageStateMachine& GetDataConnector() { return _dataStorageStateMachine; }
    OnlineServices& GetOnlineServices() { return _onlineServices; }
    const std::optional<ResponseResult>& GetResponseResult() const { return _responseResult; }
    const Callback<>& GetSuccessCallback() const { return _onSuccess; }
    const OnFailed& GetFailedCallback() const { return _onFailed; }

    // The signed-in player; nullptr when nobody is or the cloud is not available.
    const FirebaseUser* GetCurrentUser() const;
    bool IsAuthenticated() const { return GetCurrentUser() != nullptr; }
    bool IsAuthenticatedWith(const std::string& providerId) const;
    bool IsAuthenticatedWithGoogle() const { return IsAuthenticatedWith(GOOGLE_PROVIDER_ID); }
    bool IsAuthenticatedWithApple() const;
    bool IsSyncing() const { return _stateMachine.IsActive(); }
    // Switches the game to the current player's local save; see the flows for when a missing save
    // is created from the guest's.
    void ResolveGameData(bool saveDefaultIfNewUser);
    // Writes the progress not yet saved (a delayed save may be pending) while it still belongs to
    // the player signed in; the flows that switch players call it before they do.
    void SaveCurrentPlayer();
    // The settings and the texts of the language of the save now current.
    void ReloadSettingsAndLocalization();
    // The current player's e-mail address, or "no email" when nobody is signed in.
    std::string GetUserEmail() const;
    // The name of the current player's save file: the e-mail address, or empty for the guest. A
    // player without an address uses their account id, so that they never write into the guest's
    // file.
    std::string GetUserSaveFileName() const;
    // A player is signed in whose account has no e-mail address. The cloud keeps a player's save
    // under the address ("UserData/<e-mail>.json", and the storage rules let a player reach only
    // that one), so such an account cannot have a cloud save at all.
    bool IsSignedInWithoutEmail() const;

    const AuthenticatorStateMachine& GetStateMachine() const { return _stateMachine; }

private:
    AuthenticatorStateMachine _stateMachine;
    Callback<> _onSuccess;
    OnFailed _onFailed;
    DataStorageStateMachine& _dataStorageStateMachine;
    IFirebaseAuth* _authenticatorInstance = nullptr;
    std::optional<ResponseResult> _responseResult;
    OnlineServices& _onlineServices;
};

}  // namespace bramblewick
