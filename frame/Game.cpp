/*
 * Brings the application up, drives it frame by frame and takes it down. Awake runs named steps
 * that build the core and the services, join them through callbacks and then load the data; an
 * exception ends the sequence and its text is kept for the start-up screen. State needed without a
 * Game object, such as launch options, errors and waiting save notices, sits in function-local
 * statics. Update moves the clock and the core while the board is shown. Losing focus, pausing and
 * quitting lead to saves, and Teardown destroys services after the closing save. Services must
 * exist before ConnectServices, which must run before LoadAll.
 */
#include "frame/Game.h"
#include "base/MessageNames.h"

#include <functional>
#include <iostream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/RewardList.h"
#include "services/LoadingController.h"
#include "online/OnlineServices.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "base/DelayedCallbackController.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"
#include "frame/GameDatabases.h"
#include "online/iap/IAPController.h"
#include "online/iap/StoreFactory.h"
#include "services/ResourcesCache.h"
#include "frame/scenes/GameSceneManager.h"
#include "services/utils/Utils.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "data/settings/ISoundSettingsListener.h"

#include "services/sound/SoundManager.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/files/FolderSync.h"
#include "ui/screens/rewards/RewardListJson.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/rewards/UIOfflineEarnings.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"
#include "frame/UiSoundBridge.h"
#include "online/firebase/OnlinePlatformFactory.h"
#include "online/signin/OnlineNoticePopups.h"
#include "persistence/ISaveData.h"

namespace bramblewick {
namespace {

// Built on the first call, so the options can be stored before a Game exists. The platform and
// store providers read them from here when they run, not when they are set.
GameLaunchOptions& LaunchOptions() {
    static GameLaunchOptions options;
    return options;
}

// Awake resets the error, notice and popup statics but not this one, so a tick length set before
// the game is created stays in force.
double& LongestCoreTick() {
    static double milliseconds = 0.0;
    return milliseconds;
}

std::string& StartupError() {
    static std::string error;
    return error;
}

// Teardown copies the result here just before it destroys the persistency system, so it can still
// be read once the game has closed.
std::optional<std::string>& LastSaveError() {
    static std::optional<std::string> error;
    return error;
}

// Save problems wait here until a scene can show them: the start-up load runs before there is a
// canvas or a text in the player's language.
std::vector<SaveProblem>& PendingSaveNotices() {
    static std::vector<SaveProblem> notices;
    return notices;
}

// Gate for ShowSaveNotices: down from Awake until OnGameSystemStarted has bound a canvas, and down
// again in Teardown.
bool& PopupsReady() {
    static bool ready = false;
    return ready;
}

// The platform's language number for a two-letter code, as settings records store it.
int32_t SystemLanguageOfCode(const std::string& code) {
    struct Entry {
        const char* code;
        int32_t language;
    };
    static constexpr Entry TABLE[] = {
        {"ar", SystemLanguage::ARABIC},  {"zh", SystemLanguage::CHINESE},    {"en", SystemLanguage::ENGLISH},
        {"fr", SystemLanguage::FRENCH},  {"de", SystemLanguage::GERMAN},     {"it", SystemLanguage::ITALIAN},
        {"ja", SystemLanguage::JAPANESE}, {"ko", SystemLanguage::KOREAN},    {"pt", SystemLanguage::PORTUGUESE},
        {"ru", SystemLanguage::RUSSIAN}, {"es", SystemLanguage::SPANISH},
    };
    // The comparison is exact and case-sensitive: "de" gives GERMAN, while "DE" or "de-AT" matches
    // no entry and ends as ENGLISH.
    for (const Entry& entry : TABLE) {
        if (code == entry.code) return entry.language;
    }
    return SystemLanguage::ENGLISH;
}

// Looked up at each call instead of being kept, because callbacks that use it are wired before the
// system is created and may run after it is destroyed. Those callbacks test for null;
// ConnectServices and LoadAll do not, as they run after its creation.
GamePersistencySystem* Persistency() { return GamePersistencySystem::Get(); }

// Hands the scene manager's unload notices to a listener that knows nothing of scenes (the popup
// manager empties its lists then).
class SceneUnloadRelay final : public ISceneLoadedListener {
public:
    void OnSceneLoaded(const bramblewick::Scene& /*scene*/) override {
        // The listener is empty until the UI registers one, and calling an empty std::function
        // would throw.
        if (_listener) _listener();
    }
    std::function<void()> _listener;
};

// Static, so the address given to the scene manager stays valid and is the same one Teardown later
// unregisters.
SceneUnloadRelay& UiSceneRelay() {
    static SceneUnloadRelay relay;
    return relay;
}

// What the screens reach of the application, through the hooks the UI layer offers.
void ConnectUiServices() {
    UiServices& services = UiServices::Get();
    // The canvas is bound without persistence across scenes, so it is looked up at each call; a
    // kept pointer could belong to a scene that has gone.
    services.getGameCanvas = []() -> GameObject* {
        GameCanvas* canvas = ComponentSingleton<GameCanvas>::Get();
        return canvas != nullptr ? &canvas->GetGameObject() : nullptr;
    };
    services.startGame = [] {
        if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
            scenes->GoToState(GameSceneManager::Scene::Game);
        }
    };
    services.goToMainMenu = [] {
        if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
            scenes->GoToState(GameSceneManager::Scene::MainMenu);
        }
    };
    services.exitGame = [] {
        if (Game* game = ComponentSingleton<Game>::Get()) game->ExitGame();
    };
    // Without online services the player counts as not signed in.
    services.isAuthenticated = [] {
        OnlineServices* online = OnlineServices::Get();
        return online != nullptr && online->GetAuthenticatorManager().IsAuthenticated();
    };
    services.allowUpload = [] {
        if (OnlineServices* online = OnlineServices::Get()) {
            online->GetAuthenticatorManager().GetDataConnector().AllowUpload();
        }
    };
    // There is one listener slot, so a second registration replaces the first. Taking the relay
    // out before adding it keeps it from being registered twice and calling the listener twice for
    // one scene change.
    services.registerSceneListener = [](std::function<void()> listener) {
        SceneUnloadRelay& relay = UiSceneRelay();
        relay._listener = std::move(listener);
        if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
            scenes->UnregisterListener(&relay);
            scenes->RegisterListener(&relay);
        }
    };
    // The services keep a bare pointer to the bridge, so it has to outlive this function.
    static UiSoundBridge sound;
    services.sound = &sound;
}

}  // namespace

