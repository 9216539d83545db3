// What the adapters themselves promise the online services, on the REST clients against the
// emulators: answers only from Update, the dependency check with a remembered player, the user
// record, and the error kinds the flows read.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "online/firebase/RestFirebasePlatform.h"
#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

using namespace std::chrono_literals;

// Drives RestFirebasePlatform directly, without the game's flows on top, and checks sign-up,
// session restore, deletion and storage reads against the shared emulators. A test makes a
// platform and hands each asynchronous call to Await, which pumps Update until the callback has
// stored its answer. Failures arrive as outcomes whose first inner exception holds the error
// number, which the tests unwrap and compare. The options name a session file in the fixture's
// temporary folder, so platforms made one after another in a test share the remembered player.
class PlatformAdaptersE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        _hosts = SharedEmulators();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use _hosts
        // without checking it again.
        ASSERT_NE(_hosts, nullptr);
        _options._sessionFile = _folder.Path() / "auth_session.json";
    }
    // Every call builds a new platform on the same session file, so destroying one and making
    // another plays the part of restarting the game.
    std::unique_ptr<RestFirebasePlatform> MakePlatform() {
        return std::make_unique<RestFirebasePlatform>(FirebaseConfigFromDeployment(EmulatorDeployment(*_hosts), _options));
    }
    // Turns one asynchronous call into a return value: the callback fills answer while the loop
    // calls Update and rests 1 ms between rounds, for up to 60 s. T cannot be deduced from a
    // lambda, so callers name it, as in Await<TaskOutcome>. On a timeout the test is marked as
    // failed but goes on with a default T, which is why T needs a default constructor.
    template <class T>
    T Await(RestFirebasePlatform& platform, const std::function<void(std::function<void(const T&)>)>& start) {
        std::optional<T> answer;
        start([&](const T& value) { answer = value; });
        EXPECT_FALSE(answer) << "answered inside the call";
        // A steady clock keeps the limit right even if the system time changes during the wait.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            platform.Update();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(answer) << "no answer";
        return answer.value_or(T{});
    }
    // Success also leaves the new account signed in; the deletion test relies on this when it
    // reads CurrentUser straight afterwards.
    TaskOutcome SignUp(RestFirebasePlatform& platform, const std::string& email) {
        return Await<TaskOutcome>(platform, [&](auto done) { platform.GetAuth()->CreateUserWithEmailAndPassword(email, PASSWORD, done); });
    }
    // Returns 0 when there is no exception, no inner exception, or an inner one of another type.
    // The order of the checks matters, since each step goes through the pointer tested before it.
    static int AuthCodeOf(const TaskOutcome& outcome) {
        if (!outcome._exception || !outcome._exception->FirstInner()) return 0;
        const FirebaseException* error = outcome._exception->FirstInner()->As<FirebaseException>();
        return error != nullptr ? error->ErrorCode() : 0;
    }

    const EmulatorHosts* _hosts = nullptr;
    TempFolder _folder;
    OnlinePlatformOptions _options;
};

TEST_F(PlatformAdaptersE2eTest, TheDependencyCheckRestoresARememberedPlayerBeforeAnsweringAvailable) {
    const std::string email = UniqueEmail("dep");
    {
        auto platform = MakePlatform();
        EXPECT_EQ(Await<DependencyStatus>(*platform, [&](auto done) { platform->CheckAndFixDependencies(done); }),
                  DependencyStatus::Available);
        // The folder holds no session yet, so the check answers Available with nobody signed in.
        EXPECT_EQ(platform->GetAuth()->CurrentUser(), nullptr);
        ASSERT_TRUE(SignUp(*platform, email).IsCompletedSuccessfully());
    }
    auto platform = MakePlatform();
    // The session file exists by now, yet nobody is signed in: the player is restored by the
    // dependency check below, not by the constructor.
    EXPECT_EQ(platform->GetAuth()->CurrentUser(), nullptr);
    EXPECT_EQ(Await<DependencyStatus>(*platform, [&](auto done) { platform->CheckAndFixDependencies(done); }),
              DependencyStatus::Available);
    const FirebaseUser* user = platform->GetAuth()->CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->_email, email);
    EXPECT_EQ(user->_providerId, "password");
    EXPECT_EQ(user->_providerData, std::vector<std::string>{"password"});
    // The same record until the player changes.
    EXPECT_EQ(platform->GetAuth()->CurrentUser(), user);

    // Without Authentication configured the cloud is unavailable, and says so from Update too.
    RestFirebasePlatform none{FirebaseConfig{}};
    EXPECT_EQ(none.GetAuth(), nullptr);
    EXPECT_EQ(none.GetStorage(), nullptr);
    EXPECT_EQ(Await<DependencyStatus>(none, [&](auto done) { none.CheckAndFixDependencies(done); }),
              DependencyStatus::Unavailable);
}

