#pragma once
// The connector the game uses: the save as a file in Cloud Storage ("UserData/<save file name>"),
// the server configuration as "ServerConfig/server_config.json".
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "online/CancellationToken.h"
#include "online/IDataConnector.h"

namespace bramblewick {

class ICloudStorage;
class OnlineServices;

class DataStorageConnector final : public IDataConnector {
public:
    static constexpr const char* SERVER_CONFIG_PATH = "ServerConfig/server_config.json";

    explicit DataStorageConnector(OnlineServices& onlineServices);

    // Cancels the completions in flight (they never call back, so whoever waits on them must not)
    // and forgets the downloaded bytes. A new cancellation source takes over, so later operations
    // complete normally.
    void Reset() override;
    void Update() override;
    void Init() override;
    bool HasRemoteUserData() const override;
    std::optional<AllGameSaveData> GetRemoteUserData() override;
    void DownloadUserData(Callback<> onSuccess, OnFailed onFailed) override;
    // Uploads the local save file as it is on disk, when it fits the download limit and decodes.
    void UploadUserData(Callback<> onSuccess, OnFailed onFailed) override;
    void DownloadServerConfig(OnServerConfigSuccess onSuccess, Callback<> onFailed) override;
    void DeleteUserData(DeleteCompletion onCompleted) override;

    // The text of the bytes read as a record of type T; none when it cannot be read.
    template <class T>
    static std::optional<T> GetDataFromBuffer(std::string_view byteArray) {
        return T::FromJsonText(byteArray);
    }

    // "UserData" + "/" + the save file name the persistency system reports.
    std::string GetRemoteUserDataPath() const;

    std::string REMOTE_DATA_PATH;

private:
    void ParkServerConfigResult(uint64_t operation, ServerConfigResponseResult result);
    void Debug(std::string line) { _debugQueue.push_back(std::move(line)); }
    void DebugFailure(const char* operation, const TaskOutcome& outcome);

    OnlineServices& _onlineServices;
    ICloudStorage* _storage = nullptr;
    std::optional<std::string> _fileDownloadedByteArray;
    CancellationTokenSource _cancellationTokenSource;
    OnServerConfigSuccess _onServerConfigSuccess;
    Callback<> _onServerConfigFailed;
    std::optional<ServerConfigResponseResult> _serverConfigResponseResult;
    // Completions run on the frame loop, so a plain queue is enough; Update hands it to the
    // connectors' diagnostics.
    std::deque<std::string> _debugQueue;
    // The latest configuration download; a completion of an earlier one is ignored.
    uint64_t _serverConfigOperation = 0;
};

}  // namespace bramblewick
