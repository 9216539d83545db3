/*
 * Ties the cloud platform, the account flows and the save synchronisation to the frame loop. The
 * constructor completes the platform, builds the synchronisation, then the account flows that
 * refer to it, and starts the first flow; from then on Update moves them along. The server
 * configuration takes its own path: Init starts the download, a failure schedules another try, and
 * an answer ends the retries. The persistency system reaches back in through callbacks guarded by
 * a token that expires with this object.
 */
#include "online/OnlineServices.h"
#include "base/MessageNames.h"

#include <iostream>
#include <utility>

#include "online/AuthenticatorSteps.h"
#include "online/Nonce.h"
#include "persistence/PackageSaveData.h"
#include "persistence/PersistencySystem.h"
#include "base/DelayedCallbackController.h"
#include "base/Messenger.h"
#include "data/databases/DataBase.h"
#include "data/localization/LocalizationDB.h"

namespace bramblewick {

namespace {

// A function-local static is built on first use, so APPLE_PROVIDER_ID can bind to it during static
// initialisation. The constructor assigns a new text to the same string, and the public reference
// shows it.
std::string& AppleProviderIdStorage() {
    static std::string id = "apple.com";
    return id;
}

std::function<OnlinePlatform()>& PlatformProvider() {
    static std::function<OnlinePlatform()> provider;
    return provider;
}

// Calling an empty std::function throws, so with no provider set an empty platform is returned for
// the constructor to fill.
OnlinePlatform ProvidedPlatform() {
    const std::function<OnlinePlatform()>& provider = PlatformProvider();
    return provider ? provider() : OnlinePlatform{};
}

// The loading popup listens for this.

}  // namespace

const std::string& OnlineServices::APPLE_PROVIDER_ID = AppleProviderIdStorage();

void OnlineServices::SetPlatformProvider(std::function<OnlinePlatform()> provider) {
    PlatformProvider() = std::move(provider);
}

OnlineServices::OnlineServices() : OnlineServices(ProvidedPlatform()) {}

OnlineServices::OnlineServices(OnlinePlatform platform) : _platform(std::move(platform)) {
    // Must come first: the constructor and Update use the platform's pieces without a null check.
    _platform.FillMissingWithNoCloud();
    AppleProviderIdStorage() = _platform._settings._appleProviderId;
    _randomNonceApple.clear();
    RefreshHasInternetConnection();
    // The account flows take a reference to the synchronisation, so it has to exist before them.
    _dataStorageStateMachine = std::make_unique<DataStorageStateMachine>(*this);
    _authenticatorManager = std::make_unique<AuthenticatorManager>(*_dataStorageStateMachine, *this);
    _authenticatorManager->SetCallbacks(Callback<>::Make<&OnlineServices::OnCachedSignInSuccess>(this),
                                        AuthenticatorManager::OnFailed::Make<&OnlineServices::OnChachedSignInFailed>(this));
    _authenticatorManager->AddState<AthenticatorStepInitializer>();
    _authenticatorManager->Start();
}

OnlineServices::~OnlineServices() {
    // The scheduled retry captures this, so it is withdrawn while the object still exists.
    CancelServerConfigRetry();
    // The flows and the synchronisation go before the platform they hold pointers into.
    _authenticatorManager.reset();
    // Reset by hand because the members would otherwise go in reverse order of declaration, the
    // synchronisation before the account flows that refer to it.
    _dataStorageStateMachine.reset();
}

void OnlineServices::ConnectPersistence(PersistencySystemBase& persistency) {
    _persistency = &persistency;
    const std::weak_ptr<const bool> alive = _aliveToken;
    // The three callbacks capture this as a plain pointer, so each tests the token before it
    // touches a member.
    persistency.SetUserEmailSource([this, alive]() -> std::string {
        if (alive.expired()) return PackageSaveDataFormatter::NO_EMAIL;
        return GetAuthenticatorManager().GetUserEmail();
    });
    persistency.SetServerEncodingTypeSource([this, alive]() -> std::optional<uint32_t> {
        if (alive.expired() || !_serverConfig) return std::nullopt;
        return _serverConfig->encodingType;
    });
    persistency.SetUploadAfterSave([this, alive] {
        if (alive.expired()) return;
        const AuthenticatorManager& manager = GetAuthenticatorManager();
        // Saves during an account flow belong to a player who is being switched.
        if (manager.IsAuthenticated() && !manager.IsSyncing()) _dataStorageStateMachine->UploadUserData();
    });
}

// The order matters: reachability is renewed first so the rest of the frame works with one value,
// and the platform hands over its completions before the account flows step, so a flow can act on
// an answer in the frame it arrives.
void OnlineServices::Update() {
    RefreshHasInternetConnection();
    _platform._firebase->Update();
    _platform._googleSignIn->Update();
    _authenticatorManager->Update();
    _platform._notices->Update();
}

void OnlineServices::RefreshHasInternetConnection() {
    _hasInternetConnectionCached.store(_platform._reachability->IsInternetReachable());
}

void OnlineServices::Init() {
    // Later calls do nothing, even after a failed download; retries go straight to
    // DownloadServerConfig.
    if (_isInitialized) return;
    _isInitialized = true;
    DownloadServerConfig();
}

void OnlineServices::DownloadServerConfig() {
    // The retry that brought us here has fired.
    _downloadServerCallDelayedCallID = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
    if (_hasServerConfig) return;
    _dataStorageStateMachine->GetDataBaseConnector().DownloadServerConfig(
        IDataConnector::OnServerConfigSuccess::Make<&OnlineServices::OnServerConfigDownloaded>(this),
        Callback<>::Make<&OnlineServices::OnServerConfigFailed>(this));
}

void OnlineServices::OnServerConfigDownloaded(const std::optional<ServerConfig>& serverConfig) {
    // A text that cannot be read counts as downloaded: the defaults stay for the run.
    _serverConfig = serverConfig;
    // Kept apart from _serverConfig, which is also empty after an unreadable answer. In that case
    // this flag is true, GetServerConfig still returns none, and no further download starts.
    _hasServerConfig = true;
    CancelServerConfigRetry();
}

// A failure that arrives after an answer is ignored. Without a delayed-call controller nothing is
// scheduled, and the next attempt needs another call to DownloadServerConfig.
void OnlineServices::OnServerConfigFailed() {
    if (_hasServerConfig) return;
    DelayedCallbackController* delayedCalls = Singleton<DelayedCallbackController>::Get();
    if (delayedCalls == nullptr) return;
    // One retry at a time.
    CancelServerConfigRetry();
    _downloadServerCallDelayedCallID = delayedCalls->Add([this] { DownloadServerConfig(); },
                                                         GetGameSettingsDB()._downloadServerConfigRetrySeconds,
                                                         DelayedCallType::SystemTime);
}

// The id is forgotten even when the controller is already gone, so a second call returns at once.
void OnlineServices::CancelServerConfigRetry() {
    if (_downloadServerCallDelayedCallID == DelayedCallbackController::INVALID_DELAYED_CALL_ID) return;
    if (DelayedCallbackController* delayedCalls = Singleton<DelayedCallbackController>::Get()) {
        delayedCalls->CancelCallback(_downloadServerCallDelayedCallID);
    }
    _downloadServerCallDelayedCallID = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
}

void OnlineServices::OnCachedSignInSuccess() { Messenger::Broadcast(Messages::LOADING_HIDE); }

void OnlineServices::OnChachedSignInFailed(const ResponseResult&) {
    // The player keeps playing with the guest's save; nothing to tell them.
    Messenger::Broadcast(Messages::LOADING_HIDE);
}

std::string OnlineServices::GetErrorText() const {
    const char* key = HasInternetConnection() ? ERROR_TEXT_UNKNOWN : ERROR_TEXT_OFFLINE;
    const LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    // Before the texts exist the key itself is returned, so the caller still gets something to
    // show.
    return localization != nullptr ? localization->GetLocalization(key) : std::string(key);
}

std::string OnlineServices::GenerateRandomNonceApple() {
    _randomNonceApple = Nonce::Generate(APPLE_NONCE_LENGTH);
    return _randomNonceApple;
}

// The fallback is static because a reference is returned; a plain local would dangle.
const GameSettingsDB& OnlineServices::GetGameSettingsDB() {
    static const GameSettingsDB defaults;
    const DataBase* dataBase = Singleton<DataBase>::Get();
    return dataBase != nullptr ? dataBase->_globalSetings._game : defaults;
}

}  // namespace bramblewick
