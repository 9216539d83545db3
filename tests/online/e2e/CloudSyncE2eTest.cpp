// The cloud save synchronisation end to end: reconciliation by play time after a sign-in, and the
// upload hold-back, against the emulators.
#include <optional>

#include <gtest/gtest.h>

#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

constexpr int32_t GUEST = 5;
constexpr int32_t LOCAL = 10;
constexpr int32_t CLOUD = 20;

TEST(CloudSyncE2eTest, SigningInReconcilesByPlayTimeAndTiesGoToTheLocalSave) {
    const EmulatorHosts* hosts = SharedEmulators();
    ASSERT_NE(hosts, nullptr);
    SecondDevice device(*hosts);
    struct Case {
        const char* name;
        std::optional<uint64_t> localPlayTime;
        std::optional<uint64_t> cloudPlayTime;
        int32_t localAfter;
        int32_t cloudAfter;
    };
    const std::vector<Case> cases = {
        {"no cloud save", 500, std::nullopt, LOCAL, LOCAL},
        {"neither exists: the guest's progress", std::nullopt, std::nullopt, GUEST, GUEST},
        {"no local save", std::nullopt, 500, CLOUD, CLOUD},
        {"cloud ahead by a millisecond", 500, 501, CLOUD, CLOUD},
        {"local ahead", 501, 500, LOCAL, LOCAL},
        {"both never played", 0, 0, LOCAL, LOCAL},
        {"equal play time, other content", 500, 500, LOCAL, CLOUD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("sync");
        device.CreateAccountWithCloudSave(
            email, c.cloudPlayTime ? std::optional<AllGameSaveData>(SaveWith(CLOUD, *c.cloudPlayTime)) : std::nullopt);
        TempFolder folder;
        E2eGame game(EmulatorDeployment(*hosts), folder.Path());
        game.WriteLocalSave("", SaveWith(GUEST, 1000));
        if (c.localPlayTime) game.WriteLocalSave(email, SaveWith(LOCAL, *c.localPlayTime));
        game.Create();
        ASSERT_TRUE(game.RunFlow());

        game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
        ASSERT_TRUE(game.RunFlow());
        EXPECT_EQ(game._successes, 1);
        EXPECT_EQ(game.CurrentMarker(), c.localAfter);
        EXPECT_EQ(game.LocalMarker(email), c.localAfter);
        EXPECT_EQ(device.CloudMarker(email), c.cloudAfter);
        EXPECT_EQ(game.LocalMarker(""), GUEST);
    }
}

TEST(CloudSyncE2eTest, UploadsAreHeldBackAfterAnUploadUntilTheTimerOrAllowUpload) {
    const EmulatorHosts* hosts = SharedEmulators();
    ASSERT_NE(hosts, nullptr);
    SecondDevice device(*hosts);
    const std::string email = UniqueEmail("hold");
    device.CreateAccountWithCloudSave(email, std::nullopt);
    TempFolder folder;
    E2eGame game(EmulatorDeployment(*hosts), folder.Path());
    game.WriteLocalSave(email, SaveWith(LOCAL, 500));
    game.Create();
    ASSERT_TRUE(game.RunFlow());
    game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
    ASSERT_TRUE(game.RunFlow());
    ASSERT_EQ(device.CloudMarker(email), LOCAL);  // the local save was ahead and went up

    // Within the hold-back, saves stay local.
    game.SetCurrentMarker(11);
    game._persistency.Save();
    ASSERT_TRUE(game.SettleUploads());
    game.AdvanceSeconds(10);
    game.SetCurrentMarker(12);
    game._persistency.Save();
    ASSERT_TRUE(game.SettleUploads());
    EXPECT_EQ(device.CloudMarker(email), LOCAL);

    // The hold-back of the global settings ends 300 seconds after the upload started.
    game.AdvanceSeconds(290);
    game.Frame();
    game.SetCurrentMarker(13);
    game._persistency.Save();
    ASSERT_TRUE(game.SettleUploads());
    EXPECT_EQ(device.CloudMarker(email), 13);

    // Held back again, until an event lifts the hold-back for the next save.
    game.SetCurrentMarker(14);
    game._persistency.Save();
    ASSERT_TRUE(game.SettleUploads());
    EXPECT_EQ(device.CloudMarker(email), 13);
    game.Sync().AllowUpload();
    game.SetCurrentMarker(15);
    game._persistency.Save();
    ASSERT_TRUE(game.SettleUploads());
    EXPECT_EQ(device.CloudMarker(email), 15);
}

// A cloud save written by a version this one cannot read (here: a package of an encoding step it
// does not know) is not replaced by this device unless the player says so.
TEST(CloudSyncE2eTest, ACloudSaveThisVersionCannotReadStaysUntilThePlayerChoosesToReplaceIt) {
    const EmulatorHosts* hosts = SharedEmulators();
    ASSERT_NE(hosts, nullptr);
    SecondDevice device(*hosts);
    const std::string email = UniqueEmail("newer");
    const std::string newer = R"({"email":")" + email + R"(","encondingType":64,"gameData":"from a newer version"})";
    ASSERT_TRUE(device.SignUp(email).IsNone());
    ASSERT_TRUE(device.Put(CloudSaveName(email), newer).IsNone());
    device.SignOut();

    TempFolder folder;
    E2eGame game(EmulatorDeployment(*hosts), folder.Path());
    game.WriteLocalSave("", SaveWith(GUEST, 1000));
    game.WriteLocalSave(email, SaveWith(LOCAL, 500));
    game.Create();
    ASSERT_TRUE(game.RunFlow());
    game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
    ASSERT_TRUE(game.RunFlow());
    EXPECT_EQ(game._successes, 1);
    EXPECT_EQ(game.CurrentMarker(), LOCAL);
    ASSERT_EQ(game._notices->_questions.size(), 1u);
    // A purchase lifts the hold-back and saves: still nothing goes over the cloud save.
    game.Sync().AllowUpload();
    game._persistency.Save();
    ASSERT_TRUE(game.SettleUploads());
    ASSERT_TRUE(device.SignIn(email).IsNone());
    EXPECT_EQ(device.Get(CloudSaveName(email)), newer);
    device.SignOut();

    game._notices->_questions.front()(true);
    ASSERT_TRUE(game.SettleUploads());
    EXPECT_EQ(device.CloudMarker(email), LOCAL);
}

}  // namespace
}  // namespace bramblewick::e2e
