/*
 * Drives the two cloud connectors directly, one backed by object storage and one by the database,
 * and checks when and to whom each result is reported. The fixture signs a player in through the
 * normal game flow and then creates a second connector that only the test updates. A request goes
 * to the simulated cloud, the cloud's update hands over the completion, and the connector's update
 * calls the callback. Tests run these two updates together or apart to show that results arrive
 * later, once, and only for the operation that is still current.
 */
#include <gtest/gtest.h>

#include "tests/online/OnlineHarness.h"
#include "online/AuthenticatorSteps.h"
#include "online/DataBaseConnector.h"
#include "online/DataStorageConnector.h"

namespace bramblewick {
namespace {

using test::OnlineHarness;
using test::SaveWith;

// Signed in as the given player, with a connector of the test's own next to the game's.
template <class Connector>
class ConnectorFixture {
public:
    // Uses EXPECT because the fatal ASSERT macros cannot be used in a constructor. The connector
    // is created after the sign-in, so a player is already known when it is initialised.
    explicit ConnectorFixture(const std::string& email = "ann@example.com") : _email(email) {
        h.WriteLocalSave("", SaveWith(5, 1000));
        h.Auth().AddAccount(email, "secret1");
        h.Create();
        EXPECT_TRUE(h.RunFlow());
        h.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, "secret1"));
        EXPECT_TRUE(h.RunFlow());
        connector = std::make_unique<Connector>(*h._online);
        connector->Init();
    }

    void Download() {
        // The callbacks capture this, so the fixture must stay where it is while an operation is
        // pending.
        connector->DownloadUserData(Callback<>([this] { ++successes; }),
                                    IDataConnector::OnFailed([this](const DataConnectorError& e) {
                                        ++failures;
                                        lastError = e;
                                    }));
    }
    void Upload() {
        connector->UploadUserData(Callback<>([this] { ++successes; }),
                                  IDataConnector::OnFailed([this](const DataConnectorError& e) {
                                      ++failures;
                                      lastError = e;
                                  }));
    }
    // The cloud hands over its completions; then the connector dispatches.
    void Step() {
        // The order matters: with the connector updated first, a completion handed over now would
        // be seen only in the next step.
        h._cloud->Update();
        connector->Update();
    }

    OnlineHarness h;
    std::string _email;
    // Built on the online object of the harness, so it is declared after the harness and destroyed
    // before it.
    std::unique_ptr<Connector> connector;
    int successes = 0;
    int failures = 0;
    DataConnectorError lastError;
};

TEST(DataStorageConnectorTest, OfflineFailuresArriveAtTheNextUpdateOnce) {
    ConnectorFixture<DataStorageConnector> f;
    f.h._net->_reachable = false;
    // Changing the network alone is not enough; the online object has to refresh what it knows
    // about the connection.
    f.h._online->RefreshHasInternetConnection();
    const std::size_t requests = f.h.Storage()._requests.size();
    f.Download();
    // The failure is not reported from inside the call. The first update delivers it and the
    // second must not repeat it.
    EXPECT_EQ(f.failures, 0);
    f.connector->Update();
    f.connector->Update();
    EXPECT_EQ(f.failures, 1);
    EXPECT_EQ(f.lastError._miscError, DataConnectorError::MiscError::NoConnection);
    f.Upload();
    f.connector->Update();
    EXPECT_EQ(f.failures, 2);
    // Offline operations fail without sending a request to the storage.
    EXPECT_EQ(f.h.Storage()._requests.size(), requests);
}

TEST(DataStorageConnectorTest, TheCloudObjectIsNamedAfterTheAddressWhateverTheLocalFileIsCalled) {
    // An address with characters the local file name has to encode.
    ConnectorFixture<DataStorageConnector> f("o'neil/x:y@example.com");
    // The local file name differs from the plain address, so a cloud name taken from it would fail
    // the checks below, which expect the address unchanged, slash included.
    EXPECT_NE(f.h._persistency._gameDataPackage.GetDataSaver().GetLocalFileName(), "o'neil/x:y@example.com.json");
    f.Upload();
    f.Step();
    f.Step();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.h.Storage()._objects.count("UserData/o'neil/x:y@example.com.json"), 1u);
    EXPECT_EQ(f.connector->GetRemoteUserDataPath(), "UserData/o'neil/x:y@example.com.json");
}

TEST(DataStorageConnectorTest, AMissingCloudSaveIsASuccessWithoutDataEvenAfterEarlierBytes) {
    ConnectorFixture<DataStorageConnector> f;
    f.h.PutCloudSave(f._email, SaveWith(42, 7));
    f.Download();
    f.Step();
    ASSERT_TRUE(f.connector->HasRemoteUserData());
    EXPECT_EQ(f.connector->GetRemoteUserData()->_gameSpecificData._hardCurrency._currentAmount, 42);

    // The connector still holds the bytes with marker 42. A missing object must count as a success
    // and also drop them, or the old save would pass for the current cloud copy.
    f.h.Storage()._objects.clear();
    f.Download();
    f.Step();
    EXPECT_EQ(f.successes, 2);
    EXPECT_FALSE(f.connector->HasRemoteUserData());
    EXPECT_FALSE(f.connector->GetRemoteUserData());
}

