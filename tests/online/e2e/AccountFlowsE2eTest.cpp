// The e-mail account flows end to end: the game's online services on the real adapters, against the
// Authentication and Storage emulators.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

// Drives sign-up, sign-in, sign-out and account deletion through a running game and checks the
// results from a second device on the same emulators. Each test begins with a loaded guest game
// whose marker is GUEST. A flow is handed over with StartFlow and carried out by RunFlow, then
// judged by the success and failure counts, the local files and the cloud save. Markers such as 88
// and 77 differ from the guest's 5, so reading one back tells whose save is in use.
constexpr int32_t GUEST = 5;

class AccountFlowsE2eTest : public ::testing::Test {
protected:
    // The guest save has to be on disk before Create, so that the first run finds it and loads it.
    // A failed ASSERT here keeps the test body from running, so the tests can use the members
    // without checking them.
    void SetUp() override {
        _hosts = SharedEmulators();
        ASSERT_NE(_hosts, nullptr);
        _device = std::make_unique<SecondDevice>(*_hosts);
        _game = std::make_unique<E2eGame>(EmulatorDeployment(*_hosts), _folder.Path());
        _game->WriteLocalSave("", SaveWith(GUEST, 1000));
        _game->Create();
        ASSERT_TRUE(_game->RunFlow());
        ASSERT_TRUE(_game->IsLoaded());
    }
    // A true RunFlow says only that the flow came to an end; a refused sign-in gives true as well,
    // with _failures at 1. The ASSERT leaves only this helper, not the calling test, so callers
    // check what they depend on.
    void SignIn(const std::string& email, const std::string& password = PASSWORD) {
        _game->StartFlow(std::make_shared<AthenticatorStepSignIn>(email, password));
        ASSERT_TRUE(_game->RunFlow());
    }

    const EmulatorHosts* _hosts = nullptr;
    // Declared before _game, so it is destroyed after it: the folder outlives the game that works
    // in it.
    TempFolder _folder;
    std::unique_ptr<SecondDevice> _device;
    std::unique_ptr<E2eGame> _game;
};

TEST_F(AccountFlowsE2eTest, SignUpCarriesTheGuestProgressIntoTheNewAccountAndUploadsIt) {
    const std::string email = UniqueEmail("neo");
    _game->StartFlow(std::make_shared<AthenticatorStepSignUp>(email, PASSWORD));
    ASSERT_TRUE(_game->RunFlow());
    EXPECT_EQ(_game->_successes, 1);
    EXPECT_EQ(_game->Manager().GetUserEmail(), email);
    // The guest's 5 now stands in the file of the new address.
    EXPECT_EQ(_game->LocalMarker(email), GUEST);
    // The cloud holds exactly the local file.
    ASSERT_TRUE(_device->SignIn(email).IsNone());
    const std::optional<std::string> cloud = _device->Get(CloudSaveName(email));
    ASSERT_TRUE(cloud);
    // Binary mode keeps line endings untranslated, so the comparison is byte for byte.
    std::ifstream local(_game->_persistency.GetSaveDataFilePath(), std::ios::binary);
    EXPECT_EQ(*cloud, std::string(std::istreambuf_iterator<char>(local), std::istreambuf_iterator<char>()));
}

TEST_F(AccountFlowsE2eTest, SignInOnAFreshDataFolderAdoptsTheCloudSaveAndTheSessionIsKeptForTheNextRun) {
    const std::string email = UniqueEmail("ann");
    _device->CreateAccountWithCloudSave(email, SaveWith(88, 9000));
    SignIn(email);
    EXPECT_EQ(_game->_successes, 1);
    EXPECT_EQ(_game->CurrentMarker(), 88);
    EXPECT_EQ(_game->LocalMarker(email), 88);
    // The guest's file keeps its 5: signing in switches files and does not merge the two saves.
    EXPECT_EQ(_game->LocalMarker(""), GUEST);

    // The next run restores the player from the session file and plays their save.
    _game->Destroy();
    _game->Create();
    // No StartFlow comes before this run and no password is given, so the signed-in state must
    // come from what the previous run left behind.
    ASSERT_TRUE(_game->RunFlow());
    ASSERT_TRUE(_game->Manager().IsAuthenticated());
    EXPECT_EQ(_game->Manager().GetUserEmail(), email);
    EXPECT_EQ(_game->CurrentMarker(), 88);
}

