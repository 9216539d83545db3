#pragma once
// The application object: lives for the whole run, creates every service in a fixed order, owns
// the gameplay core, drives the services once per frame and saves when the application goes to
// the background or quits.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreTicks.h"
#include "core/GameCore.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/IGameSystems.h"
#include "persistence/SaveProblem.h"
#include "platform/engine/Component.h"
#include "base/GameTime.h"
#include "frame/FeaturesController.h"
#include "services/utils/Prefab.h"

namespace bramblewick {

struct RewardList;

// What the program hands the application before the first scene opens.
struct GameLaunchOptions {
    // Where the player's files go (the save files and the F10 screenshot). Empty: the working
    // folder.
    std::filesystem::path _saveFolder;
    DeploymentSettings _deploymentSettings;
    // The file those settings came from (empty: built-in defaults); its online members, such as
    // the cloud save size limit, are read from it as well.
    std::filesystem::path _deploymentFile;
};

class Game : public Component, public IGameSystems {
public:
    static constexpr const char* SCREENSHOT_FILE_NAME = "Bramblewick.jpg";
    static constexpr const char* LOCALIZATION_RESOURCE_PATH = "Data/Localization/LocalizationJsonDB";

    static void SetLaunchOptions(GameLaunchOptions options);
    static const GameLaunchOptions& GetLaunchOptions();
    // The longest tick the gameplay core is given, in milliseconds; a longer frame is cut into
    // ticks of that length (CoreTicks). 0, the default: one tick per frame, as in normal play. The
    // built-in player sets it while it runs, so that a fast run plays as a real one.
    static void SetLongestCoreTick(double milliseconds);
    static double GetLongestCoreTick();

    // Why the creation sequence stopped, for the start-up screen; empty while all went well.
    static const std::string& GetStartupError();
    static bool HasStartupError() { return !GetStartupError().empty(); }
    // Why the last save of the run failed, once the game has closed (the save as it closes is the
    // last); none when it reached the disk.
    static const std::optional<std::string>& GetLastSaveError();
    // The steps of the creation sequence in the order they ran (the last one is where an error
    // stopped it).
    const std::vector<std::string>& GetCreationSteps() const { return _creationSteps; }

    GameCore& GetCoreGameplay() override { return *_coreGameplay; }
    FeaturesController& GetFeaturesController() { return *_featuresController; }
    OfflineEarningsController& GetOfflineEarningsController() override {
        return _featuresController->GetOfflineEarningsController();
    }
    // A new core, initialised and wired exactly as at start-up.
    void ResetToFreshCore() override;

    // Saves at once, then asks the platform to quit.
    void ExitGame();
    void OnGameSystemStarted();
    void OnLoadingCompleted();
    void CheckFeatures();

    // Whether loading has finished and the board is shown: the only time the game clock and the
    // gameplay core advance.
    static bool IsPlayingGameScene();

    std::unique_ptr<GameCore> _coreGameplay;
    std::unique_ptr<FeaturesController> _featuresController;
    Prefab _terminalPrefab;
    Prefab _cheatPanelPrefab;
    Prefab _memoryDisplayerPrefab;
    // Set by the game-systems template when the sound catalogue could not be read: the creation
    // sequence stops with it where the sound manager is bound, and the start-up screen shows it.
    std::string _soundCatalogError;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The engine's frame time, as the game clock reads it.
    class EngineFrameTimeSource final : public IFrameTimeSource {
    public:
        float GetUnscaledDeltaTime() const override;
        float GetDeltaTime() const override;
        void SetTimeScale(float scale) override;
    };

    void RunCreationSequence();
    void Step(const char* name);
    void CreateCore();
    void RegisterComponentSingletons();
    void RegisterSingletons();
    // Chooses the cloud platform the online services are built on.
    static void ConnectOnlinePlatform();
    // Chooses the store purchases go through.
    static void ConnectStore();
    void ConnectServices();
    void LoadAll();
    void LimitFps();
    void ConnectOfflineEarnings();
    void Teardown();
    static void SaveNow();
    static void ReportSaveProblem(const SaveProblem& problem);
    // The save problems not shown yet, as alerts, once a scene can show popups.
    static void ShowSaveNotices();
    static void ShowOfflineEarnings(const RewardList& rewardList, int hours);
    static void ShowLanguageFallbackNotice();

    std::vector<std::string> _creationSteps;
    EngineFrameTimeSource _frameTimeSource;
    CoreTicks _coreTicks;
    bool _listeningForLoadComplete = false;
    bool _tornDown = false;
};

}  // namespace bramblewick
