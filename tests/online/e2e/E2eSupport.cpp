/*
 * Drives the game's online services, and a separate cloud client standing for another device,
 * against local emulators. One emulator process is started on first demand and shared by the whole
 * program; its hosts go into the settings of both sides. Answers arrive through callbacks, so the
 * waiting calls start a request and then pump Update until the callback has filled in a result or
 * a time limit runs out. A game is built in two stages: the constructor prepares singletons, clock
 * and folders, and Create then builds the services from options a test may still have changed.
 */
#include "tests/online/e2e/E2eSupport.h"

#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "services/LoadingController.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"

namespace bramblewick::e2e {

namespace {

using namespace std::chrono_literals;

struct Emulators {
    std::unique_ptr<EmulatorProcess> _process;
    std::string _failure;
    // Set before the start is attempted, so a failed start is not repeated for each test; later
    // calls report the stored message instead.
    bool _tried = false;
};

Emulators& TheEmulators() {
    static Emulators emulators;
    return emulators;
}

// Stops the emulators when the program ends, before static destruction.
class EmulatorEnvironment : public ::testing::Environment {
public:
    void TearDown() override { TheEmulators()._process.reset(); }
};

// The initializer runs before main, early enough for googletest to know the environment when the
// tests begin. Googletest takes ownership of the object and deletes it.
const bool ENVIRONMENT_REGISTERED = [] {
    ::testing::AddGlobalTestEnvironment(new EmulatorEnvironment);
    return true;
}();

// The condition is tested before the deadline, so a result produced by the last frame still
// counts. When it holds from the start, no frame runs at all. The limit is only looked at between
// frames and cannot interrupt one.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& frame, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frame();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

// The process keeps ownership of what the pointer refers to, so it must not be used after the
// environment's TearDown. After a failed start each call adds a failure to the test that is
// running, and callers have to stop on nullptr.
const EmulatorHosts* SharedEmulators() {
    Emulators& emulators = TheEmulators();
    if (!emulators._tried) {
        emulators._tried = true;
        try {
            emulators._process = std::make_unique<EmulatorProcess>();
        } catch (const std::exception& e) {
            emulators._failure = e.what();
        }
    }
    if (!emulators._process) {
        ADD_FAILURE() << emulators._failure;
        return nullptr;
    }
    return &emulators._process->Hosts();
}

// The Google fields keep their defaults here, which lets the E2eGame constructor fill them in when
// the test has not.
DeploymentSettings EmulatorDeployment(const EmulatorHosts& hosts) {
    DeploymentSettings deployment;
    deployment._apiKey = "demo-api-key";
    deployment._projectId = hosts._projectId;
    deployment._storageBucket = TEST_BUCKET;
    deployment._authEmulatorHost = hosts._auth;
    deployment._storageEmulatorHost = hosts._storage;
    return deployment;
}

DeploymentSettings WithGoogle(DeploymentSettings deployment, const FakeGoogleOAuth& google) {
    deployment._googleDesktopClientId = GOOGLE_CLIENT_ID;
    deployment._googleDesktopClientSecret = GOOGLE_CLIENT_SECRET;
    deployment._googleAuthorizationEndpoint = google.AuthorizationEndpoint();
    deployment._googleTokenEndpoint = google.TokenEndpoint();
    return deployment;
}

// The opener holds a reference, so the browser must outlive every copy of it.
BrowserOpener OpenerOf(FakeBrowser& browser) {
    return [&browser](const std::string& url, std::function<void()> onFailed) { return browser.Open(url, std::move(onFailed)); };
}

// The process id separates test programs running at the same time, the counter separates calls
// within one. The first call, with tag "nf-in" in process 4321, gives "nf-in.4321.1" before the at
// sign.
std::string UniqueEmail(const std::string& tag) {
    static std::atomic<int> counter{0};
    return tag + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + "@example.com";
}

std::string CloudSaveName(const std::string& email) { return "UserData/" + email + ".json"; }

// The marker is stored as hard currency and identifies the save: with 20 planted in the cloud and
// 10 on disk, the amount read back tells which one was loaded.
AllGameSaveData SaveWith(int32_t marker, uint64_t playTime) {
    AllGameSaveData data;
    data._gameSpecificData._hardCurrency._currentAmount = marker;
    data._gameUserData._gamePlayTime = playTime;
    return data;
}

TempFolder::TempFolder() {
    // mkdtemp writes the final name over the six X characters, so it needs a mutable string, not a
    // path.
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    _path = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code reports a failed removal without throwing, which would end
    // the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

// --- SecondDevice ---

namespace {

// Project, bucket and hosts must match EmulatorDeployment, or the device would look at a different
// cloud from the game's.
FirebaseConfig SecondDeviceConfig(const EmulatorHosts& hosts) {
    FirebaseConfig config;
    config._apiKey = "demo-api-key";
    config._projectId = hosts._projectId;
    config._storageBucket = TEST_BUCKET;
    config._authEmulatorHost = hosts._auth;
    config._storageEmulatorHost = hosts._storage;
    return config;
}

}  // namespace

// Both clients share _http, and _storage also points to _auth. This relies on the header declaring
// _http, _auth and _storage in that order.
SecondDevice::SecondDevice(const EmulatorHosts& hosts)
    : _auth(SecondDeviceConfig(hosts), _http), _storage(SecondDeviceConfig(hosts), _http, &_auth) {}

AuthError SecondDevice::SignUp(const std::string& email, const std::string& password) {
    std::optional<AuthError> answer;
    _auth.SignUp(email, password, [&](const AuthError& error) { answer = error; });
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, [&] { _auth.Update(); }, 60s));
    // After a time-out the expectation above has already failed; the made-up error lets the caller
    // carry on with a failed answer.
    return answer.value_or(AuthError{AuthErrorCode::Failure, "NO_ANSWER", 0});
}

AuthError SecondDevice::SignIn(const AuthCredential& credential) {
    std::optional<AuthError> answer;
    _auth.SignInWithCredential(credential, [&](const AuthError& error) { answer = error; });
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, [&] { _auth.Update(); }, 60s));
    return answer.value_or(AuthError{AuthErrorCode::Failure, "NO_ANSWER", 0});
}

