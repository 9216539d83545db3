#pragma once
// The one entry point of the online services. It owns the account flows and the cloud save
// synchronisation, starts the start-up flow when it is created, keeps the internet reachability of
// this frame, downloads the server configuration and holds the nonce of an Apple sign-in.
//
// Everything here runs on the frame loop. The cloud's completions are handed over in Update, which
// the application calls once per frame before the delayed calls.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/AuthenticatorManager.h"
#include "online/DataStorageStateMachine.h"
#include "online/OnlinePlatform.h"
#include "online/ResponseResult.h"
#include "online/ServerConfig.h"
#include "base/Singleton.h"
#include "data/databases/GlobalSettingsDB.h"

namespace bramblewick {

class PersistencySystemBase;

class OnlineServices : public Singleton<OnlineServices> {
public:
    // The identity provider id Firebase Authentication uses for Apple accounts; set from the
    // platform's settings when the online services are created.
    static const std::string& APPLE_PROVIDER_ID;

    static constexpr const char* ERROR_TEXT_UNKNOWN = "OnlineServices_Unknown";
    static constexpr const char* ERROR_TEXT_OFFLINE = "OnlineServices_Offline";
    static constexpr std::size_t APPLE_NONCE_LENGTH = 32;

    // What the default constructor (and so Singleton::CreateInstance) builds on; without a provider,
    // the platform of a game without a cloud backend.
    static void SetPlatformProvider(std::function<OnlinePlatform()> provider);

    OnlineServices();
    explicit OnlineServices(OnlinePlatform platform);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Fills the persistency system's seams: the e-mail stamped into packages, the encoding of the
    // server configuration, and the upload after every save (only while a player is signed in and
    // no account flow runs). Call once, right after both exist.
    void ConnectPersistence(PersistencySystemBase& persistency);
    PersistencySystemBase* GetPersistencySystem() const { return _persistency; }

    void Start() {}
    void Update();
    // Starts the configuration download, once; the start-up flow calls it when the cloud is ready.
    void Init();
    void DownloadServerConfig();
    void OnServerConfigDownloaded(const std::optional<ServerConfig>& serverConfig);
    void OnServerConfigFailed();
    const std::optional<ServerConfig>& GetServerConfig() const { return _serverConfig; }

    void OnCachedSignInSuccess();
    void OnChachedSignInFailed(const ResponseResult& result);

    bool HasInternetConnection() const { return _hasInternetConnectionCached.load(); }
    void RefreshHasInternetConnection();

    AuthenticatorManager& GetAuthenticatorManager() { return *_authenticatorManager; }
    const AuthenticatorManager& GetAuthenticatorManager() const { return *_authenticatorManager; }
    DataStorageStateMachine& GetDataStorageStateMachine() { return *_dataStorageStateMachine; }
    const OnlinePlatform& GetPlatform() const { return _platform; }

    // The localized generic error: offline or unknown, by this frame's reachability.
    std::string GetErrorText() const;

    std::string GenerateRandomNonceApple();
    const std::string& GetRandomNonceApple() const { return _randomNonceApple; }
    void ClearRandomNonceApple() { _randomNonceApple.clear(); }

    uint64_t GetDownloadServerCallDelayedCallID() const { return _downloadServerCallDelayedCallID; }

    // The global settings' game section, or its defaults before the databases are loaded.
    static const GameSettingsDB& GetGameSettingsDB();

private:
    void CancelServerConfigRetry();

    // First, so that it is destroyed last: completions still queued inside it are disowned by the
    // objects below, never run against them.
    OnlinePlatform _platform;
    std::unique_ptr<AuthenticatorManager> _authenticatorManager;
    std::unique_ptr<DataStorageStateMachine> _dataStorageStateMachine;
    std::atomic<bool> _hasInternetConnectionCached{false};
    std::optional<ServerConfig> _serverConfig;
    uint64_t _downloadServerCallDelayedCallID = 0;
    std::string _randomNonceApple;

    PersistencySystemBase* _persistency = nullptr;
    bool _isInitialized = false;
    bool _hasServerConfig = false;
    // The persistency system's seams hold it weakly and fall back to "nobody signed in" once this
    // object is gone, whichever of the two is destroyed first.
    std::shared_ptr<const bool> _aliveToken = std::make_shared<const bool>(true);
};

}  // namespace bramblewick