TEST_F(PlatformAdaptersE2eTest, DeletingAnyoneButTheCurrentUserIsRefusedWithoutReachingTheService) {
    auto platform = MakePlatform();
    ASSERT_TRUE(SignUp(*platform, UniqueEmail("me")).IsCompletedSuccessfully());
    // Copied now, because CurrentUser is null once the deletion at the end has succeeded.
    const std::string myId = platform->GetAuth()->CurrentUser()->_userId;
    const TaskOutcome refused =
        Await<TaskOutcome>(*platform, [&](auto done) { platform->GetAuth()->DeleteUser("someone-else", done); });
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_EQ(AuthCodeOf(refused), static_cast<int>(AuthErrorCode::UserMismatch));
    // The refusal must leave the session alone: the same player is still signed in and can then
    // delete their own account.
    ASSERT_NE(platform->GetAuth()->CurrentUser(), nullptr);
    EXPECT_EQ(platform->GetAuth()->CurrentUser()->_userId, myId);

    EXPECT_TRUE(Await<TaskOutcome>(*platform, [&](auto done) { platform->GetAuth()->DeleteUser(myId, done); })
                    .IsCompletedSuccessfully());
    EXPECT_EQ(platform->GetAuth()->CurrentUser(), nullptr);
}

TEST_F(PlatformAdaptersE2eTest, StorageFailuresCarryTheStorageErrorNumbers) {
    auto platform = MakePlatform();
    const std::string email = UniqueEmail("big");
    ASSERT_TRUE(SignUp(*platform, email).IsCompletedSuccessfully());
    ICloudStorage& storage = *platform->GetStorage();
    // Follows _exception and FirstInner without null checks, so each use comes after an ASSERT
    // that the outcome is faulted.
    const auto codeOf = [](const TaskOutcome& outcome) {
        const StorageException* error = outcome._exception->FirstInner()->As<StorageException>();
        return error != nullptr ? error->ErrorCode() : 0;
    };

    // Asked before anything is uploaded under this fresh address, so there is no object to find.
    const TaskResult<std::string> missing = Await<TaskResult<std::string>>(
        *platform, [&](auto done) { storage.GetBytes(CloudSaveName(email), 1024, done); });
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_EQ(codeOf(missing), StorageException::ERROR_OBJECT_NOT_FOUND);

    // The 2048 bytes lie between the two limits used below: over 1024, so the first read is
    // refused, and under 4096, so the second returns them whole.
    const std::string bytes(2048, 'x');
    ASSERT_TRUE(Await<TaskOutcome>(*platform, [&](auto done) { storage.PutBytes(CloudSaveName(email), bytes, done); })
                    .IsCompletedSuccessfully());
    const TaskResult<std::string> tooBig = Await<TaskResult<std::string>>(
        *platform, [&](auto done) { storage.GetBytes(CloudSaveName(email), 1024, done); });
    ASSERT_TRUE(tooBig.IsFaulted());
    EXPECT_EQ(codeOf(tooBig), StorageException::ERROR_DOWNLOAD_SIZE_EXCEEDED);
    const TaskResult<std::string> whole = Await<TaskResult<std::string>>(
        *platform, [&](auto done) { storage.GetBytes(CloudSaveName(email), 4096, done); });
    ASSERT_TRUE(whole.IsCompletedSuccessfully());
    EXPECT_EQ(whole._result, bytes);
}

}  // namespace
}  // namespace bramblewick::e2e