// ---- launch options and errors ----

void Game::SetLaunchOptions(GameLaunchOptions options) { LaunchOptions() = std::move(options); }
const GameLaunchOptions& Game::GetLaunchOptions() { return LaunchOptions(); }
void Game::SetLongestCoreTick(double milliseconds) { LongestCoreTick() = milliseconds; }
double Game::GetLongestCoreTick() { return LongestCoreTick(); }
const std::string& Game::GetStartupError() { return StartupError(); }
const std::optional<std::string>& Game::GetLastSaveError() { return LastSaveError(); }

// ---- frame time ----

float Game::EngineFrameTimeSource::GetUnscaledDeltaTime() const {
    // With no current engine the frame time reads as zero, so the game clock stands still instead
    // of failing.
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0f;
}

float Game::EngineFrameTimeSource::GetDeltaTime() const {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
}

void Game::EngineFrameTimeSource::SetTimeScale(float scale) {
    if (Engine* engine = Engine::TryCurrent()) engine->GetTime().SetTimeScale(scale);
}

// ---- creation ----

void Game::Awake() {
    // These statics outlive a Game object. A second creation in the same process must not begin
    // with the error or the notices of the first.
    StartupError().clear();
    LastSaveError().reset();
    PendingSaveNotices().clear();
    PopupsReady() = false;
    try {
        RunCreationSequence();
    } catch (const std::exception& e) {
        // Loading cannot finish now; the start-up screen shows this instead of waiting for ever.
        const std::string step = _creationSteps.empty() ? std::string("starting") : _creationSteps.back();
        // The last recorded step is the one that failed: if GameDatabases::Load throws "bad
        // table", the screen reads "DataBase.Load: bad table".
        StartupError() = step + ": " + e.what();
        std::cerr << "bramblewick: the game could not start (" << StartupError() << ")" << std::endl;
    }
}

// Must be called before the work it names, otherwise Awake would blame the step before it.
void Game::Step(const char* name) { _creationSteps.emplace_back(name); }

