/*
 * Builds the game's systems in a fixed order, drives them each frame and takes them down again.
 * Awake runs the creation sequence: loading controller, core and component singletons first, then
 * the plain singletons and their connections, then the data, where databases fill the core before
 * the save is read into it. Each step is named before it runs, so that an exception becomes a
 * start-up error naming the step that failed. Start, Update and the focus, pause and quit events
 * work on the singletons through lookups that may give null, since creation can stop half-way and
 * Teardown destroys them. Save and language problems end up as popups here.
 */
#include "shell/frame/Game.h"

#include <functional>
#include <iostream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/RewardList.h"
#include "online/LoadingController.h"
#include "online/OnlineServices.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "shell/base/DelayedCallbackController.h"
#include "shell/base/Messenger.h"
#include "shell/frame/ComponentSingleton.h"
#include "shell/frame/GameCanvas.h"
#include "shell/frame/GameDatabases.h"
#include "shell/frame/IAPController.h"
#include "shell/frame/ResourcesCache.h"
#include "shell/frame/scenes/GameSceneManager.h"
#include "shell/frame/utils/Utils.h"
#include "shell/localization/LocalizationDB.h"
#include "shell/settings/GameSettings.h"
#include "shell/settings/ISoundSettingsListener.h"

#if BW_HAVE_SOUND
#include "shell/sound/SoundManager.h"
#endif
#if BW_HAVE_UI
#include "platform/engine/TemplateRegistry.h"
#include "ui/RewardListJson.h"
#include "ui/UIAlert.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIManager.h"
#include "ui/UiServices.h"
#endif
#include "shell/frame/UiSoundBridge.h"
#if BW_HAVE_CLOUD
#include "online/firebase/OnlinePlatformFactory.h"
#include "persistence/ISaveData.h"
#endif
#if BW_HAVE_SIGNIN
#include "online/signin/UIGoogleEmailPrompt.h"
#endif

namespace bramblewick {
namespace {

// A function-local static is built on first use, so the options can be set before a Game object
// exists. The online platform provider and the service connections read them during Awake, so
// later changes do not reach what those have already taken.
GameLaunchOptions& LaunchOptions() {
    static GameLaunchOptions options;
    return options;
}

// Kept outside the Game object so that the static getter can be asked without an instance. Empty
// means that no creation step has thrown.
std::string& StartupError() {
    static std::string error;
    return error;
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
    // The comparison is exact and case-sensitive: "de" finds German, while "pt-BR" matches no row
    // and takes the English default below.
    for (const Entry& entry : TABLE) {
        if (code == entry.code) return entry.language;
    }
    return SystemLanguage::ENGLISH;
}

// Null before the step that creates the save system and again after Teardown. Callers that can run
// outside that span test the result; the creation steps that follow its construction dereference
// it directly.
GamePersistencySystem* Persistency() { return GamePersistencySystem::Get(); }

// Hands the scene manager's unload notices to a listener that knows nothing of scenes (the popup
// manager empties its lists then).
class SceneUnloadRelay final : public ISceneLoadedListener {
public:
    void OnSceneLoaded(const bramblewick::Scene& /*scene*/) override {
        // The scene itself is ignored, and the notice is dropped while no listener has been set.
        if (_listener) _listener();
    }
    std::function<void()> _listener;
};

// One relay with a fixed address serves the whole process, because the scene manager is given its
// pointer and Teardown must pass the same one to unregister it.
SceneUnloadRelay& UiSceneRelay() {
    static SceneUnloadRelay relay;
    return relay;
}

#if BW_HAVE_UI
// What the screens reach of the application, through the hooks the UI layer offers.
void ConnectUiServices() {
    // The hooks look their targets up when called instead of capturing them. They can therefore be
    // installed before the targets exist, and they do nothing, or return null or false, once the
    // targets are gone.
    UiServices& services = UiServices::Get();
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
    services.isAuthenticated = [] {
        OnlineServices* online = OnlineServices::Get();
        // Without online services the player counts as signed out.
        return online != nullptr && online->GetAuthenticatorManager().IsAuthenticated();
    };
    services.allowUpload = [] {
        if (OnlineServices* online = OnlineServices::Get()) {
            online->GetAuthenticatorManager().GetDataConnector().AllowUpload();
        }
    };
    services.registerSceneListener = [](std::function<void()> listener) {
        SceneUnloadRelay& relay = UiSceneRelay();
        relay._listener = std::move(listener);
        if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
            // Unregistering first keeps the relay in the list once when this hook is called again;
            // a second call then merely replaces the listener.
            scenes->UnregisterListener(&relay);
            scenes->RegisterListener(&relay);
        }
    };
#if BW_HAVE_SOUND
    // Static because the services keep its address after this function returns.
    static UiSoundBridge sound;
    services.sound = &sound;
#endif
}
#endif

}  // namespace

