/*
 * Checks small building blocks of the online layer one at a time, without starting a game:
 * settings parsing, nonces, load progress, the step machine and the search for typed errors. The
 * tests share no fixture. For the step machine, a scripted step writes into a log owned by the
 * test, so the order of entries shows when the machine starts and leaves a step. The settings test
 * reads a real file from a temporary folder, and the loading test listens on the global Messenger,
 * which it cleans up at its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "online/AuthenticatorExceptions.h"
#include "base/MessageNames.h"
#include "online/AuthenticatorStateMachine.h"
#include "online/IDataConnector.h"
#include "services/LoadingController.h"
#include "online/Nonce.h"
#include "online/OnlinePlatform.h"
#include "tests/online/OnlineHarness.h"
#include "online/ServerConfig.h"
#include "base/Messenger.h"

namespace bramblewick {
namespace {

TEST(ServerConfigTest, ReadsTheTwoKeysAndRefusesWhatItCannotUse) {
    struct Case {
        const char* text;
        bool readable;
        uint32_t encodingType;
        double holdBack;
    };
    // A missing key falls back to its default, 0 or 300 seconds, while a key of the wrong type or
    // range refuses the whole text. 4294967296 is 2^32, one more than a uint32_t can hold. For
    // refused texts the last two columns are not compared.
    const std::vector<Case> cases = {
        {R"({"encodingType": 7, "uploadBloquedInSeconds": 300})", true, 7, 300.0},
        {R"({"uploadBloquedInSeconds": 12.5})", true, 0, 12.5},
        {R"({"encodingType": 3})", true, 3, 300.0},
        {R"({})", true, 0, 300.0},
        {R"({"encodingType": "7"})", false, 0, 0},
        {R"({"encodingType": -1})", false, 0, 0},
        {R"({"encodingType": 4294967296})", false, 0, 0},
        {R"({"uploadBloquedInSeconds": -1})", false, 0, 0},
        {R"([1, 2])", false, 0, 0},
        {"not json", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ServerConfig> config = ServerConfig::FromJsonText(c.text);
        ASSERT_EQ(config.has_value(), c.readable);
        if (!config) continue;
        EXPECT_EQ(config->encodingType, c.encodingType);
        EXPECT_DOUBLE_EQ(config->uploadBloquedInSeconds, c.holdBack);
        EXPECT_EQ(ServerConfig::FromJsonText(config->ToJsonText())->encodingType, c.encodingType);
    }
}

TEST(OnlineSettingsTest, ComeFromTheDeploymentSettingsFile) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "deployment.json";
    {
        // The inner braces end the stream's life, so the text is flushed and the file closed
        // before the settings are read from it. The later blocks truncate the same file and
        // replace its content.
        std::ofstream out(file);
        out << R"({"googleWebClientId": "web-client", "APPLE_PROVIDER_ID": "apple.com", "maxCloudSaveBytes": 65536})";
    }
    const OnlineSettings settings = OnlineSettings::FromDeploymentFile(file);
    EXPECT_EQ(settings._googleWebClientId, "web-client");
    EXPECT_EQ(settings._appleProviderId, "apple.com");
    EXPECT_EQ(settings._maxCloudSaveBytes, 65536u);
    {
        std::ofstream out(file);
        out << R"({"maxCloudSaveBytes": 0})";
    }
    // A limit of zero is an error, whereas an absent limit, tested next, takes the default.
    EXPECT_THROW(OnlineSettings::FromDeploymentFile(file), std::runtime_error);
    {
        std::ofstream out(file);
        out << "{}";
    }
    EXPECT_EQ(OnlineSettings::FromDeploymentFile(file)._maxCloudSaveBytes, OnlineSettings::DEFAULT_MAX_CLOUD_SAVE_BYTES);
}

TEST(NonceTest, IsDrawnFromTheSixtyTwoCharactersAndNeverRepeats) {
    EXPECT_EQ(Nonce::Generate(0), "");
    std::set<std::string> seen;
    std::set<char> characters;
    // With uniform draws, a given character is missing from all 200 * 32 picks with a chance of
    // (61/62)^6400, about 10^-45, so the count of 62 below does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        const std::string nonce = Nonce::Generate(32);
        ASSERT_EQ(nonce.size(), 32u);
        for (const char c : nonce) {
            ASSERT_NE(Nonce::VALID_CHARS.find(c), std::string_view::npos);
            characters.insert(c);
        }
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 200u);
    // 6,400 draws reach every one of the 62, the digit 9 included.
    EXPECT_EQ(characters.size(), 62u);
    EXPECT_EQ(Nonce::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(LoadingControllerTest, AnnouncesTheEndOnceInTheCallThatCompletesTheLastStep) {
    int messages = 0;
    // The listener holds a reference to the local counter, so it must not outlive this test; that
    // is why the test ends with Messenger::Cleanup.
    Messenger::AddListener(Messages::ON_LOAD_COMPLETE, Callback<>([&] { ++messages; }));
    LoadingController loading;
    loading.AddLoadingStep();
    loading.AddLoadingStep();
    // This matches a step count of -1, the value Reset restores, over two added steps: -1 / 2 =
    // -0.5. The first completion then gives 1 / 2 = 0.5, so the count passes over zero.
    EXPECT_FLOAT_EQ(loading.GetLoadingProgressNormalized(), -0.5f);
    EXPECT_FALSE(loading.IsLoadingActive());

    loading.NotifyLoadingStepCompleted();
    EXPECT_TRUE(loading.IsLoadingActive());
    EXPECT_FLOAT_EQ(loading.GetLoadingProgressNormalized(), 0.5f);
    EXPECT_EQ(messages, 0);

    loading.NotifyLoadingStepCompleted();
    EXPECT_TRUE(loading.IsLoaded());
    EXPECT_EQ(messages, 1);

    // A third completion turns loading back to not finished, silently.
    loading.NotifyLoadingStepCompleted();
    EXPECT_FALSE(loading.IsLoaded());
    EXPECT_EQ(messages, 1);

    loading.Reset();
    EXPECT_EQ(loading.GetLoadingSteps(), -1);
    EXPECT_EQ(loading.GetMaxLoadingSteps(), 0);
    Messenger::Cleanup();
}

// A step that records its name when started and left, finishing after a number of updates.
class ScriptedStep final : public IAuthenticatorState {
public:
    // The log is kept by reference and must outlive the step. With updates at 0 the step finishes
    // inside its own Start.
    ScriptedStep(std::vector<std::string>& log, std::string name, int updates, std::function<void()> onExit = {})
        : _log(log), _name(std::move(name)), _updates(updates), _onExit(std::move(onExit)) {}
    void Start() override {
        _log.push_back("start " + _name);
        if (_updates == 0) Finish();
    }
    void OnUpdate() override {
        // Decrements first: with 2, the first update leaves 1 and the second reaches 0 and
        // finishes.
        if (--_updates <= 0) Finish();
    }
    void OnExit() override {
        _log.push_back("exit " + _name);
        // Runs after the exit entry is logged, so whatever the callback adds to the machine comes
        // later in the log.
        if (_onExit) _onExit();
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
    int _updates;
    std::function<void()> _onExit;
};

TEST(AuthenticatorStateMachineTest, EndsAtMostOneStepPerFrameAndRunsStepsAppendedOnExit) {
    std::vector<std::string> log;
    AuthenticatorStateMachine machine;
    EXPECT_FALSE(machine.IsActive());
    EXPECT_FALSE(machine.IsFinished());
    // b is already queued by the time a is left, so the c appended here lines up behind it.
    machine.AddState<ScriptedStep>(log, "a", 0, [&] { machine.AddState<ScriptedStep>(log, "c", 0); });
    machine.AddState<ScriptedStep>(log, "b", 2);
    machine.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));

    machine.Update();  // a has finished in Start, yet it is left only now
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "exit a", "start b"}));
    // The update that started b did not step it as well: b needs both of these updates, and the
    // log still has three entries after them.
    machine.Update();
    machine.Update();  // b finishes in this update
    EXPECT_EQ(log.size(), 3u);
    // Leaves b and starts c in one call. c finishes in its Start, yet the machine stays active
    // until the following update leaves it.
    machine.Update();
    EXPECT_EQ(log.back(), "start c");
    EXPECT_TRUE(machine.IsActive());
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_FALSE(machine.IsActive());
    machine.Reset();
    EXPECT_EQ(machine.GetCurrentState(), -1);
    EXPECT_TRUE(machine.GetStates().empty());
}

TEST(AuthenticatorExceptionsTest, FindTheTypedErrorsWhereTheClientLibrariesPutThem) {
    const auto storage = AggregateException::Of(StorageException{-13010, 404, "missing"});
    EXPECT_TRUE(IDataConnector::IsObjectNotFoundError(storage.get()));
    EXPECT_EQ(AuthenticatorExceptions::GetStorageException(storage.get())->ErrorCode(), -13010);
    // The storage error is in the aggregate, but this lookup is for Firebase errors and comes back
    // empty.
    EXPECT_FALSE(AuthenticatorExceptions::GetException(storage.get()));

    const auto other = AggregateException::Of(StorageException{-13021, 403, "refused"});
    EXPECT_FALSE(IDataConnector::IsObjectNotFoundError(other.get()));
    EXPECT_FALSE(IDataConnector::IsObjectNotFoundError(nullptr));

    // The Firebase error directly, or wrapped in the error of the task that ran it.
    const auto direct = AggregateException::Of(FirebaseException{12, "wrong password"});
    EXPECT_EQ(AuthenticatorExceptions::GetException(direct.get())->ErrorCode(), 12);
    // Two levels deep: a generic task error whose inner error is the Firebase one. The search has
    // to descend to find code 14, and Message joins the texts from the outside in.
    auto wrapped = std::make_shared<AggregateException>();
    wrapped->_innerExceptions.push_back(std::make_shared<const TaskError>(
        TaskError{GenericException{"task failed"}, std::make_shared<const TaskError>(TaskError{FirebaseException{14, "no user"}, nullptr})}));
    EXPECT_EQ(AuthenticatorExceptions::GetException(wrapped.get())->ErrorCode(), 14);
    EXPECT_EQ(wrapped->Message(), "task failed / no user");

    const auto google = AggregateException::Of(GoogleSignInException{12501, "cancelled"});
    EXPECT_EQ(AuthenticatorExceptions::GetGoogleSignInException(google.get())->_status, 12501);
    EXPECT_FALSE(AuthenticatorExceptions::GetGoogleSignInException(direct.get()));
}

}  // namespace
}  // namespace bramblewick