// Runs to its end or leaves by an exception. Nothing is rolled back on failure: what was already
// created stays until Teardown, so later code has to cope with a partly built set of services.
void Game::RunCreationSequence() {
    Step("debug tools");
    Utils::SpawnIfDebug(_terminalPrefab, GetGameObject());
    Utils::SpawnIfDebug(_memoryDisplayerPrefab, GetGameObject());
    Utils::SpawnIfDebug(_cheatPanelPrefab, GetGameObject());

    Step("LoadingController");
    LoadingController::CreateInstance();
    // Two steps are added up front and this sequence completes one, in its last line. An exception
    // on the way leaves that step open, so loading does not finish and the start-up screen has the
    // error to show instead.
    LoadingController::Get()->AddLoadingStep();
    LoadingController::Get()->AddLoadingStep();

    Step("GameSettingsSaveData.Init");
    // Comes before the persistency system is created and the first load runs, so the language is
    // known by the time settings data is made or read.
    GameSettingsSaveData::Init(SystemLanguageOfCode(GetEngine().GetSystemLanguage()));

    Step("Game");
    // The object has to outlive the scene that created it: it owns the core, and later steps hand
    // out its address and that of its frame time source.
    GetEngine().DontDestroyOnLoad(GetGameObject());
    ComponentSingleton<Game>::InitInstance(PersistentAcrossScenes::True);

    Step("GameCore");
    CreateCore();

    Step("FeaturesController");
    // Needed before RegisterSingletons and LoadAll, both of which reach the offline earnings
    // controller through this pointer without testing it.
    _featuresController = std::make_unique<FeaturesController>();

    Step("RegisterComponentSingletons");
    RegisterComponentSingletons();

    Step("RegisterSingletons");
    RegisterSingletons();

    LoadAll();

    Step("LimitFps");
    // Follows LoadAll because the limit is read from the loaded databases.
    LimitFps();

    Step("first loading step");
    LoadingController::Get()->NotifyLoadingStepCompleted();
}

void Game::CreateCore() {
    // The previous core leaves its weak slot in its destructor, so it goes first.
    _coreGameplay.reset();
    _coreGameplay = std::make_unique<GameCore>();
    // The core is created before the persistency system, so both callbacks find the system when
    // they are called and do nothing while there is none. The first saves at once, the second asks
    // for a scheduled save.
    _coreGameplay->SetSaveDelegate(Callback<>([] {
                                       if (GamePersistencySystem* p = Persistency()) p->Save();
                                   }),
                                   Callback<>([] {
                                       if (GamePersistencySystem* p = Persistency()) p->SaveScheduled();
                                   }));
}

void Game::RegisterComponentSingletons() {
    // Thrown before the sound manager is bound; Awake then reports it under
    // "RegisterComponentSingletons", the last step recorded.
    if (!_soundCatalogError.empty()) throw std::runtime_error(_soundCatalogError);
    ComponentSingleton<SoundManager>::InitInstance(PersistentAcrossScenes::True);
    ComponentSingleton<GameSceneManager>::InitInstance(PersistentAcrossScenes::True);
    // The provider has to be in place before the purchase controller is bound on the next line.
    ConnectStore();
    ComponentSingleton<IAPController>::InitInstance(PersistentAcrossScenes::True);
    // Before the popup manager exists: its constructor registers through these.
    ConnectUiServices();
}

void Game::RegisterSingletons() {
    Step("GameTime");
    Singleton<GameTime>::CreateInstance();
    // The clock keeps a bare pointer to a member of this object, which is why OnDestroy and
    // Teardown both set it back to null.
    Singleton<GameTime>::Get()->SetFrameTimeSource(&_frameTimeSource);
    Step("DelayedCallbackController");
    Singleton<DelayedCallbackController>::CreateInstance();
    Step("DataBase");
    GameDatabases::CreateInstance();
    Step("GamePersistencySystem");
    GamePersistencySystem::CreateInstance();
    Step("LocalizationDB");
    Singleton<LocalizationDB>::CreateInstance();
    Step("GameSettings");
    Singleton<GameSettings>::CreateInstance();
    Step("UIManager");
    Singleton<UIManager>::CreateInstance();
    Step("OnlineServices");
    ConnectOnlinePlatform();
    OnlineServices::CreateInstance();
    Step("ResourcesCache");
    ResourcesCache::CreateInstance();
    Step("connecting the services");
    // Last, because it dereferences the persistency system, the online services and the settings
    // without a null test.
    ConnectServices();
}