TEST(DataStorageConnectorTest, AnUploadStartedFromTheDownloadCallbackGetsItsOwnResultLater) {
    ConnectorFixture<DataStorageConnector> f;
    int uploadsReported = 0;
    // The upload begins while the connector is still dispatching the download's result. The
    // finished download must not be taken for the completion of the new operation.
    f.connector->DownloadUserData(Callback<>([&] {
                                      ++f.successes;
                                      f.connector->UploadUserData(Callback<>([&] { ++uploadsReported; }),
                                                                  IDataConnector::OnFailed([](const DataConnectorError&) {}));
                                  }),
                                  IDataConnector::OnFailed([](const DataConnectorError&) {}));
    f.Step();
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(uploadsReported, 0);
    // Only the connector is updated, so the cloud has not handed over the upload's completion and
    // nothing may be reported yet.
    f.connector->Update();
    EXPECT_EQ(uploadsReported, 0);
    f.Step();
    EXPECT_EQ(uploadsReported, 1);
    EXPECT_EQ(f.successes, 1);
}

TEST(DataStorageConnectorTest, TheCompletionOfAReplacedOperationIsIgnored) {
    ConnectorFixture<DataStorageConnector> f;
    // Set up before the upload because it applies to the next request; the download that follows
    // is not affected.
    f.h.Storage().FailNext(-13030, 0);  // the upload's completion: a failure nobody should see
    int uploadReports = 0;
    f.connector->UploadUserData(Callback<>([&] { ++uploadReports; }),
                                IDataConnector::OnFailed([&](const DataConnectorError&) { ++uploadReports; }));
    f.Download();
    // Two steps leave room for a late completion of the upload to show itself.
    f.Step();
    f.Step();
    EXPECT_EQ(uploadReports, 0);
    EXPECT_EQ(f.successes, 1);
    EXPECT_EQ(f.failures, 0);
}

TEST(DataStorageConnectorTest, ResetDisownsTheOperationInFlightAndLaterOnesStillComplete) {
    ConnectorFixture<DataStorageConnector> f;
    f.h.PutCloudSave(f._email, SaveWith(42, 7));
    f.Download();
    // The request has been sent and its completion still arrives in the next step, but it no
    // longer belongs to an operation, so no callback runs and no data is kept.
    f.connector->Reset();
    f.Step();
    EXPECT_EQ(f.successes + f.failures, 0);
    EXPECT_FALSE(f.connector->HasRemoteUserData());

    f.Download();
    f.Step();
    EXPECT_EQ(f.successes, 1);
    EXPECT_TRUE(f.connector->HasRemoteUserData());
}

TEST(DataStorageConnectorTest, DeletionReportsTheCloudOutcomeToItsCaller) {
    ConnectorFixture<DataStorageConnector> f;
    f.h.PutCloudSave(f._email, SaveWith(42, 7));
    std::vector<TaskOutcome> outcomes;
    // Unlike uploads and downloads, a second deletion does not replace the first: each caller gets
    // its own outcome. The first removes the object, so the second is told that it was not found.
    f.connector->DeleteUserData([&](const TaskOutcome& o) { outcomes.push_back(o); });
    f.connector->DeleteUserData([&](const TaskOutcome& o) { outcomes.push_back(o); });
    f.Step();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].IsCompletedSuccessfully());
    EXPECT_TRUE(IDataConnector::IsObjectNotFoundError(outcomes[1]._exception.get()));
}

TEST(DataBaseConnectorTest, KeepsTheSaveAsThePackageUnderTheUsersNode) {
    ConnectorFixture<DataBaseConnector> f;
    // The database node is named after the user id, not the address that names the storage object.
    const std::string node = "users/" + f.h.Manager().GetCurrentUser()->_userId;
    f.Download();
    f.Step();
    EXPECT_EQ(f.successes, 1);
    // The sign-in flow has written nothing to this node, so the first download succeeds without
    // data.
    EXPECT_FALSE(f.connector->HasRemoteUserData());

    // Changed in memory only, with no Save in between; the value 31 must still reach the database
    // node.
    f.h._persistency.GetData()->_gameSpecificData._hardCurrency._currentAmount = 31;
    f.Upload();
    f.Step();
    EXPECT_EQ(f.successes, 2);
    ASSERT_EQ(f.h._cloud->_database._nodes.count(node), 1u);
    EXPECT_EQ(f.h._persistency.GetDataFromBuffer(f.h._cloud->_database._nodes[node])._gameSpecificData._hardCurrency._currentAmount, 31);

    f.Download();
    f.Step();
    ASSERT_TRUE(f.connector->HasRemoteUserData());
    EXPECT_EQ(f.connector->GetRemoteUserData()->_gameSpecificData._hardCurrency._currentAmount, 31);

    std::optional<ServerConfig> config;
    f.h._cloud->_database._nodes["ServerConfig"] = R"({"encodingType": 2})";
    // The configuration sits in a top-level node of its own, outside the users. Only the success
    // callback is given; the other one is empty.
    f.connector->DownloadServerConfig(IDataConnector::OnServerConfigSuccess([&](const std::optional<ServerConfig>& c) { config = c; }),
                                      Callback<>());
    f.Step();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->encodingType, 2u);

    bool deleted = false;
    f.connector->DeleteUserData([&](const TaskOutcome& o) { deleted = o.IsCompletedSuccessfully(); });
    f.Step();
    EXPECT_TRUE(deleted);
    // Deleting removes the node itself rather than leaving an empty one.
    EXPECT_EQ(f.h._cloud->_database._nodes.count(node), 0u);
}

}  // namespace
}  // namespace bramblewick