// ---- launch options and errors ----

void Game::SetLaunchOptions(GameLaunchOptions options) { LaunchOptions() = std::move(options); }
const GameLaunchOptions& Game::GetLaunchOptions() { return LaunchOptions(); }
const std::string& Game::GetStartupError() { return StartupError(); }

// ---- frame time ----

float Game::EngineFrameTimeSource::GetUnscaledDeltaTime() const {
    // With no current engine the frame lasts zero time, so clocks fed from here stand still.
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0f;
}

float Game::EngineFrameTimeSource::GetDeltaTime() const {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
}

// A scale set while no engine is current is dropped, not remembered.
void Game::EngineFrameTimeSource::SetTimeScale(float scale) {
    if (Engine* engine = Engine::TryCurrent()) engine->GetTime().SetTimeScale(scale);
}

// ---- creation ----

void Game::Awake() {
    // Clears the message of an earlier attempt, so that a non-empty error belongs to this run.
    StartupError().clear();
    // An exception ends the sequence at the failing step and goes no further than this function.
    // The object stays alive with whatever had been created by then, which is why the lifecycle
    // methods test for null.
    try {
        RunCreationSequence();
    } catch (const std::exception& e) {
        // Loading cannot finish now; the start-up screen shows this instead of waiting for ever.
        const std::string step = _creationSteps.empty() ? std::string("starting") : _creationSteps.back();
        // The last recorded step is the one that threw: a failure while reading the databases
        // gives "DataBase.Load: " followed by the exception's text.
        StartupError() = step + ": " + e.what();
        std::cerr << "bramblewick: the game could not start (" << StartupError() << ")" << std::endl;
    }
}

// Call it before the work it names; called afterwards, Awake would blame the previous step.
void Game::Step(const char* name) { _creationSteps.emplace_back(name); }

// The order matters: each block uses what earlier ones created. Put a new step after the systems
// it reads from and before those that read from it.
void Game::RunCreationSequence() {
    Step("debug tools");
    Utils::SpawnIfDebug(_terminalPrefab, GetGameObject());
    Utils::SpawnIfDebug(_memoryDisplayerPrefab, GetGameObject());
    Utils::SpawnIfDebug(_cheatPanelPrefab, GetGameObject());

    Step("LoadingController");
    LoadingController::CreateInstance();
    // Two steps are opened, and this sequence completes one of them at its end. The other keeps
    // loading open until it is reported too, even when everything here has succeeded.
    LoadingController::Get()->AddLoadingStep();
    LoadingController::Get()->AddLoadingStep();

    Step("GameSettingsSaveData.Init");
    // The platform's language becomes the settings default before the save system and GameSettings
    // are created further down.
    GameSettingsSaveData::Init(SystemLanguageOfCode(GetEngine().GetSystemLanguage()));

    Step("Game");
    // The object has to survive scene changes, since it owns the core and the frame time source
    // that GameTime points to.
    GetEngine().DontDestroyOnLoad(GetGameObject());
    ComponentSingleton<Game>::InitInstance(PersistentAcrossScenes::True);

    Step("GameCore");
    // This only constructs the core and its save delegates; LoadAll fills it once the databases
    // have been read.
    CreateCore();

    Step("FeaturesController");
    _featuresController = std::make_unique<FeaturesController>();

    Step("RegisterComponentSingletons");
    RegisterComponentSingletons();

    Step("RegisterSingletons");
    RegisterSingletons();

    // Comes after the registrations because loading goes through the database, save, settings and
    // text singletons and the connections made between them.
    LoadAll();

    Step("LimitFps");
    // The frame limit is a database value, so it cannot be applied before LoadAll.
    LimitFps();

    Step("first loading step");
    // Reached only when no step threw, so a failed start leaves this loading step open.
    LoadingController::Get()->NotifyLoadingStepCompleted();
}