void Game::ConnectOnlinePlatform() {
    // Read when the online services are built: the cloud project of the deployment settings, or
    // offline play when none is configured (the default).
    OnlineServices::SetPlatformProvider([] {
        const GameLaunchOptions& options = LaunchOptions();
        const DeploymentSettings& deployment = options._deploymentSettings;
        OnlinePlatformOptions platformOptions;
        // The remembered player lives beside the saves, in the player's data folder.
        const std::filesystem::path folder =
            options._saveFolder.empty() ? ISaveData::GetDefaultSaveFolder() : options._saveFolder;
        platformOptions._sessionFile = folder / "session.json";
        // The online limits (the cloud save size) are members of the same file as the deployment.
        OnlineSettings settings = options._deploymentFile.empty()
                                      ? OnlineSettings::FromDeployment(deployment)
                                      : OnlineSettings::FromDeploymentFile(options._deploymentFile);
        OnlinePlatform platform = MakeOnlinePlatform(deployment, std::move(settings), std::move(platformOptions));
        platform._notices = std::make_shared<OnlineNoticePopups>();
        return platform;
    });
}

void Game::ConnectStore() {
    // The store the deployment settings name; none unless they name one, so nothing is sold.
    IAPController::SetStoreProvider([] {
        const GameLaunchOptions& options = LaunchOptions();
        const std::filesystem::path folder =
            options._saveFolder.empty() ? ISaveData::GetDefaultSaveFolder() : options._saveFolder;
        // The file sits below the save folder: with the folder "saves" it is
        // saves/store/test_store.json.
        return MakeStore(options._deploymentSettings, folder / "store" / "test_store.json");
    });
}

void Game::ConnectServices() {
    const GameLaunchOptions& options = LaunchOptions();
    GamePersistencySystem& persistency = *Persistency();
    // An empty option leaves the persistency system's own folder in place. This has to be settled
    // before LoadAll, whose initial load already reads from that folder.
    if (!options._saveFolder.empty()) persistency.SetSaveFolder(options._saveFolder);
    persistency.SetDeploymentSettings(options._deploymentSettings);
    // A bare pointer to this object, taken back in OnDestroy.
    persistency.SetGameSystems(this);
    // Set before the initial load, so that a problem met there is reported and queued too.
    persistency.SetProblemReporter(&Game::ReportSaveProblem);
    // Where a save is kept only by a copy made after it (the page's browser storage), a copy that
    // fails is told as a save that failed.
    SetFolderSyncProblemHandler([](const std::string& reason) {
        // The copy failure is turned into a SaveProblem so that it takes the same way to stderr
        // and to the alert. The path stays empty when the persistency system is gone.
        SaveProblem problem;
        problem._kind = SaveProblem::Kind::NotKept;
        if (GamePersistencySystem* p = Persistency()) problem._filePath = p->GetSaveDataFilePath();
        problem._detail = reason;
        ReportSaveProblem(problem);
    });
    // The e-mail of the signed-in player, the server's encoding and the upload after each save.
    OnlineServices::Get()->ConnectPersistence(persistency);

    GameSettings& settings = *Singleton<GameSettings>::Get();
    // Asked for anew each time because the settings live inside the current save data; a kept
    // pointer would dangle once that data is replaced. Null means that no data is loaded.
    settings.SetSaveDataProvider([]() -> GameSettingsSaveData* {
        GamePersistencySystem* p = Persistency();
        return p != nullptr && p->GetData() != nullptr ? &p->GetData()->_gameSettings : nullptr;
    });
    settings.SetSaveAction(&Game::SaveNow);
    // The cast yields null when no sound manager is bound, and the settings then get no sound
    // listener.
    settings.SetSoundListener(dynamic_cast<ISoundSettingsListener*>(ComponentSingleton<SoundManager>::Get()));
    ConnectOfflineEarnings();
}