TEST_F(AccountFlowsE2eTest, AuthenticationErrorsReachTheOwnerWithTheirCodes) {
    const std::string ann = UniqueEmail("ann");
    // This account serves two cases: the wrong password and the address already in use both need
    // it to exist. Its password is PASSWORD, so only the first of them types a wrong one.
    _device->CreateAccountWithCloudSave(ann, std::nullopt);
    struct Case {
        const char* name;
        bool signUp;
        std::string email;
        std::string password;
        int code;
    };
    const std::vector<Case> cases = {
        {"wrong password", false, ann, "not-the-password", 12},
        {"unknown user", false, UniqueEmail("nobody"), PASSWORD, 14},
        {"weak password", true, UniqueEmail("neo"), "123", 23},
        {"e-mail in use", true, ann, PASSWORD, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signUp) {
            _game->StartFlow(std::make_shared<AthenticatorStepSignUp>(c.email, c.password));
        } else {
            _game->StartFlow(std::make_shared<AthenticatorStepSignIn>(c.email, c.password));
        }
        ASSERT_TRUE(_game->RunFlow());
        // One game runs all the cases, yet one failure is expected after each, so the counters
        // have to start again with every flow.
        ASSERT_EQ(_game->_failures, 1);
        EXPECT_EQ(_game->_successes, 0);
        EXPECT_EQ(_game->FailureCode(), c.code);
        EXPECT_FALSE(_game->Manager().IsAuthenticated());
        // After a refusal the game must still be working on the guest's file, not on one named
        // after the typed address.
        EXPECT_EQ(_game->_persistency.GetFileName(), GUEST_FILE);
    }
}

TEST_F(AccountFlowsE2eTest, SignOutGoesBackToTheGuestAndForgetsTheSession) {
    const std::string email = UniqueEmail("ann");
    _device->CreateAccountWithCloudSave(email, SaveWith(88, 9000));
    SignIn(email);
    _game->StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(_game->RunFlow());
    EXPECT_EQ(_game->_successes, 1);
    EXPECT_FALSE(_game->Manager().IsAuthenticated());
    // The marker was 88 while signed in; 5 shows that the guest's save was loaded again, not just
    // the player dropped.
    EXPECT_EQ(_game->CurrentMarker(), GUEST);

    _game->Destroy();
    _game->Create();
    ASSERT_TRUE(_game->RunFlow());
    // The same restart restores the player when no sign-out came before it, so staying a guest
    // here shows that the kept session is gone.
    EXPECT_FALSE(_game->Manager().IsAuthenticated());
}