void Game::CreateCore() {
    // The previous core leaves its weak slot in its destructor, so it goes first.
    _coreGameplay.reset();
    // Assigning without the reset above would construct the new core while the old one was still
    // alive, and the old destructor would then run after the new core had taken its place.
    _coreGameplay = std::make_unique<GameCore>();
    // The delegates find the save system at the time of the call. The core is created before that
    // system, and a save requested in the meantime does nothing.
    _coreGameplay->SetSaveDelegate(Callback<>([] {
                                       if (GamePersistencySystem* p = Persistency()) p->Save();
                                   }),
                                   Callback<>([] {
                                       if (GamePersistencySystem* p = Persistency()) p->SaveScheduled();
                                   }));
}

void Game::RegisterComponentSingletons() {
#if BW_HAVE_SOUND
    // The catalogue error was stored earlier and is thrown here, inside the sequence, so that
    // Awake reports it like other failures of this step.
    if (!_soundCatalogError.empty()) throw std::runtime_error(_soundCatalogError);
    ComponentSingleton<SoundManager>::InitInstance(PersistentAcrossScenes::True);
#endif
    ComponentSingleton<GameSceneManager>::InitInstance(PersistentAcrossScenes::True);
    ComponentSingleton<IAPController>::InitInstance(PersistentAcrossScenes::True);
#if BW_HAVE_UI
    // Before the popup manager exists: its constructor registers through these.
    ConnectUiServices();
#endif
}

void Game::RegisterSingletons() {
    Step("GameTime");
    Singleton<GameTime>::CreateInstance();
    // GameTime gets a plain pointer to a member of this object. Teardown and OnDestroy take it
    // back before the member goes away.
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
#if BW_HAVE_UI
    Singleton<UIManager>::CreateInstance();
#endif
    Step("OnlineServices");
    // The provider must be in place before the next line, which builds the services that read it.
    ConnectOnlinePlatform();
    OnlineServices::CreateInstance();
    Step("ResourcesCache");
    ResourcesCache::CreateInstance();
    Step("connecting the services");
    // Last, because it dereferences the save system, the online services and the settings without
    // a null test.
    ConnectServices();
}

void Game::ConnectOnlinePlatform() {
#if BW_HAVE_CLOUD
    // Read when the online services are built: the cloud project of the deployment settings, or
    // offline play when none is configured (the default).
    OnlineServices::SetPlatformProvider([] {
        // Read when the provider runs, not when it is set, so the launch options must be complete
        // before the online services are created.
        const GameLaunchOptions& options = LaunchOptions();
        const DeploymentSettings& deployment = options._deploymentSettings;
        OnlinePlatformOptions platformOptions;
        // The remembered player lives beside the saves, in the player's data folder.
        const std::filesystem::path folder =
            options._saveFolder.empty() ? ISaveData::GetDefaultSaveFolder() : options._saveFolder;
        platformOptions._sessionFile = folder / "session.json";
#if BW_HAVE_SIGNIN
        // Used only against the emulators, where Google's account is a typed address.
        platformOptions._googleEmailPrompt = [](EmulatorGoogleSignIn::Answer answer) {
            UIGoogleEmailPrompt::Ask(std::move(answer));
        };
#endif
        // The online limits (the cloud save size) are members of the same file as the deployment.
        OnlineSettings settings = options._deploymentFile.empty()
                                      ? OnlineSettings::FromDeployment(deployment)
                                      : OnlineSettings::FromDeploymentFile(options._deploymentFile);
        return MakeOnlinePlatform(deployment, std::move(settings), std::move(platformOptions));
    });
#endif
}

void Game::ConnectServices() {
    const GameLaunchOptions& options = LaunchOptions();
    GamePersistencySystem& persistency = *Persistency();
    // An empty folder leaves the save system with the one it already has. This must happen before
    // InitialLoad reads the save.
    if (!options._saveFolder.empty()) persistency.SetSaveFolder(options._saveFolder);
    persistency.SetDeploymentSettings(options._deploymentSettings);
    // The save system reaches the core through this object and keeps the pointer, which OnDestroy
    // clears again.
    persistency.SetGameSystems(this);
    // Set before InitialLoad, so that an unreadable save found at start-up is reported as well.
    persistency.SetProblemReporter(&Game::ReportSaveProblem);
    // The e-mail of the signed-in player, the server's encoding and the upload after each save.
    OnlineServices::Get()->ConnectPersistence(persistency);

    GameSettings& settings = *Singleton<GameSettings>::Get();
    // The record is looked up on each request instead of being stored, so the settings follow the
    // save data when it is replaced. Until data has been loaded the answer is null.
    settings.SetSaveDataProvider([]() -> GameSettingsSaveData* {
        GamePersistencySystem* p = Persistency();
        return p != nullptr && p->GetData() != nullptr ? &p->GetData()->_gameSettings : nullptr;
    });
    settings.SetSaveAction(&Game::SaveNow);
#if BW_HAVE_SOUND
    // The cast gives null when there is no sound manager or when it does not implement the
    // listener interface.
    settings.SetSoundListener(dynamic_cast<ISoundSettingsListener*>(ComponentSingleton<SoundManager>::Get()));
#endif
    ConnectOfflineEarnings();
}

