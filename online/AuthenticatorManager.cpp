/*
 * Runs account flows and ties the signed-in user to a save file. A flow's callbacks are stored by
 * SetCallbacks, Update advances the state machine, and once it finishes exactly one of the two is
 * called. The user queries read the authenticator's current user and have an answer ready when
 * nobody is signed in. ResolveGameData builds on them: it names the save file after the user,
 * loads it and then refreshes settings and texts.
 */
#include "online/AuthenticatorManager.h"

#include <algorithm>
#include <iostream>

#include "online/DataStorageStateMachine.h"
#include "online/IFirebaseAuth.h"
#include "online/OnlineServices.h"
#include "persistence/PackageSaveData.h"
#include "persistence/PersistencySystem.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"

namespace bramblewick {


AuthenticatorManager::AuthenticatorManager(DataStorageStateMachine& dataStorageStateMachine,
                                           OnlineServices& onlineServices)
    : _stateMachine(this), _dataStorageStateMachine(dataStorageStateMachine), _onlineServices(onlineServices) {}

void AuthenticatorManager::SetCallbacks(Callback<> onSuccess, OnFailed onFailed) {
    if (IsSyncing()) {
        // Two flows in one list would end with one report between them.
        std::cerr << "An account flow was started while another one runs" << std::endl;
    }
    _onSuccess = std::move(onSuccess);
    _onFailed = std::move(onFailed);
}

void AuthenticatorManager::Update() {
    _stateMachine.Update();
    if (_stateMachine.IsFinished()) {
        // Reset has to come before the callbacks; done afterwards, it would wipe out a flow that a
        // callback has just started.
        _stateMachine.Reset();
        // Taken out first: the callback may start the next flow.
        const std::optional<ResponseResult> result = std::move(_responseResult);
        const Callback<> onSuccess = std::move(_onSuccess);
        const OnFailed onFailed = std::move(_onFailed);
        // A moved-from optional still holds a value, so without this reset the next flow could
        // report the result of this one.
        _responseResult.reset();
        _onSuccess = {};
        _onFailed = {};
        // A flow that ends without recording a result counts as a success; onFailed needs a
        // recorded result that says otherwise.
        if (!result || result->_isSuccess) {
            onSuccess();
        } else {
            onFailed(*result);
        }
    }
    // Runs on every call, whether or not an account flow is active.
    _dataStorageStateMachine.GetDataBaseConnector().Update();
}

const FirebaseUser* AuthenticatorManager::GetCurrentUser() const {
    return _authenticatorInstance != nullptr ? _authenticatorInstance->CurrentUser() : nullptr;
}

// Matches the user's main provider or any linked one, so an account signed in another way still
// counts as Apple once Apple is among its provider data.
bool AuthenticatorManager::IsAuthenticatedWith(const std::string& providerId) const {
    const FirebaseUser* user = GetCurrentUser();
    if (user == nullptr) return false;
    return user->_providerId == providerId ||
           std::find(user->_providerData.begin(), user->_providerData.end(), providerId) != user->_providerData.end();
}

bool AuthenticatorManager::IsAuthenticatedWithApple() const {
    return IsAuthenticatedWith(OnlineServices::APPLE_PROVIDER_ID);
}

// NO_EMAIL stands for nobody signed in. A signed-in user without an address gives an empty string,
// which IsSignedInWithoutEmail tells apart.
std::string AuthenticatorManager::GetUserEmail() const {
    const FirebaseUser* user = GetCurrentUser();
    return user != nullptr ? user->_email : std::string(PackageSaveDataFormatter::NO_EMAIL);
}

// Falls back to the user id, so that two accounts without an address do not share a file. The name
// is empty when nobody is signed in.
std::string AuthenticatorManager::GetUserSaveFileName() const {
    const FirebaseUser* user = GetCurrentUser();
    if (user == nullptr) return {};
    return !user->_email.empty() ? user->_email : user->_userId;
}

bool AuthenticatorManager::IsSignedInWithoutEmail() const {
    const FirebaseUser* user = GetCurrentUser();
    return user != nullptr && user->_email.empty();
}

void AuthenticatorManager::ResolveGameData(bool saveDefaultIfNewUser) {
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    if (persistency == nullptr) {
        std::cerr << "No persistency system is connected to the online services" << std::endl;
        return;
    }
    // The name goes first, since Load is meant to read this user's file. If that fails,
    // saveDefaultIfNewUser decides: true copies the default user's data and reloads, false leaves
    // settings and texts as they are.
    persistency->SetFileName(GetUserSaveFileName());
    const bool loaded = persistency->Load();
    if (!loaded && saveDefaultIfNewUser) persistency->CopyDataFromDefaultUser();
    // Without a save the download step supplies one, and reloads these with it.
    if (!loaded && !saveDefaultIfNewUser) return;
    ReloadSettingsAndLocalization();
}

void AuthenticatorManager::SaveCurrentPlayer() {
    PersistencySystemBase* persistency = _onlineServices.GetPersistencySystem();
    // Does nothing until a persistency system is connected and holds data.
    if (persistency != nullptr && persistency->GetData() != nullptr) persistency->Save();
}

void AuthenticatorManager::ReloadSettingsAndLocalization() {
    // Either singleton may be absent and is then skipped.
    if (GameSettings* settings = Singleton<GameSettings>::Get()) settings->Load();
    if (LocalizationDB* localization = Singleton<LocalizationDB>::Get()) {
        try {
            localization->Load(LOCALIZATION_RESOURCE_PATH);
        } catch (const std::exception& e) {
            // The texts of the previous language stay; the player's save is what matters here.
            std::cerr << "Localization could not be reloaded: " << e.what() << std::endl;
        }
    }
}

}  // namespace bramblewick
