// Which endpoints of the deployment settings the game talks to: the emulators only on this
// machine (they speak plain HTTP), a database and Google's sign-in endpoints only over https or on
// this machine.
#include <gtest/gtest.h>

#include "online/firebase/OnlinePlatformFactory.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick {
namespace {

TEST(DeploymentEndpoints, EmulatorHostsAreAcceptedOnlyInTheirExactForms) {
    struct Case {
        const char* host;
        bool accepted;
    };
    for (const Case& c : {Case{"127.0.0.1:9099", true}, Case{"localhost:9199", true}, Case{"[::1]:9000", true},
                          Case{"127.1.2.3", true}, Case{"localhost", true},
                          // A path after the host was once read past; now it is refused like any other extra.
                          Case{"http://127.0.0.1:9000/path", false}, Case{"127.0.0.1:9099/", false},
                          Case{"localhost:1@evil.example:9099", false}, Case{"localhost:1@127.0.0.1:9099", false},
                          Case{"127.0.0.1:9099 ", false}, Case{"127.0.0.1:0", false}, Case{"127.0.0.1:65536", false},
                          Case{"%6Cocalhost:9099", false}, Case{"127.0.0.1:9099?x", false},
                          Case{"192.168.1.20:9099", false}, Case{"emulators.example.com:9099", false},
                          Case{"127.0.0.1.example.com", false}, Case{"localhost.example.com:80", false},
                          Case{"127.0.0:9099", false}}) {
        SCOPED_TRACE(c.host);
        DeploymentSettings deployment;
        deployment._apiKey = "demo-api-key";
        deployment._projectId = "demo-bramblewick";
        deployment._storageBucket = "demo-bramblewick.appspot.com";
        for (std::string DeploymentSettings::*member : {&DeploymentSettings::_authEmulatorHost,
                                                        &DeploymentSettings::_storageEmulatorHost,
                                                        &DeploymentSettings::_databaseEmulatorHost}) {
            DeploymentSettings one = deployment;
            one.*member = c.host;
            EXPECT_EQ(UnsafeEndpointReason(one).empty(), c.accepted) << UnsafeEndpointReason(one);
            // A refused address means offline play: no cloud client exists to send anything.
            EXPECT_EQ(MakeOnlinePlatform(one, {})._firebase != nullptr, c.accepted);
        }
    }
}

TEST(DeploymentEndpoints, PlainHttpAwayFromThisMachineIsRefusedAndTheGamePlaysOffline) {
    DeploymentSettings local;
    local._apiKey = "demo-api-key";
    local._projectId = "demo-bramblewick";
    local._authEmulatorHost = "127.0.0.1:9099";
    local._storageEmulatorHost = "localhost:9199";
    local._databaseUrl = "http://127.0.0.1:9000";
    EXPECT_EQ(UnsafeEndpointReason(local), "");
    EXPECT_NE(MakeOnlinePlatform(local, {})._firebase, nullptr);

    DeploymentSettings real;
    real._apiKey = "key";
    real._projectId = "project";
    real._databaseUrl = "https://project-default-rtdb.firebaseio.com";
    EXPECT_EQ(UnsafeEndpointReason(real), "");

    DeploymentSettings remoteEmulator = local;
    remoteEmulator._authEmulatorHost = "10.0.0.5:9099";
    DeploymentSettings plainDatabase = real;
    plainDatabase._databaseUrl = "http://project-default-rtdb.firebaseio.com";
    DeploymentSettings disguisedDatabase = real;
    disguisedDatabase._databaseUrl = "http://localhost:1@project-default-rtdb.firebaseio.com:80";
    // Google's sign-in endpoints carry the code and the verifier: https, or a stand-in on this machine.
    DeploymentSettings googleStandIn = local;
    googleStandIn._googleDesktopClientId = "1234-desktop.apps.googleusercontent.com";
    googleStandIn._googleAuthorizationEndpoint = "http://127.0.0.1:9500/o/oauth2/v2/auth";
    googleStandIn._googleTokenEndpoint = "http://127.0.0.1:9500/token";
    EXPECT_EQ(UnsafeEndpointReason(googleStandIn), "");
    EXPECT_EQ(UnsafeEndpointReason(DeploymentSettings{}), "");
    DeploymentSettings plainAuthorization = real;
    plainAuthorization._googleAuthorizationEndpoint = "http://accounts.google.com/o/oauth2/v2/auth";
    DeploymentSettings plainToken = real;
    plainToken._googleTokenEndpoint = "http://oauth2.googleapis.com/token";
    for (const DeploymentSettings* refused :
         {&remoteEmulator, &plainDatabase, &disguisedDatabase, &plainAuthorization, &plainToken}) {
        EXPECT_NE(UnsafeEndpointReason(*refused), "");
        // Offline play, as without a project: no cloud clients at all.
        EXPECT_EQ(MakeOnlinePlatform(*refused, {})._firebase, nullptr);
    }
}

TEST(DeploymentEndpoints, TheDesktopGoogleClientComesFromTheSettingsWithGooglesEndpointsByDefault) {
    const DeploymentSettings defaults = DeploymentSettings::FromJsonText("{}", "deployment.json");
    EXPECT_EQ(defaults._googleDesktopClientId, "");
    EXPECT_EQ(defaults._googleAuthorizationEndpoint, "https://accounts.google.com/o/oauth2/v2/auth");
    EXPECT_EQ(defaults._googleTokenEndpoint, "https://oauth2.googleapis.com/token");
    const DeploymentSettings set = DeploymentSettings::FromJsonText(
        R"({"googleDesktopClientId": "1234-desktop", "googleDesktopClientSecret": "s",
            "googleAuthorizationEndpoint": "http://127.0.0.1:1/a", "googleTokenEndpoint": "http://127.0.0.1:1/t"})",
        "deployment.json");
    const OAuthClient client = GoogleClientFromDeployment(set, OnlinePlatformOptions{});
    EXPECT_EQ(client._clientId, "1234-desktop");
    EXPECT_EQ(client._clientSecret, "s");
    EXPECT_EQ(client._authorizationEndpoint, "http://127.0.0.1:1/a");
    EXPECT_EQ(client._tokenEndpoint, "http://127.0.0.1:1/t");
    // The shipped settings have no Google client: no Google button in the shipped build.
    const DeploymentSettings shipped =
        DeploymentSettings::LoadFromFile(std::string(BRAMBLEWICK_ASSETS_DIR) + "/deployment.json");
    EXPECT_EQ(shipped._googleDesktopClientId, "");
}

}  // namespace
}  // namespace bramblewick