void Game::ConnectOfflineEarnings() {
    OfflineEarningsController& offline = GetOfflineEarningsController();
    // Like the stamp query below, this asks the save system anew each time. With no save loaded,
    // or no such record in it, the tutorial counts as unfinished.
    offline.SetTutorialFinishedQuery([] {
        GamePersistencySystem* p = Persistency();
        if (p == nullptr || p->GetData() == nullptr) return false;
        const auto& misc = p->GetData()->_gameSpecificData._miscUISaveData;
        return misc != nullptr && misc->_hasFinishedTutorial;
    });
    offline.SetSavedStampQuery([]() -> uint64_t {
        GamePersistencySystem* p = Persistency();
        // A stamp of 0 stands for no saved data.
        if (p == nullptr || p->GetData() == nullptr) return 0;
        return p->GetData()->_gameSpecificData._offlineEarningsSaveData._lastSaveDataTimeStamp;
    });
    offline.SetShowScreens(&Game::ShowOfflineEarnings);
}

void Game::LoadAll() {
    Step("DataBase.Load");
    GameDatabases::Load();
    // The tiers come from the databases loaded on the line above.
    GameDatabases::ApplyOfflineEarningsTiers(GetOfflineEarningsController());

    Step("GameCore.Init");
    // The core needs its static data before InitialLoad puts the player's progress into it.
    GameDatabases::InitCore(*_coreGameplay);

    Step("GamePersistencySystem.InitialLoad");
    Persistency()->InitialLoad();

    Step("GameSettings.Load");
    // Follows InitialLoad because the settings take their record from the loaded save through the
    // provider set in ConnectServices.
    Singleton<GameSettings>::Get()->Load();

    Step("LocalizationDB.Load");
    Singleton<LocalizationDB>::Get()->Load(LOCALIZATION_RESOURCE_PATH);
}

void Game::LimitFps() {
    GetEngine().GetTime().SetTargetFrameRate(GameDatabases::GetMaxFps());
}

void Game::ResetToFreshCore() {
    // The old core is destroyed here, so references into it held from before the call are no
    // longer valid. Without databases the new core stays uninitialised.
    CreateCore();
    if (GameDatabases::IsValid()) GameDatabases::InitCore(*_coreGameplay);
}

// ---- lifecycle ----

void Game::Start() {
    // Null when the creation sequence failed before reaching the online services.
    if (OnlineServices* online = OnlineServices::Get()) online->Start();
    Messenger::AddListener(LoadingController::ON_LOAD_COMPLETE, Callback<>::Make<&Game::OnLoadingCompleted>(this));
    // Lets OnDestroy remove the listener only if Start added it; an object can be destroyed
    // without having been started.
    _listeningForLoadComplete = true;
}

void Game::OnDestroy() {
    if (_listeningForLoadComplete) {
        _listeningForLoadComplete = false;
        Messenger::RemoveListener(LoadingController::ON_LOAD_COMPLETE, Callback<>::Make<&Game::OnLoadingCompleted>(this));
    }
    // The source is a member of this object, so GameTime must let go of it first. After Teardown
    // there is no GameTime left and the line is skipped.
    if (GameTime* time = Singleton<GameTime>::Get()) time->SetFrameTimeSource(nullptr);
    // Saves must never reach a core that went with this object.
    if (GamePersistencySystem* p = Persistency(); p != nullptr && p->GetGameSystems() == this) {
        p->SetGameSystems(nullptr);
    }
    // The comparison protects another Game that may hold the slot by now.
    if (ComponentSingleton<Game>::Get() == this) ComponentSingleton<Game>::UninitInstance();
}

bool Game::IsPlayingGameScene() {
    // Both conditions are needed: the scene can be current while loading is still running, and
    // loading stays complete in the menu. Update and the feature calls all pass through this gate.
    const LoadingController* loading = LoadingController::Get();
    const GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get();
    return loading != nullptr && loading->IsLoaded() && scenes != nullptr &&
           scenes->GetCurrentScene() == GameSceneManager::Scene::Game;
}

