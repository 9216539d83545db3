// Which endpoints of the deployment settings the game talks to: the emulators only on this
// machine (they speak plain HTTP), a database only over https or on this machine.
#include <gtest/gtest.h>

#include "online/firebase/OnlinePlatformFactory.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick {
namespace {

TEST(DeploymentEndpoints, LoopbackHostsInEveryWrittenForm) {
    struct Case {
        const char* host;
        bool loopback;
    };
    for (const Case& c : {Case{"127.0.0.1:9099", true}, Case{"localhost:9199", true}, Case{"[::1]:9000", true},
                          Case{"http://127.0.0.1:9000/path", true}, Case{"127.1.2.3", true}, Case{"localhost", true},
                          Case{"192.168.1.20:9099", false}, Case{"emulators.example.com:9099", false},
                          Case{"127.0.0.1.example.com", false}, Case{"localhost.example.com:80", false},
                          Case{"127.0.0:9099", false}, Case{"", false}}) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(IsLoopbackHost(c.host), c.loopback);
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
    for (const DeploymentSettings* refused : {&remoteEmulator, &plainDatabase}) {
        EXPECT_NE(UnsafeEndpointReason(*refused), "");
        // Offline play, as without a project: no cloud clients at all.
        EXPECT_EQ(MakeOnlinePlatform(*refused, {})._firebase, nullptr);
    }
}

}  // namespace
}  // namespace bramblewick
