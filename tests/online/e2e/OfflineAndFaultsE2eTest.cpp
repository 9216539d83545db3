// The game without a cloud, and with a backend that goes away in the middle of a flow.
#include <gtest/gtest.h>

#include "online/firebase/DesktopGoogleSignIn.h"
#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

using namespace std::chrono_literals;

// Runs the account flows where no sign-in can succeed: with empty deployment settings, and against
// emulators that are stopped while a sign-in is under way. A scenario creates a game, lets its
// start-up flow finish, then starts a flow and drives it with RunFlow, reading the outcome from
// the success and failure counters. One test runs no game and only checks which services a
// platform holds for given settings. GUEST marks the guest's local save, so CurrentMarker tells
// whose progress is loaded.
constexpr int32_t GUEST = 5;

TEST(OfflineE2eTest, WithNothingConfiguredTheGamePlaysOfflineAndEveryFlowFailsOnce) {
    const OnlinePlatform platform = MakeOnlinePlatform(DeploymentSettings{}, OnlineSettings{});
    EXPECT_EQ(platform._firebase, nullptr);
    EXPECT_EQ(platform._googleSignIn, nullptr);

    TempFolder folder;
    E2eGame game(DeploymentSettings{}, folder.Path());
    game.WriteLocalSave("", SaveWith(GUEST, 1000));
    game.Create();
    ASSERT_TRUE(game.RunFlow());
    EXPECT_TRUE(game.IsLoaded());
    EXPECT_EQ(game.CurrentMarker(), GUEST);
    // The platform built directly above holds no Google sign-in at all, while the game's own
    // platform has an object that reports itself unsupported.
    EXPECT_FALSE(game._online->GetPlatform()._googleSignIn->IsSupported());

    const std::vector<std::shared_ptr<IAuthenticatorState>> flows = {
        std::make_shared<AthenticatorStepSignIn>("ann@example.com", PASSWORD),
        std::make_shared<AthenticatorStepSignUp>("ann@example.com", PASSWORD),
        std::make_shared<AthenticatorStepSignInGoogle>(false),
        std::make_shared<AthenticatorStepSignInApple>(game._apple.get(), false),
    };
    // One game runs the flows in turn. The expected count is 1 each time, not 1, 2, 3, 4, so
    // StartFlow has to begin every flow with fresh counters.
    for (const auto& flow : flows) {
        game.StartFlow(flow);
        ASSERT_TRUE(game.RunFlow(10s));
        EXPECT_EQ(game._failures, 1);
        EXPECT_EQ(game._successes, 0);
        EXPECT_FALSE(game.Manager().IsAuthenticated());
    }
}

TEST(OfflineE2eTest, AgainstARealProjectGoogleSignInNeedsTheDesktopClientId) {
    DeploymentSettings deployment;
    deployment._apiKey = "real-api-key";
    deployment._projectId = "real-project";
    deployment._storageBucket = "real-project.appspot.com";
    const OnlinePlatform platform = MakeOnlinePlatform(deployment, OnlineSettings{});
    ASSERT_NE(platform._firebase, nullptr);
    ASSERT_NE(platform._googleSignIn, nullptr);
    // Without a client id the object is present but unsupported; the id set below is the only
    // setting that changes before it becomes supported.
    EXPECT_FALSE(platform._googleSignIn->IsSupported());
    deployment._googleDesktopClientId = "1234-desktop.apps.googleusercontent.com";
    const OnlinePlatform withGoogle = MakeOnlinePlatform(deployment, OnlineSettings{});
    EXPECT_NE(dynamic_cast<const DesktopGoogleSignIn*>(withGoogle._googleSignIn.get()), nullptr);
    EXPECT_TRUE(withGoogle._googleSignIn->IsSupported());
    EXPECT_NE(platform._firebase->GetStorage(), nullptr);
    // No database URL: no database.
    EXPECT_EQ(platform._firebase->GetDatabase(), nullptr);
}

// Its own emulators, which it stops; the shared ones stay up for everyone else.
TEST(BackendStoppedE2eTest, FlowsReportOnceAndStartUpStillCompletesWhenTheBackendGoesAway) {
    // Declared outside the try so that the emulators outlive it. If they fail to start, FAIL ends
    // the test with the reason in its message.
    std::unique_ptr<EmulatorProcess> emulators;
    try {
        emulators = std::make_unique<EmulatorProcess>();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    const EmulatorHosts hosts = emulators->Hosts();
    const std::string remembered = UniqueEmail("kept");
    const std::string email = UniqueEmail("gone");
    {
        SecondDevice device(hosts);
        device.CreateAccountWithCloudSave(remembered, SaveWith(40, 4000));
        device.CreateAccountWithCloudSave(email, SaveWith(50, 5000));
    }
    // Declared outside the block because two games use it in turn: the first leaves its session
    // here, and the last one finds it after the first has been destroyed.
    TempFolder keptFolder;
    {
        // A player signs in and is remembered for the next run.
        E2eGame game(EmulatorDeployment(hosts), keptFolder.Path());
        game.Create();
        ASSERT_TRUE(game.RunFlow());
        game.StartFlow(std::make_shared<AthenticatorStepSignIn>(remembered, PASSWORD));
        ASSERT_TRUE(game.RunFlow());
        ASSERT_TRUE(game.Manager().IsAuthenticated());
    }
    TempFolder folder;
    {
        E2eGame game(EmulatorDeployment(hosts), folder.Path());
        // Shorter limits, 2 s to connect and 5 s in total, set before Create so that requests to
        // the stopped emulators give up soon.
        game._options._timeouts._connect = 2000ms;
        game._options._timeouts._total = 5000ms;
        game.WriteLocalSave("", SaveWith(GUEST, 1000));
        game.Create();
        ASSERT_TRUE(game.RunFlow());
        game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
        // One frame lets the flow get under way before the backend goes. Stopping the emulators
        // first would test a sign-in started offline, which the last block covers.
        game.Frame();
        emulators->Stop();
        ASSERT_TRUE(game.RunFlow());
        EXPECT_EQ(game._failures, 1);
        EXPECT_EQ(game._successes, 0);
        EXPECT_FALSE(game.Manager().IsAuthenticated());
        // Still 5, the guest's marker; 50 would mean that the account's cloud save had been
        // adopted.
        EXPECT_EQ(game.CurrentMarker(), GUEST);
        // Nothing else arrives later.
        for (int i = 0; i < 20; ++i) game.Frame();
        EXPECT_EQ(game._failures, 1);
    }
    {
        // The remembered player's next run, with the backend gone: loading still completes.
        E2eGame game(EmulatorDeployment(hosts), keptFolder.Path());
        game._options._timeouts._connect = 2000ms;
        game._options._timeouts._total = 5000ms;
        game.Create();
        ASSERT_TRUE(game.RunFlow());
        EXPECT_TRUE(game.IsLoaded());
        EXPECT_FALSE(game.Manager().IsSyncing());
        // A sign-in started now ends with one failure instead of waiting for the backend.
        game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
        ASSERT_TRUE(game.RunFlow());
        EXPECT_EQ(game._failures, 1);
        EXPECT_EQ(game._successes, 0);
    }
}

}  // namespace
}  // namespace bramblewick::e2e
