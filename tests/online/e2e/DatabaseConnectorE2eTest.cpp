// The Realtime Database connector on the real adapter, signed in through the Authentication
// emulator, against the tests' own database server.
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "online/DataBaseConnector.h"
#include "tests/online/e2e/E2eSupport.h"
#include "tools/emulators/harness/FakeRealtimeDatabase.h"

namespace bramblewick::e2e {
namespace {

// Takes one signed-in player through the whole life of a database save: download while nothing is
// stored, upload, download again, read the server configuration, delete. The calls answer through
// callbacks that arrive while pump runs game frames and connector updates, so each step waits for
// its report before the next begins. The success and failure counts run on through the test, and
// the fake server is also inspected directly, so the connector's own word is not the only
// evidence.
TEST(DatabaseConnectorE2eTest, KeepsTheSaveAndReadsTheServerConfigurationAsTheSignedInPlayer) {
    const EmulatorHosts* hosts = SharedEmulators();
    ASSERT_NE(hosts, nullptr);
    std::vector<std::string> tokens;
    std::mutex tokensMutex;
    // The return value decides whether a request is accepted. The lock allows the server to call
    // this from a thread other than the test's.
    FakeRealtimeDatabase database([&](const std::string& token) {
        const std::lock_guard<std::mutex> lock(tokensMutex);
        tokens.push_back(token);
        return !token.empty();
    });
    const std::string email = UniqueEmail("rtdb");
    SecondDevice(*hosts).CreateAccountWithCloudSave(email, std::nullopt);

    DeploymentSettings deployment = EmulatorDeployment(*hosts);
    // This address only names the database, as the namespace check at the end shows; the requests
    // go to the emulator host set below.
    deployment._databaseUrl = "https://demo-bramblewick-default-rtdb.firebaseio.com";
    deployment._databaseEmulatorHost = database.HostPort();
    TempFolder folder;
    E2eGame game(deployment, folder.Path());
    game.Create();
    ASSERT_TRUE(game.RunFlow());
    game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
    ASSERT_TRUE(game.RunFlow());
    ASSERT_TRUE(game.Manager().IsAuthenticated());

    DataBaseConnector connector(*game._online);
    connector.Init();
    int successes = 0;
    int failures = 0;
    const auto onSuccess = [&] { return Callback<>([&] { ++successes; }); };
    std::string lastError;
    const auto onFailed = [&] {
        return IDataConnector::OnFailed([&](const DataConnectorError& e) {
            ++failures;
            lastError = e._exception ? e._exception->Message() : "no exception";
        });
    };
    // Frames until the reports arrived, within a generous bound.
    const auto pump = [&](const std::function<bool()>& done) {
        // Running out of time ends the loop without an error, so the assertions after each wait
        // have to notice a missing report. The connector was created outside the game and needs
        // its own Update beside Frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            game.Frame();
            connector.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    // The argument is the running total, not the number of new reports: await(3) returns once the
    // third call has answered. Failures count too, so a failed call ends the wait at once instead
    // of using up the 30 seconds.
    const auto await = [&](int reports) { pump([&] { return successes + failures >= reports; }); };

    connector.DownloadUserData(onSuccess(), onFailed());
    await(1);
    ASSERT_EQ(successes, 1);
    // Finding nothing stored counts as a success; only this flag tells it from a download that
    // brought data.
    EXPECT_FALSE(connector.HasRemoteUserData());

    game.SetCurrentMarker(31);
    game._persistency.SystemsToData();
    connector.UploadUserData(onSuccess(), onFailed());
    await(2);
    ASSERT_EQ(successes, 2) << lastError;
    const std::string node = "users/" + game.Manager().GetCurrentUser()->_userId;
    EXPECT_FALSE(database.Value(node).is_null());

    connector.DownloadUserData(onSuccess(), onFailed());
    await(3);
    ASSERT_EQ(successes, 3);
    ASSERT_TRUE(connector.HasRemoteUserData());
    // The marker is kept as the hard currency amount, so 31 has gone up to the server and come
    // back.
    EXPECT_EQ(connector.GetRemoteUserData()->_gameSpecificData._hardCurrency._currentAmount, 31);

    database.SetValue("ServerConfig", nlohmann::json{{"encodingType", 2}});
    std::optional<ServerConfig> config;
    connector.DownloadServerConfig(
        IDataConnector::OnServerConfigSuccess([&](const std::optional<ServerConfig>& c) { config = c; ++successes; }),
        Callback<>([&] { ++failures; }));
    await(4);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->encodingType, 2u);

    // Deletion reports an outcome of its own and leaves the counters alone, so it is waited for
    // separately.
    std::optional<TaskOutcome> deleted;
    connector.DeleteUserData([&](const TaskOutcome& o) { deleted = o; });
    pump([&] { return deleted.has_value(); });
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->IsCompletedSuccessfully());
    EXPECT_TRUE(database.Value(node).is_null());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(database.LastNamespace(), "demo-bramblewick-default-rtdb");
    // Every request went out as the signed-in player.
    const std::lock_guard<std::mutex> lock(tokensMutex);
    // Without this check the loop below would also pass if no request had arrived.
    EXPECT_FALSE(tokens.empty());
    for (const std::string& token : tokens) EXPECT_FALSE(token.empty());
}

}  // namespace
}  // namespace bramblewick::e2e