void Game::Update() {
    // The online services and the delayed calls run in every scene and during loading, outside the
    // gate further down.
    if (OnlineServices* online = OnlineServices::Get()) online->Update();
    // Runs before the game clock is advanced, so calls on game time are judged by the clock as the
    // previous frame left it.
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) delayed->Update();
    // Any load of the texts may have fallen back (start-up, the options, an account switch); the
    // first frame after it has a screen to say so on.
    ShowLanguageFallbackNotice();
    if (IsPlayingGameScene() && _coreGameplay != nullptr) {
        GameTime& time = *Singleton<GameTime>::Get();
        const float gameDt = time.GetGameDt();
        // The clock moves first, so the core's update sees the time at the end of this step. A
        // speed of 2 doubles the delta that both receive.
        time.AdvanceGameClock(static_cast<double>(gameDt));
        _coreGameplay->Update(static_cast<double>(gameDt));
#if BW_HAVE_UI
        // After the core, so that the screens work on this frame's state.
        if (UIManager* ui = Singleton<UIManager>::Get()) ui->Update();
#endif
    }
    // Reacts to the release of the key, which gives one picture per press however long it is held.
    if (GetEngine().GetInput().GetKeyUp(SDLK_F10)) {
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
        // The system may end the application while it is in the background, so progress is written
        // on the way out.
        SaveNow();
    }
}

void Game::OnApplicationPause(bool paused) {
    // On resuming, the play time reference is reset before the save below; in the other order the
    // time away would be counted into the saved play time.
    if (!paused) {
        if (GamePersistencySystem* p = Persistency()) p->ResetPlayTimeReference();
    }
    SaveNow();
}

void Game::OnApplicationQuit() { Teardown(); }

void Game::Teardown() {
    // A second call would otherwise save and destroy again.
    if (_tornDown) return;
    _tornDown = true;
    // Comes first, while the save system and the core it reads are both still there.
    SaveNow();
    // Detaches this object's member before GameTime is destroyed.
    if (GameTime* time = Singleton<GameTime>::Get()) time->SetFrameTimeSource(nullptr);
    Singleton<GameTime>::DestroyInstance();
    Singleton<DelayedCallbackController>::DestroyInstance();
    GameDatabases::DestroyInstance();
    // From here on Persistency() gives null, so later calls to SaveNow, such as those from focus
    // or pause events, do nothing.
    GamePersistencySystem::DestroyInstance();
    Singleton<LocalizationDB>::DestroyInstance();
    Singleton<GameSettings>::DestroyInstance();
#if BW_HAVE_UI
    Singleton<UIManager>::DestroyInstance();
#endif
    OnlineServices::DestroyInstance();
    ResourcesCache::DestroyInstance();
    LoadingController::DestroyInstance();

    // The scene manager is not taken down here, so it must be told to drop the relay explicitly.
    if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) scenes->UnregisterListener(&UiSceneRelay());
#if BW_HAVE_UI
    // Follows the popup manager's destruction, so the hooks are still available while that runs.
    UiServices::Reset();
#endif
    ComponentSingleton<IAPController>::UninitInstance();
#if BW_HAVE_SOUND
    ComponentSingleton<SoundManager>::UninitInstance();
#endif
    ComponentSingleton<GameCanvas>::UninitInstance();
    ComponentSingleton<Game>::UninitInstance();
}

// ---- operations ----

void Game::SaveNow() {
    if (GamePersistencySystem* p = Persistency()) p->Save();
}

void Game::ExitGame() {
    // Saves at once instead of relying on the quit event, which saves again through Teardown if it
    // arrives.
    SaveNow();
    GetEngine().Quit();
}

void Game::OnGameSystemStarted() {
    // The canvas belongs to its scene and does not persist, so it is bound anew whenever a scene's
    // game system starts.
    ComponentSingleton<GameCanvas>::InitInstance("Canvas", PersistentAcrossScenes::False);
    // If loading finished before this scene started, the load-complete message has already gone
    // by, so the features are started from here.
    if (IsPlayingGameScene()) OnLoadingCompleted();
}

void Game::OnLoadingCompleted() {
    // Reached both by the load-complete message and by OnGameSystemStarted. The gate drops the
    // message when loading ends in another scene, such as the main menu.
    if (IsPlayingGameScene() && _featuresController != nullptr) _featuresController->Start();
}

void Game::CheckFeatures() {
    if (IsPlayingGameScene() && _featuresController != nullptr) _featuresController->RefreshStatus();
}