StorageError SecondDevice::Put(const std::string& objectName, const std::string& bytes) {
    std::optional<StorageError> answer;
    _storage.UploadBytes(objectName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                         [&](StorageResult&& result) { answer = result._error; });
    // The auth client is pumped as well, because the storage client was built on top of it.
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, [&] { _auth.Update(); _storage.Update(); }, 60s));
    return answer.value_or(StorageError{StorageErrorCode::Unknown, 0, "no answer"});
}

std::optional<std::string> SecondDevice::Get(const std::string& objectName, StorageError* error) {
    std::optional<StorageResult> answer;
    // The same limit as the game's own downloads.
    _storage.Download(objectName, OnlineSettings::DEFAULT_MAX_CLOUD_SAVE_BYTES,
                      [&](StorageResult&& result) { answer = std::move(result); });
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, [&] { _auth.Update(); _storage.Update(); }, 60s));
    if (!answer) return std::nullopt;
    // Written on success too, but left untouched when no answer came in time.
    if (error != nullptr) *error = answer->_error;
    if (!answer->IsSuccess()) return std::nullopt;
    return std::string(answer->_bytes.begin(), answer->_bytes.end());
}

// Put works on the account that SignUp has just signed in, hence the sign-out only at the end.
// Without a save, just the account is made.
void SecondDevice::CreateAccountWithCloudSave(const std::string& email, const std::optional<AllGameSaveData>& save) {
    ASSERT_TRUE(SignUp(email).IsNone());
    if (save) {
        ASSERT_TRUE(Put(CloudSaveName(email), PackageOf(*save)).IsNone());
    }
    SignOut();
}

static int32_t CloudMarkerOf(GamePersistencySystem& codec, const std::optional<std::string>& bytes) {
    if (!bytes) return -1;
    return codec.GetDataFromBuffer(*bytes)._gameSpecificData._hardCurrency._currentAmount;
}

// Gives -2 when the sign-in fails and -1 when no bytes could be fetched, so neither is mistaken
// for a planted marker such as 20.
int32_t SecondDevice::CloudMarker(const AuthCredential& credential) {
    const AuthError signIn = SignIn(credential);
    EXPECT_TRUE(signIn.IsNone()) << "the owner could not sign in: " << signIn._restCode;
    if (!signIn.IsNone()) return -2;
    // The address comes from the signed-in user, as a credential may be a provider's token; it has
    // to be read before SignOut.
    const std::optional<std::string> bytes = Get(CloudSaveName(_auth.CurrentUser()->_email));
    SignOut();
    return CloudMarkerOf(_codec, bytes);
}

// Any sign-in error gives false, a wrong password as much as an unknown account.
bool SecondDevice::AccountExists(const AuthCredential& credential) {
    const AuthError error = SignIn(credential);
    SignOut();
    return error.IsNone();
}

// --- E2eGame ---

E2eGame::E2eGame(DeploymentSettings deployment, const std::filesystem::path& dataFolder)
    : _deployment(std::move(deployment)), _dataFolder(dataFolder) {
    // Against the emulators Google sign-in is the desktop sign-in, on the stand-in of Google's
    // endpoints, unless the test chose its own.
    if (_deployment._googleDesktopClientId.empty() && HasCloudProject(_deployment)) _deployment = WithGoogle(_deployment, _google);
    // Game time stands still unless AdvanceSeconds moves this number: 60 seconds add 60000. The
    // clock function shares ownership of it and does not depend on this object.
    _nowMs = std::make_shared<double>(1700000000000.0);
    auto now = _nowMs;
    GameTime::SetWallClockOverride([now] { return *now; });
    Singleton<DelayedCallbackController>::CreateInstance();
    Singleton<LoadingController>::CreateInstance();
    LoadingController& loading = *Singleton<LoadingController>::Get();
    // Two steps are registered and one is completed at once; the other stays open, so IsLoaded
    // holds only after start-up has finished it.
    loading.AddLoadingStep();
    loading.AddLoadingStep();
    loading.NotifyLoadingStepCompleted();  // the application's own step
    _persistency.SetSaveFolder(_dataFolder);
    _persistency.SetGameSystems(&_systems);
    // A second persistency on the same folder lets tests write and read save files without
    // changing the file name or data the game is using.
    _writer.SetSaveFolder(_dataFolder);
    // Kept in the data folder, so a later game on the same folder starts with the remembered
    // player.
    _options._sessionFile = _dataFolder / "session" / "auth_session.json";
    _options._openBrowser = OpenerOf(_browser);
    _apple = std::make_unique<EmulatorSignInWithApple>(_deployment._APPLE_PROVIDER_ID, "");
}