void Game::ConnectOfflineEarnings() {
    OfflineEarningsController& offline = GetOfflineEarningsController();
    // Missing persistency, save data or UI data counts as an unfinished tutorial, so the answer is
    // false until a loaded save says otherwise.
    offline.SetTutorialFinishedQuery([] {
        GamePersistencySystem* p = Persistency();
        if (p == nullptr || p->GetData() == nullptr) return false;
        const auto& misc = p->GetData()->_gameSpecificData._miscUISaveData;
        return misc != nullptr && misc->_hasFinishedTutorial;
    });
    offline.SetShowScreens(&Game::ShowOfflineEarnings);
}

void Game::LoadAll() {
    // The order matters: the core is initialised from the databases, the saved progress is loaded
    // with an initialised core in place, and the settings are read from the save data through the
    // provider set in ConnectServices. The texts come last, once the settings are loaded.
    Step("DataBase.Load");
    GameDatabases::Load();
    GameDatabases::ApplyOfflineEarningsTiers(GetOfflineEarningsController());

    Step("GameCore.Init");
    GameDatabases::InitCore(*_coreGameplay);

    Step("GamePersistencySystem.InitialLoad");
    Persistency()->InitialLoad();

    Step("GameSettings.Load");
    Singleton<GameSettings>::Get()->Load();

    Step("LocalizationDB.Load");
    Singleton<LocalizationDB>::Get()->Load(LOCALIZATION_RESOURCE_PATH);
}

void Game::LimitFps() {
    GetEngine().GetTime().SetTargetFrameRate(GameDatabases::GetMaxFps());
}

void Game::ResetToFreshCore() {
    // Destroys the old core, so a reference taken earlier from GetCoreGameplay is invalid
    // afterwards. The save callbacks are wired again, but the new core stays uninitialised when
    // the databases are not valid.
    CreateCore();
    if (GameDatabases::IsValid()) GameDatabases::InitCore(*_coreGameplay);
}

// ---- lifecycle ----

void Game::Start() {
    if (OnlineServices* online = OnlineServices::Get()) online->Start();
    // The callback holds this object's address, so it must be removed before the object goes. The
    // flag below tells OnDestroy whether Start got this far.
    Messenger::AddListener(Messages::ON_LOAD_COMPLETE, Callback<>::Make<&Game::OnLoadingCompleted>(this));
    _listeningForLoadComplete = true;
}

void Game::OnDestroy() {
    if (_listeningForLoadComplete) {
        _listeningForLoadComplete = false;
        // Removal works with a freshly made callback for the same method and object, so both have
        // to match the ones given in Start.
        Messenger::RemoveListener(Messages::ON_LOAD_COMPLETE, Callback<>::Make<&Game::OnLoadingCompleted>(this));
    }
    if (GameTime* time = Singleton<GameTime>::Get()) time->SetFrameTimeSource(nullptr);
    // Saves must never reach a core that went with this object.
    if (GamePersistencySystem* p = Persistency(); p != nullptr && p->GetGameSystems() == this) {
        p->SetGameSystems(nullptr);
    }
    // Unbinds only itself: if another Game has been bound meanwhile, or Teardown has already
    // cleared the binding, it is left as it is. The test of GetGameSystems above follows the same
    // rule.
    if (ComponentSingleton<Game>::Get() == this) ComponentSingleton<Game>::UninitInstance();
}

bool Game::IsPlayingGameScene() {
    const LoadingController* loading = LoadingController::Get();
    const GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get();
    // Both tests are needed, since the board can be the current scene while loading still runs. A
    // missing controller counts as not playing, which makes the call usable during start-up and
    // teardown.
    return loading != nullptr && loading->IsLoaded() && scenes != nullptr &&
           scenes->GetCurrentScene() == GameSceneManager::Scene::Game;
}

