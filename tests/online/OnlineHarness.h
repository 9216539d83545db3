/*
 * Builds a whole online environment for one test and drives it by hand. The constructor sets up
 * clock, singletons, listeners and fakes; the test then scripts the cloud and calls Create, which
 * has to come before any frame or flow. After that StartFlow launches a flow and RunFlow pumps
 * frames until it settles. Two persistency systems share the folder: _persistency is the one in
 * use by the services, while _writer prepares and inspects files without disturbing it.
 */
#pragma once
// The online services on the scripted cloud, with a persistency system writing into a temporary
// folder and the two singletons the flows report to. Saves are told apart by their hard currency
// (the "marker") and their play time.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/TestScope.h"
#include "tests/online/FakeCloud.h"
#include "base/MessageNames.h"
#include "services/LoadingController.h"
#include "online/OnlineServices.h"
#include "persistence/GamePersistencySystem.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"

namespace bramblewick::test {

constexpr double START_MS = 1700000000000.0;
constexpr const char* GUEST_FILE = "default_user.json";

// Owns its folder for its lifetime. Copying is forbidden because the first copy destroyed would
// delete the folder of the other.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the trailing X characters in place, so the string must be writable and
        // is read back afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-online-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline AllGameSaveData SaveWith(int32_t marker, uint64_t playTime) {
    AllGameSaveData data;
    data._gameSpecificData._hardCurrency._currentAmount = marker;
    data._gameUserData._gamePlayTime = playTime;
    return data;
}