namespace {

#if BW_HAVE_UI
// Opens a popup on top of everything; a screen whose template is not in the game yet is named on
// stderr instead, and nothing is left half-built.
bool DisplayOnTop(const std::string& path, std::shared_ptr<DataMap> dataMap) {
    UIManager* ui = Singleton<UIManager>::Get();
    Engine* engine = Engine::TryCurrent();
    if (ui == nullptr || engine == nullptr) return false;
    // Checked before the popup manager is asked, so a missing template costs one line on stderr
    // and no popup is begun.
    if (!engine->GetTemplates().Has(path)) {
        std::cerr << "bramblewick: no template at resource path '" << path << "'" << std::endl;
        return false;
    }
    // Popups are opened from the frame update and from save reports; a failing screen must not
    // throw into either.
    try {
        ui->DisplayOnTop(path, std::move(dataMap));
        return true;
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: cannot open '" << path << "': " << e.what() << std::endl;
        return false;
    }
}
#endif

}  // namespace

void Game::ReportSaveProblem(const SaveProblem& problem) {
    // The texts are fixed English because a problem can be reported during InitialLoad, before the
    // localization has been loaded.
    std::string text;
    switch (problem._kind) {
        case SaveProblem::Kind::WriteFailed:
            text = "Your progress could not be saved to " + problem._filePath + "; the game will try again.";
            break;
        case SaveProblem::Kind::FileMovedAside:
            text = problem._restoredFromBackup
                       ? "Your save could not be read and was kept at " + problem._filePath +
                             "; the previous save was loaded instead."
                       : "Your save could not be read and was kept at " + problem._filePath +
                             "; a new game was started.";
            break;
        case SaveProblem::Kind::DeleteFailed:
            text = "The save file " + problem._filePath + " could not be removed.";
            break;
    }
    // Written whether or not the popup can be shown, so the message survives when there is no
    // screen yet.
    std::cerr << "bramblewick: " << text << std::endl;
#if BW_HAVE_UI
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", text);
    DisplayOnTop(UIAlert::PREFAB_PATH, std::move(dataMap));
#endif
}

void Game::ShowLanguageFallbackNotice() {
    LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    if (localization == nullptr) return;
    const std::optional<LanguageFallback> fallback = localization->TakeLanguageFallbackNotice();
    // Update calls this each frame, and without a pending notice it ends here.
    if (!fallback) return;
#if BW_HAVE_UI
    // The texts are English now, and so is the name of the language that failed.
    const std::string nameKey = "Language_" + fallback->_languageCode;
    auto dataMap = std::make_shared<DataMap>();
    // For the code "fr" the key is "Language_fr"; if the texts lack that key, the notice shows the
    // bare code "fr".
    dataMap->Set("language", localization->HasLocalization(nameKey) ? localization->GetLocalization(nameKey)
                                                                      : fallback->_languageCode);
    // The map is passed as the text's parameters, so "language" has to be set before this line.
    dataMap->Set("Description", localization->GetLocalization("UIOptions_language_fallback", *dataMap));
    DisplayOnTop(UIAlert::PREFAB_PATH, std::move(dataMap));
#endif
}

void Game::ShowOfflineEarnings(const RewardList& rewardList, int hours) {
#if BW_HAVE_UI
    auto screen = std::make_shared<DataMap>();
    screen->Set("rewardList", reward_list_json::ToJson(rewardList));
    DisplayOnTop(UIOfflineEarnings::PREFAB_PATH, std::move(screen));

    auto alert = std::make_shared<DataMap>();
    alert->Set("value", static_cast<int32_t>(hours));
    if (const LocalizationDB* localization = Singleton<LocalizationDB>::Get()) {
        // "value" is set first because the text takes its parameters from the same map.
        alert->Set("Description", localization->GetLocalization("UIOfflineEarnings_description", *alert));
    }
    // The callback holds a pointer to the controller reached through the game, so it is attached
    // only while a Game is registered. Without one the alert still opens, but accepting it
    // triggers no callback from here.
    if (Game* game = ComponentSingleton<Game>::Get()) {
        alert->SetCallback("OnAccept",
                           Callback<>::Make<&OfflineEarningsController::OnAcceptOfflineEarnings>(
                               &game->GetOfflineEarningsController()));
    }
    // Opened second so that it lies above the earnings screen.
    DisplayOnTop(UIAlert::PREFAB_PATH, std::move(alert));
#else
    std::cerr << "bramblewick: offline earnings for " << hours << " h away: " << rewards << std::endl;
#endif
}

}  // namespace bramblewick