void Game::Update() {
    // Online work and delayed callbacks run in menus and during loading too, outside the board
    // test further down.
    if (OnlineServices* online = OnlineServices::Get()) online->Update();
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) delayed->Update();
    // Any load of the texts may have fallen back (start-up, the options, an account switch); the
    // first frame after it has a screen to say so on.
    ShowLanguageFallbackNotice();
    if (IsPlayingGameScene() && _coreGameplay != nullptr) {
        GameTime& time = *Singleton<GameTime>::Get();
        const float gameDt = time.GetGameDt();
        // The clock receives the whole frame at once, before the core. When the frame is cut into
        // several ticks, the clock already stands at the frame's end during the first of them.
        time.AdvanceGameClock(static_cast<double>(gameDt));
        _coreTicks.Advance(static_cast<double>(gameDt), LongestCoreTick(),
                           [this](double tick) { _coreGameplay->Update(tick); });
        // Comes after the core, so the screens update on the state that this frame's ticks left
        // behind.
        if (UIManager* ui = Singleton<UIManager>::Get()) ui->Update();
    }
    if (GetEngine().GetInput().GetKeyUp(SDLK_F10)) {
        // With an empty save folder the path is just "Bramblewick.jpg", relative to the working
        // folder. Testing for the key's release gives one picture per press, in any scene.
        const std::filesystem::path file = LaunchOptions()._saveFolder / SCREENSHOT_FILE_NAME;
        GetEngine().CaptureScreenshot(file);
        std::cout << "bramblewick: screenshot saved to " << file.string() << std::endl;
    }
}

void Game::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        // Time away is not play.
        if (GamePersistencySystem* p = Persistency()) p->ResetPlayTimeReference();
        CheckFeatures();
    } else {
        // Before the save, which then keeps the moment the player left.
        if (_featuresController != nullptr) _featuresController->GetOfflineEarningsController().OnLeave();
        SaveNow();
    }
}

void Game::OnApplicationPause(bool paused) {
    if (_featuresController != nullptr) {
        OfflineEarningsController& offline = _featuresController->GetOfflineEarningsController();
        // Coming back ends the time away before the resume save, which then keeps its start for as
        // long as the earning is unpaid; the focus that follows pays it.
        if (paused) {
            offline.OnLeave();
        } else {
            offline.OnReturn();
        }
    }
    if (!paused) {
        // Done before the save below, so that the time spent paused is not counted as play in it.
        if (GamePersistencySystem* p = Persistency()) p->ResetPlayTimeReference();
    }
    // Saves on pausing and on resuming alike. The offline earnings controller has been told
    // beforehand in both cases, so the save holds its new state.
    SaveNow();
}

void Game::OnApplicationQuit() { Teardown(); }

void Game::Teardown() {
    if (_tornDown) return;
    // Set before the work starts, so a second call, even one made from within the first, returns
    // at once.
    _tornDown = true;
    if (GamePersistencySystem* p = Persistency()) {
        // The closing save needs the core and the services, so it precedes every destruction
        // below. Its error is copied out because the system that holds it is destroyed shortly
        // after.
        p->SaveBeforeClosing();
        LastSaveError() = p->GetLastSaveError();
    }
    // Removed after the closing save, so a copy that fails during that save is still reported.
    SetFolderSyncProblemHandler(nullptr);
    PopupsReady() = false;
    // Notices that found no scene are dropped here; their diagnostic lines have already gone to
    // stderr.
    PendingSaveNotices().clear();
    if (GameTime* time = Singleton<GameTime>::Get()) time->SetFrameTimeSource(nullptr);
    // From here the singletons go in the order RegisterSingletons created them, with the loading
    // controller last. Code that runs in between can find some of them gone, and a save callback
    // finds no persistency system and does nothing.
    Singleton<GameTime>::DestroyInstance();
    Singleton<DelayedCallbackController>::DestroyInstance();
    GameDatabases::DestroyInstance();
    GamePersistencySystem::DestroyInstance();
    Singleton<LocalizationDB>::DestroyInstance();
    Singleton<GameSettings>::DestroyInstance();
    Singleton<UIManager>::DestroyInstance();
    OnlineServices::DestroyInstance();
    ResourcesCache::DestroyInstance();
    LoadingController::DestroyInstance();

    // The scene manager is not destroyed here, while the popup manager that the relay calls into
    // already is. Without this a later scene change would call into a destroyed object.
    if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) scenes->UnregisterListener(&UiSceneRelay());
    UiServices::Reset();
    ComponentSingleton<IAPController>::UninitInstance();
    ComponentSingleton<SoundManager>::UninitInstance();
    ComponentSingleton<GameCanvas>::UninitInstance();
    // If OnDestroy runs after this, it finds these bindings empty and skips them.
    ComponentSingleton<Game>::UninitInstance();
}

// ---- operations ----

