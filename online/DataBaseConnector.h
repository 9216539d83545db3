#pragma once
// A second connector: the save as the raw JSON value of the node "users/<user id>" of the Realtime
// Database, the server configuration as the node "ServerConfig".
#include <cstdint>
#include <optional>
#include <string>

#include "online/CancellationToken.h"
#include "online/IDataConnector.h"

namespace bramblewick {

class IRealtimeDatabase;
class OnlineServices;

class DataBaseConnector final : public IDataConnector {
public:
    static constexpr const char* USERS_NODE = "users";
    static constexpr const char* SERVER_CONFIG_NODE = "ServerConfig";

    explicit DataBaseConnector(OnlineServices& onlineServices);

    // Forgets the downloaded JSON; the completions in flight are disowned.
    void Reset() override;
    void Update() override;
    void Init() override;
    bool HasRemoteUserData() const override { return _remoteJsonPackage.has_value(); }
    std::optional<AllGameSaveData> GetRemoteUserData() override;
    void DownloadUserData(Callback<> onSuccess, OnFailed onFailed) override;
    // Writes the current save tree as a package, when it fits the download limit.
    void UploadUserData(Callback<> onSuccess, OnFailed onFailed) override;
    void DownloadServerConfig(OnServerConfigSuccess onSuccess, Callback<> onFailed) override;
    void DeleteUserData(DeleteCompletion onCompleted) override;

private:
    // "users/<user id>"; empty when nobody is signed in.
    std::string UserNodePath() const;

    OnlineServices& _onlineServices;
    IRealtimeDatabase* _databaseRef = nullptr;
    std::optional<std::string> _remoteJsonPackage;
    std::optional<ServerConfigResponseResult> _serverConfigResponseResult;
    OnServerConfigSuccess _onServerConfigSuccess;
    Callback<> _onServerConfigFailed;
    CancellationTokenSource _cancellationTokenSource;
    uint64_t _serverConfigOperation = 0;
};

}  // namespace bramblewick