// A file that cannot be opened gives an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OnlineHarness {
public:
    OnlineHarness() {
        // The clock lambda shares ownership of the value, so it stays valid however long the
        // override is kept.
        _nowMs = std::make_shared<double>(START_MS);
        auto now = _nowMs;
        GameTime::SetWallClockOverride([now] { return *now; });
        Singleton<DelayedCallbackController>::CreateInstance();
        Singleton<LoadingController>::CreateInstance();
        LoadingController& loading = *Singleton<LoadingController>::Get();
        // Two steps are opened and one is completed here, so loading stays unfinished until the
        // start-up flow completes the other.
        loading.AddLoadingStep();
        loading.AddLoadingStep();
        loading.NotifyLoadingStepCompleted();  // the application's own step
        // Registered before Create so that no message of the start-up is missed.
        Messenger::AddListener(Messages::ON_LOAD_COMPLETE, Callback<>([this] { ++_loadCompleteMessages; }));
        Messenger::AddListener(Messages::LOADING_HIDE, Callback<>([this] { ++_loadingHideMessages; }));
        _persistency.SetSaveFolder(_folder.Path());
        _writer.SetSaveFolder(_folder.Path());
        _platform._firebase = _cloud;
        _platform._googleSignIn = _google;
        _platform._reachability = _net;
        _platform._notices = _notices;
    }
    ~OnlineHarness() {
        // The services go first, while the clock override and the test scope they ran with are
        // still in place.
        _online.reset();
        testing_support::TestScope::End();
        GameTime::SetWallClockOverride(nullptr);
    }
    OnlineHarness(const OnlineHarness&) = delete;
    OnlineHarness& operator=(const OnlineHarness&) = delete;

    // As the application does: the online services, then the local save of the guest.
    void Create() {
        _online = std::make_unique<OnlineServices>(_platform);
        // Connected before InitialLoad, so the services are already attached when the guest save
        // is loaded.
        _online->ConnectPersistence(_persistency);
        _persistency.InitialLoad();
    }
    void CreateWithoutCloud() {
        // Must be cleared before Create, which passes _platform to the services.
        _platform._firebase = nullptr;
        _platform._googleSignIn = nullptr;
        Create();
    }

    void Frame() {
        // Apple comes last, so what its answer sets off is first seen by the services in the next
        // frame. Needs Create to have run.
        _online->Update();
        Singleton<DelayedCallbackController>::Get()->Update();
        _apple.Update();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until the running flow has reported; a flow that never reports fails the test.
    bool RunFlow(int maxFrames = 60) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            // The queue is checked too because a download can outlast the flow. A held queue with
            // waiting answers therefore ends in false after maxFrames.
            if (!Manager().IsSyncing() && _cloud->_queue.Pending() == 0) {
                Frame();  // parked cloud results of the last frame
                return true;
            }
        }
        return false;
    }
    // Only moves the clock; timers react in the next Frame.
    void AdvanceSeconds(double seconds) { *_nowMs += seconds * 1000.0; }

    // Starts a flow the way the sign-in screen does and records its one report.
    void StartFlow(std::shared_ptr<IAuthenticatorState> firstStep) {
        // Cleared first so that the counts describe this flow alone.
        _successes = 0;
        _failures = 0;
        _lastFailure.reset();
        // Set before Start so that a flow which reports at once is recorded as well.
        Manager().SetCallbacks(Callback<>([this] { ++_successes; }), AuthenticatorManager::OnFailed([this](const ResponseResult& r) {
                                   ++_failures;
                                   _lastFailure = r;
                               }));
        Manager().AddState(std::move(firstStep));
        Manager().Start();
    }

    void WriteLocalSave(const std::string& fileName, const AllGameSaveData& data) {
        // _writer is reused for different files, so name and data are set on every call.
        _writer.SetFileName(fileName);
        _writer.SetData(data);
        _writer.Save();
    }
    // The marker of a player's local file, or -1 when there is none.
    int32_t LocalMarker(const std::string& fileName) {
        _writer.SetFileName(fileName);
        // Tests use markers of zero or more, which keeps -1 free to mean "no file".
        if (!_writer.Load()) return -1;
        return _writer.GetData()->_gameSpecificData._hardCurrency._currentAmount;
    }
    std::string PackageOf(const AllGameSaveData& data) const { return _writer.SerializeToJson(data); }
    void PutCloudSave(const std::string& email, const AllGameSaveData& data) {
        _cloud->_storage._objects["UserData/" + email + ".json"] = PackageOf(data);
    }
    int32_t CloudMarker(const std::string& email) const {
        const auto it = _cloud->_storage._objects.find("UserData/" + email + ".json");
        if (it == _cloud->_storage._objects.end()) return -1;
        return _writer.GetDataFromBuffer(it->second)._gameSpecificData._hardCurrency._currentAmount;
    }
    int32_t CurrentMarker() const {
        // -1 while the system holds no data.
        const AllGameSaveData* data = _persistency.GetData();
        return data != nullptr ? data->_gameSpecificData._hardCurrency._currentAmount : -1;
    }

    AuthenticatorManager& Manager() { return _online->GetAuthenticatorManager(); }
    DataStorageStateMachine& Sync() { return _online->GetDataStorageStateMachine(); }
    // Usable without a cloud too; the fake then just receives no requests.
    FakeStorage& Storage() { return _cloud->_storage; }
    FakeAuth& Auth() { return _cloud->_auth; }
    LoadingController& Loading() { return *Singleton<LoadingController>::Get(); }

    // Declared first and so destroyed last, after the persistency systems that write into it.
    TempFolder _folder;
    std::shared_ptr<double> _nowMs;
    std::shared_ptr<FakeFirebasePlatform> _cloud = std::make_shared<FakeFirebasePlatform>();
    std::shared_ptr<FakeGoogleSignIn> _google = std::make_shared<FakeGoogleSignIn>();
    std::shared_ptr<FakeReachability> _net = std::make_shared<FakeReachability>();
    std::shared_ptr<FakeNotices> _notices = std::make_shared<FakeNotices>();
    FakeAppleComponent _apple;
    OnlinePlatform _platform;
    GamePersistencySystem _persistency;
    GamePersistencySystem _writer;
    std::unique_ptr<OnlineServices> _online;

    int _loadCompleteMessages = 0;
    int _loadingHideMessages = 0;
    int _successes = 0;
    int _failures = 0;
    // Empty unless the last flow failed, so check _failures before reading it.
    std::optional<ResponseResult> _lastFailure;
};

}  // namespace bramblewick::test