void Game::SaveNow() {
    if (GamePersistencySystem* p = Persistency()) p->Save();
}

void Game::ExitGame() {
    // The game is leaving: a failure here is not one a later save of this run puts right.
    if (GamePersistencySystem* p = Persistency()) p->SaveBeforeClosing();
    // The takedown itself follows when OnApplicationQuit arrives.
    GetEngine().Quit();
}

void Game::OnGameSystemStarted() {
    // Bound again for each scene that reports its start, since the canvas does not persist across
    // scenes.
    ComponentSingleton<GameCanvas>::InitInstance("Canvas", PersistentAcrossScenes::False);
    // The scene has its canvas and the texts are loaded.
    PopupsReady() = true;
    // The flag has to be up first, because ShowSaveNotices returns at once without it. Problems
    // queued by the start-up load get their first chance to appear here.
    ShowSaveNotices();
    // OnLoadingCompleted has two ways in: the load-complete message, and this call for a board
    // that starts when loading is already over.
    if (IsPlayingGameScene()) OnLoadingCompleted();
}

void Game::OnLoadingCompleted() {
    // Tested again because the message can also arrive while a menu is shown; the features then do
    // not start.
    if (IsPlayingGameScene() && _featuresController != nullptr) _featuresController->Start();
}

void Game::CheckFeatures() {
    if (_featuresController == nullptr) return;
    if (IsPlayingGameScene()) {
        _featuresController->RefreshStatus();
    } else {
        // Away from the board the time away still ends here; what it earned is paid when the
        // board opens.
        _featuresController->GetOfflineEarningsController().OnReturn();
    }
}

namespace {

// Opens a popup on top of everything; a screen whose template is not in the game yet is named on
// stderr instead, and nothing is left half-built.
bool DisplayOnTop(const std::string& path, std::shared_ptr<DataMap> dataMap) {
    // The result tells the caller whether the popup opened. ShowSaveNotices depends on it to keep
    // a notice that was not shown, so each way of failing has to return false.
    UIManager* ui = Singleton<UIManager>::Get();
    Engine* engine = Engine::TryCurrent();
    if (ui == nullptr || engine == nullptr) return false;
    if (!engine->GetTemplates().Has(path)) {
        std::cerr << "bramblewick: no template at resource path '" << path << "'" << std::endl;
        return false;
    }
    // An exception stops here because popups open from within the frame update and from save
    // reporting, where a screen that fails to build must not end the game.
    try {
        ui->DisplayOnTop(path, std::move(dataMap));
        return true;
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: cannot open '" << path << "': " << e.what() << std::endl;
        return false;
    }
}

}  // namespace

namespace {

// What the player reads about a save problem.
const char* SaveProblemKey(const SaveProblem& problem) {
    // Picks the text key; a failed write with no retry ahead, for example, gives
    // "SaveProblem_write_failed_closing". The switch has no default label, so a compiler that
    // checks enum switches can point out a kind added later. The last return covers a value
    // outside the list.
    switch (problem._kind) {
        case SaveProblem::Kind::WriteFailed:
            return problem._willRetry ? "SaveProblem_write_failed" : "SaveProblem_write_failed_closing";
        case SaveProblem::Kind::FileMovedAside:
            return problem._restoredFromBackup ? "SaveProblem_moved_aside_restored" : "SaveProblem_moved_aside";
        case SaveProblem::Kind::DeleteFailed:
            return "SaveProblem_delete_failed";
        case SaveProblem::Kind::FileUnreadable:
            return "SaveProblem_unreadable";
        case SaveProblem::Kind::NotKept:
            return "SaveProblem_not_kept";
    }
    return "SaveProblem_write_failed";
}

// The same for the diagnostic line, with the reason the system gave.
std::string SaveProblemDiagnostic(const SaveProblem& problem) {
    // Fixed English rather than localised text, since it can be needed before the texts are
    // loaded. A failed write to "a.sav" with the detail "disk full" and a retry ahead reads: "the
    // progress could not be saved to a.sav (disk full); the next save tries again".
    switch (problem._kind) {
        case SaveProblem::Kind::WriteFailed:
            return "the progress could not be saved to " + problem._filePath + " (" + problem._detail + "); " +
                   (problem._willRetry ? "the next save tries again"
                                       : "the game is closing, so nothing tries again");
        case SaveProblem::Kind::FileMovedAside:
            return "the save could not be read and was kept at " + problem._filePath + " (" + problem._detail +
                   "); " +
                   (problem._restoredFromBackup ? "the previous save was loaded instead"
                                                : "no earlier save could be used");
        case SaveProblem::Kind::DeleteFailed:
            return "the save file " + problem._filePath + " could not be removed (" + problem._detail + ")";
        case SaveProblem::Kind::FileUnreadable:
            return "the save " + problem._filePath + " could not be opened (" + problem._detail +
                   "); it was left as it is and nothing is saved over it";
        case SaveProblem::Kind::NotKept:
            return "the save " + problem._filePath + " was written but could not be kept (" + problem._detail +
                   "); the next save tries again";
    }
    return problem._detail;
}

}  // namespace

