#pragma once
// The game's online services on the real cloud adapters, against the local emulators: one emulator
// start per test program, a data folder per game, and a cloud device that looks at (and plants)
// cloud saves the way a second device would, signed in as the save's owner.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/GameCore.h"
#include "core/OfflineEarningsController.h"
#include "online/AuthenticatorSteps.h"
#include "online/OnlineServices.h"
#include "online/firebase/EmulatorSignIns.h"
#include "online/firebase/OnlinePlatformFactory.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/GamePersistencySystem.h"
#include "persistence/IGameSystems.h"
#include "platform/firebase/FirebaseAuthClient.h"
#include "platform/firebase/FirebaseStorageClient.h"
#include "platform/net/HttpClient.h"
#include "tools/emulators/harness/EmulatorProcess.h"
#include "tools/emulators/harness/FakeGoogleOAuth.h"

namespace bramblewick::e2e {

inline constexpr const char* TEST_BUCKET = "demo-bramblewick.appspot.com";
inline constexpr const char* PASSWORD = "secret-pass-1";
inline constexpr const char* GUEST_FILE = "default_user.json";
inline constexpr const char* GOOGLE_CLIENT_ID = "1234-desktop.apps.googleusercontent.com";
inline constexpr const char* GOOGLE_CLIENT_SECRET = "desktop-client-secret";

// The emulators shared by the whole program; nullptr (recorded as a failure) when they cannot start.
const EmulatorHosts* SharedEmulators();
DeploymentSettings EmulatorDeployment(const EmulatorHosts& hosts);
// The same with Google sign-in through the stand-in of Google's endpoints.
DeploymentSettings WithGoogle(DeploymentSettings deployment, const FakeGoogleOAuth& google);
// Opens the stand-in browser, as the game opens the system browser.
BrowserOpener OpenerOf(FakeBrowser& browser);
// A new address each call, so tests never meet each other's accounts.
std::string UniqueEmail(const std::string& tag);
std::string CloudSaveName(const std::string& email);
AllGameSaveData SaveWith(int32_t marker, uint64_t playTime);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A second device: its own clients, signed in as whoever the test says.
class SecondDevice {
public:
    explicit SecondDevice(const EmulatorHosts& hosts);

    AuthError SignUp(const std::string& email, const std::string& password = PASSWORD);
    AuthError SignIn(const AuthCredential& credential);
    AuthError SignIn(const std::string& email, const std::string& password = PASSWORD) {
        return SignIn(AuthCredential::EmailPassword(email, password));
    }
    void SignOut() { _auth.SignOut(); }
    const AuthUser* User() const { return _auth.CurrentUser(); }

    StorageError Put(const std::string& objectName, const std::string& bytes);
    // The object's bytes; none when it does not exist or cannot be read (error tells which).
    std::optional<std::string> Get(const std::string& objectName, StorageError* error = nullptr);

    // An account with this cloud save, left signed out.
    void CreateAccountWithCloudSave(const std::string& email, const std::optional<AllGameSaveData>& save);
    // The hard currency of the player's cloud save, signed in with the given credential; -1: none.
    int32_t CloudMarker(const AuthCredential& credential);
    int32_t CloudMarker(const std::string& email) { return CloudMarker(AuthCredential::EmailPassword(email, PASSWORD)); }
    bool AccountExists(const AuthCredential& credential);

    std::string PackageOf(const AllGameSaveData& data) const { return _codec.SerializeToJson(data); }

private:
    HttpClient _http{2};
    FirebaseAuthClient _auth;
    FirebaseStorageClient _storage;
    GamePersistencySystem _codec;
};

// Records what the player would be told and asked about the cloud save; the test answers.
class RecordedNotices final : public IOnlineNotices {
public:
    void TellSaveNotSynced() override { ++_notSynced; }
    void AskToReplaceUnreadableCloudSave(Answer answer) override { _questions.push_back(std::move(answer)); }
    int _notSynced = 0;
    std::vector<Answer> _questions;
};

// The gameplay core the saves are loaded into and taken from, as the application holds it.
class E2eGameSystems final : public IGameSystems {
public:
    E2eGameSystems() { ResetToFreshCore(); }
    GameCore& GetCoreGameplay() override { return *_core; }
    OfflineEarningsController& GetOfflineEarningsController() override { return _offlineEarnings; }
    void ResetToFreshCore() override;

private:
    SkillTree _skillTree;
    std::unique_ptr<GameCore> _core;
    OfflineEarningsController _offlineEarnings;
};

// The game: persistency in a data folder, the online services on the platform the factory builds.
class E2eGame {
public:
    explicit E2eGame(DeploymentSettings deployment, const std::filesystem::path& dataFolder);
    ~E2eGame();
    E2eGame(const E2eGame&) = delete;
    E2eGame& operator=(const E2eGame&) = delete;

    // As the application starts: the online services, then the guest's local save.
    void Create();
    void Destroy();
    void Frame();
    // Frames until the running flow has reported and no upload or download is left; false when the
    // generous upper bound ran out, which is a hang.
    bool RunFlow(std::chrono::seconds limit = std::chrono::seconds(60));
    // Frames until done() holds; false when the generous upper bound ran out first.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60));
    // Frames until the pending upload, if any, has ended.
    bool SettleUploads(std::chrono::seconds limit = std::chrono::seconds(60));
    void AdvanceSeconds(double seconds) { *_nowMs += seconds * 1000.0; }

    void StartFlow(std::shared_ptr<IAuthenticatorState> firstStep);
    void WriteLocalSave(const std::string& fileName, const AllGameSaveData& data);
    int32_t LocalMarker(const std::string& fileName);
    // The hard currency the gameplay core now plays with.
    int32_t CurrentMarker();
    // Earned in play; the next save takes it from the core.
    void SetCurrentMarker(int32_t marker);

    AuthenticatorManager& Manager() { return _online->GetAuthenticatorManager(); }
    DataStorageStateMachine& Sync() { return _online->GetDataStorageStateMachine(); }
    bool IsLoaded() const;
    int FailureCode() const;

    DeploymentSettings _deployment;
    OnlinePlatformOptions _options;
    std::filesystem::path _dataFolder;
    std::shared_ptr<double> _nowMs;
    E2eGameSystems _systems;
    // Google's sign-in page and the player's browser: the player picks an account there
    // (_google.PickAccount), or backs out.
    FakeGoogleOAuth _google{GOOGLE_CLIENT_ID, GOOGLE_CLIENT_SECRET};
    FakeBrowser _browser;
    std::shared_ptr<RecordedNotices> _notices = std::make_shared<RecordedNotices>();
    std::unique_ptr<EmulatorSignInWithApple> _apple;
    GamePersistencySystem _persistency;
    GamePersistencySystem _writer;
    std::unique_ptr<OnlineServices> _online;
    int _successes = 0;
    int _failures = 0;
    std::optional<ResponseResult> _lastFailure;
};

}  // namespace bramblewick::e2e