TEST_F(AccountFlowsE2eTest, DeletionRemovesAccountCloudSaveAndLocalFileWithOrWithoutACloudSave) {
    // Both rounds use the same game and folder. The second relies on the first ending as a
    // signed-out guest.
    for (const bool hasCloudSave : {true, false}) {
        SCOPED_TRACE(hasCloudSave ? "with a cloud save" : "without a cloud save");
        const std::string email = UniqueEmail("del");
        _device->CreateAccountWithCloudSave(email, SaveWith(88, 9000));
        SignIn(email);
        ASSERT_TRUE(_game->Manager().IsAuthenticated());
        // Creating the account without a cloud save would not produce this case, because signing
        // in then uploads the local progress. The save is therefore removed after the sign-in.
        if (!hasCloudSave) {
            std::optional<TaskOutcome> removed;
            // Through the game's own storage adapter, as the signed-in player.
            _game->_online->GetPlatform()._firebase->GetStorage()->Delete(
                CloudSaveName(email), [&](const TaskOutcome& outcome) { removed = outcome; });
            ASSERT_TRUE(_game->FramesUntil([&] { return removed.has_value(); }));
            ASSERT_TRUE(removed->IsCompletedSuccessfully());
        }
        // Taken while the player is signed in; after the deletion the same call would give the
        // guest's path.
        const std::filesystem::path file = _game->_persistency.GetSaveDataFilePath();
        ASSERT_TRUE(std::filesystem::exists(file));

        _game->StartFlow(std::make_shared<AthenticatorDeleteStepSignIn>(email, PASSWORD));
        ASSERT_TRUE(_game->RunFlow());
        EXPECT_EQ(_game->_successes, 1);
        EXPECT_EQ(_game->_failures, 0);
        EXPECT_FALSE(_game->Manager().IsAuthenticated());
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(_game->CurrentMarker(), GUEST);
        EXPECT_FALSE(_device->AccountExists(AuthCredential::EmailPassword(email, PASSWORD)));
        // A new account under the same address finds no cloud save left behind.
        ASSERT_TRUE(_device->SignUp(email).IsNone());
        StorageError error;
        // The new account may read this name, so ObjectNotFound means the save is gone, while a
        // refusal would leave that open.
        EXPECT_FALSE(_device->Get(CloudSaveName(email), &error));
        EXPECT_EQ(error._code, StorageErrorCode::ObjectNotFound);
        _device->SignOut();
    }
}

TEST_F(AccountFlowsE2eTest, DeletionWithAnotherAddressTypedDeletesNothing) {
    const std::string email = UniqueEmail("ann");
    _device->CreateAccountWithCloudSave(email, SaveWith(88, 9000));
    SignIn(email);
    // The password is the right one, so the typed address alone has to stop the deletion.
    _game->StartFlow(std::make_shared<AthenticatorDeleteStepSignIn>(UniqueEmail("other"), PASSWORD));
    ASSERT_TRUE(_game->RunFlow());
    ASSERT_EQ(_game->_failures, 1);
    EXPECT_EQ(_game->_lastFailure->_data->_miscError, DataConnectorError::MiscError::WrongEmail);
    EXPECT_TRUE(_game->Manager().IsAuthenticated());
    EXPECT_EQ(_device->CloudMarker(email), 88);
}

TEST_F(AccountFlowsE2eTest, AnotherPlayersSaveIsRefusedByTheAccessRule) {
    const std::string ann = UniqueEmail("ann");
    const std::string bob = UniqueEmail("bob");
    _device->CreateAccountWithCloudSave(bob, SaveWith(77, 100));
    _device->CreateAccountWithCloudSave(ann, std::nullopt);
    SignIn(ann);
    // The game's own client sends both requests as ann, who is signed in, while the save belongs
    // to bob.
    ICloudStorage& storage = *_game->_online->GetPlatform()._firebase->GetStorage();

    std::optional<TaskResult<std::string>> read;
    std::optional<TaskOutcome> written;
    storage.GetBytes(CloudSaveName(bob), 1 << 20, [&](const TaskResult<std::string>& r) { read = r; });
    storage.PutBytes(CloudSaveName(bob), "{}", [&](const TaskOutcome& o) { written = o; });
    EXPECT_FALSE(read || written) << "answered inside the call";
    ASSERT_TRUE(_game->FramesUntil([&] { return read && written; }));
    // Both results are viewed through their common TaskOutcome base, so one loop checks the read
    // and the write alike.
    const std::vector<const TaskOutcome*> outcomes = {&*read, &*written};
    for (const TaskOutcome* outcome : outcomes) {
        ASSERT_TRUE(outcome->IsFaulted());
        // As gives null when the inner error is of another type, hence the check before its codes
        // are read.
        const StorageException* refused = outcome->_exception->FirstInner()->As<StorageException>();
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->ErrorCode(), -13021);
        EXPECT_EQ(refused->_httpResultCode, 403);
    }
    // Still 77, so the "{}" of the refused write did not reach bob's save.
    EXPECT_EQ(_device->CloudMarker(bob), 77);
}

}  // namespace
}  // namespace bramblewick::e2e