void Game::ReportSaveProblem(const SaveProblem& problem) {
    // Written before the popup is tried, so the problem is on record even when no scene can show
    // it.
    std::cerr << "bramblewick: " << SaveProblemDiagnostic(problem) << std::endl;
    // Goes through the queue even when popups are ready, which keeps the notices in the order the
    // problems occurred.
    PendingSaveNotices().push_back(problem);
    ShowSaveNotices();
}

void Game::ShowSaveNotices() {
    const LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    if (!PopupsReady() || localization == nullptr) return;
    std::vector<SaveProblem>& pending = PendingSaveNotices();
    // An entry is erased after its alert has opened. With three waiting and the second failing to
    // open, the first is gone and the other two stay, in order, for the next call.
    while (!pending.empty()) {
        auto dataMap = std::make_shared<DataMap>();
        // Set before the text is looked up, because the lookup is given this map and can use its
        // values.
        dataMap->Set("file", pending.front()._filePath);
        dataMap->Set("Description", localization->GetLocalization(SaveProblemKey(pending.front()), *dataMap));
        // Kept for the next scene when this one cannot show it.
        if (!DisplayOnTop(UIAlert::PREFAB_PATH, std::move(dataMap))) return;
        pending.erase(pending.begin());
    }
}

void Game::ShowLanguageFallbackNotice() {
    LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    if (localization == nullptr) return;
    // Taken rather than just read, as this runs once per frame and must not open the same alert
    // again and again. The result of DisplayOnTop is ignored below, so a notice that cannot be
    // shown is not tried again.
    const std::optional<LanguageFallback> fallback = localization->TakeLanguageFallbackNotice();
    if (!fallback) return;
    // The texts are English now, and so is the name of the language that failed.
    const std::string nameKey = "Language_" + fallback->_languageCode;
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("language", localization->HasLocalization(nameKey) ? localization->GetLocalization(nameKey)
                                                                      : fallback->_languageCode);
    dataMap->Set("Description", localization->GetLocalization("UIOptions_language_fallback", *dataMap));
    DisplayOnTop(UIAlert::PREFAB_PATH, std::move(dataMap));
}

void Game::ShowOfflineEarnings(const RewardList& rewardList, int hours) {
    auto screen = std::make_shared<DataMap>();
    screen->Set("rewardList", reward_list_json::ToJson(rewardList));
    // Opened before the alert, which therefore lies on top of the reward screen. A failure here
    // does not stop the alert from being tried.
    DisplayOnTop(UIOfflineEarnings::PREFAB_PATH, std::move(screen));

    auto alert = std::make_shared<DataMap>();
    // Has to be in the map before the description is looked up with it.
    alert->Set("value", static_cast<int32_t>(hours));
    if (const LocalizationDB* localization = Singleton<LocalizationDB>::Get()) {
        alert->Set("Description", localization->GetLocalization("UIOfflineEarnings_description", *alert));
    }
    if (Game* game = ComponentSingleton<Game>::Get()) {
        // Accepting the alert calls the controller owned by the bound Game, through a bare pointer
        // to it. With no Game bound the alert still opens, but without this callback.
        alert->SetCallback("OnAccept",
                           Callback<>::Make<&OfflineEarningsController::OnAcceptOfflineEarnings>(
                               &game->GetOfflineEarningsController()));
    }
    DisplayOnTop(UIAlert::PREFAB_PATH, std::move(alert));
}

}  // namespace bramblewick