E2eGame::~E2eGame() {
    // The services go first, while the singletons destroyed below still exist.
    Destroy();
    Singleton<LoadingController>::DestroyInstance();
    Singleton<DelayedCallbackController>::DestroyInstance();
    Messenger::Cleanup();
    GameTime::SetWallClockOverride(nullptr);
}

// Reads _deployment and _options now, so changes such as shorter time-outs must come before this
// call. Persistence is connected before InitialLoad so that the services are in place for the
// first load.
void E2eGame::Create() {
    OnlinePlatform platform = MakeOnlinePlatform(_deployment, OnlineSettings::FromDeployment(_deployment), _options);
    platform._notices = _notices;
    _online = std::make_unique<OnlineServices>(std::move(platform));
    _online->ConnectPersistence(_persistency);
    _persistency.InitialLoad();
}

void E2eGame::Destroy() { _online.reset(); }

// Needs a preceding Create, as do Manager and Sync.
void E2eGame::Frame() {
    _online->Update();
    Singleton<DelayedCallbackController>::Get()->Update();
    _apple->Update();
}

// Returns true at once when nothing is running, so the flow has to be started first.
bool E2eGame::RunFlow(std::chrono::seconds limit) {
    return PumpUntil([this] { return !Manager().IsSyncing() && !Sync().IsUploading() && !Sync().IsDownloading(); },
                     [this] { Frame(); }, limit);
}

bool E2eGame::FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    return PumpUntil(done, [this] { Frame(); }, limit);
}

bool E2eGame::SettleUploads(std::chrono::seconds limit) {
    // One frame runs unconditionally, giving an upload that is due but not yet begun the chance to
    // start before the check.
    Frame();
    return PumpUntil([this] { return !Sync().IsUploading(); }, [this] { Frame(); }, limit);
}

// Counters are cleared so that they cover this flow alone, which lets a test demand exactly one
// report. The callbacks are set before Start so that an early report is counted.
void E2eGame::StartFlow(std::shared_ptr<IAuthenticatorState> firstStep) {
    _successes = 0;
    _failures = 0;
    _lastFailure.reset();
    Manager().SetCallbacks(Callback<>([this] { ++_successes; }), AuthenticatorManager::OnFailed([this](const ResponseResult& r) {
                               ++_failures;
                               _lastFailure = r;
                           }));
    Manager().AddState(std::move(firstStep));
    Manager().Start();
}

void E2eGame::WriteLocalSave(const std::string& fileName, const AllGameSaveData& data) {
    _writer.SetFileName(fileName);
    _writer.SetData(data);
    _writer.Save();
}

// Loads from disk through _writer, so it shows what was saved, not what is in play; -1 when
// loading fails.
int32_t E2eGame::LocalMarker(const std::string& fileName) {
    _writer.SetFileName(fileName);
    if (!_writer.Load()) return -1;
    return _writer.GetData()->_gameSpecificData._hardCurrency._currentAmount;
}

int32_t E2eGame::CurrentMarker() { return _systems.GetCoreGameplay().GetHardCurrencyController().GetAmount(); }

void E2eGame::SetCurrentMarker(int32_t marker) {
    _systems.GetCoreGameplay().GetHardCurrencyController().LoadFromSaveData(HardCurrencySaveData{marker});
}

void E2eGameSystems::ResetToFreshCore() {
    // The old core is destroyed before the new one is made, so two never exist side by side.
    // References taken from GetCoreGameplay earlier end here.
    _core.reset();
    _core = std::make_unique<GameCore>();
    _core->Init(Data{}, _skillTree);
}

bool E2eGame::IsLoaded() const { return Singleton<LoadingController>::Get()->IsLoaded(); }

// Gives 0 when no failure was reported or when it carried no exception; a sign-up with a taken
// address gives SignInController::EMAIL_ALREADY_IN_USE.
int E2eGame::FailureCode() const {
    if (!_lastFailure || !_lastFailure->_data || !_lastFailure->_data->_fireBaseException) return 0;
    return _lastFailure->_data->_fireBaseException->ErrorCode();
}

}  // namespace bramblewick::e2e
