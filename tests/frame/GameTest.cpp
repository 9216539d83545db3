/*
 * Runs the whole Game object in a headless engine and checks its start, its ticking, its saves,
 * its shutdown and what it shows when it cannot start. Most tests first call OpenStartupAndLoad,
 * which opens the start-up scene and steps frames until loading has finished; scene changes and
 * application events come after that. Saves are counted through CountSaves, hooked in once the
 * start-up is over so that its own saves are left out. The services are singletons and some
 * settings are static, such as the assets root, the launch options and the wall clock.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/frame/FrameFixture.h"
#include "base/MessageNames.h"
#include "core/GameCore.h"
#include "online/OnlineServices.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "data/databases/GameDatabaseLoader.h"
#include "services/GameCanvas.h"
#include "online/iap/IAPController.h"
#include "services/ResourcesCache.h"
#include "frame/scenes/SceneStartUp.h"
#include "platform/engine/Text.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"

namespace bramblewick::test {
namespace {

using Scene = GameSceneManager::Scene;

class GameTest : public FrameTest {};

// Loading the scene outside a frame takes effect at once, so the state seen here is that of
// creation alone, before any frame has run.
TEST_F(GameTest, CreationRunsEveryStepInItsOrderAndCompletesTheFirstLoadingStep) {
    engine().GetScenes().LoadScene(FrameScenes::STARTUP);
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(Game::HasStartupError()) << Game::GetStartupError();
    // The list is compared exactly, so a step added or moved in Game has to be changed here too.
    // The order carries dependencies: the settings are loaded after the save they come from, and
    // the localization after the settings that choose its language.
    const std::vector<std::string> expected = {
        "debug tools", "LoadingController", "GameSettingsSaveData.Init", "Game", "GameCore", "FeaturesController",
        "RegisterComponentSingletons", "RegisterSingletons", "GameTime", "DelayedCallbackController", "DataBase",
        "GamePersistencySystem", "LocalizationDB", "GameSettings", "UIManager", "OnlineServices", "ResourcesCache",
        "connecting the services", "DataBase.Load", "GameCore.Init", "GamePersistencySystem.InitialLoad",
        "GameSettings.Load", "LocalizationDB.Load", "LimitFps", "first loading step"};
    EXPECT_EQ(game()->GetCreationSteps(), expected);

    const LoadingController& loading = *LoadingController::Get();
    // Creation completes one of the two steps. The other belongs to the start-up account flow,
    // which needs frames, so loading is not finished yet.
    EXPECT_EQ(loading.GetMaxLoadingSteps(), 2);
    EXPECT_EQ(loading.GetLoadingSteps(), 1);
    EXPECT_FALSE(loading.IsLoaded());

    EXPECT_TRUE(Singleton<GameTime>::IsValid());
    EXPECT_TRUE(Singleton<DelayedCallbackController>::IsValid());
    EXPECT_TRUE(GamePersistencySystem::IsValid());
    EXPECT_TRUE(Singleton<LocalizationDB>::IsValid());
    EXPECT_TRUE(Singleton<GameSettings>::IsValid());
    EXPECT_TRUE(OnlineServices::IsValid());
    EXPECT_TRUE(ResourcesCache::IsValid());
    EXPECT_TRUE(ComponentSingleton<GameSceneManager>::IsValid());
    EXPECT_TRUE(ComponentSingleton<IAPController>::IsValid());
    // Deployment settings that name no store sell nothing.
    EXPECT_FALSE(ComponentSingleton<IAPController>::Get()->IsPurchasingAvailable());
    // The weak singleton points at the core that Game owns, not at a second one.
    EXPECT_EQ(WeakSingleton<GameCore>::Get(), &game()->GetCoreGameplay());
    // The game-systems object survives scene changes; the start-up canvas is bound by name.
    EXPECT_EQ(game()->GetGameObject().GetSceneHandle(), World::PERSISTENT_SCENE);
    EXPECT_EQ(engine().GetTime().GetTargetFrameRate(), 60);
    // A new player's save was written at once.
    EXPECT_TRUE(std::filesystem::exists(GamePersistencySystem::Get()->GetSaveDataFilePath()));
    // The localization is loaded: the start-up screen speaks the player's language.
    EXPECT_NE(Singleton<LocalizationDB>::Get()->GetLocalization("UIStartUp_loading").find("Loading"), std::string::npos);
}

TEST_F(GameTest, TheStartUpFlowCompletesTheSecondStepAndOnLoadCompleteIsSentOnce) {
    int completions = 0;
    // Registered before the scene is opened, so an announcement at any point of the start-up is
    // counted.
    Messenger::AddListener(Messages::ON_LOAD_COMPLETE, Callback<>([&completions] { ++completions; }));
    OpenStartupAndLoad();
    ASSERT_TRUE(LoadingController::Get()->IsLoaded());
    EXPECT_EQ(LoadingController::Get()->GetLoadingProgressNormalized(), 1.0f);
    // Further frames after the end of loading would show an announcement that repeats itself.
    Frames(10);
    EXPECT_EQ(completions, 1);
}

// One combination of active scene and loading state, with whether game time is expected to move in
// it.
struct TickCase {
    const char* scene;
    bool loaded;
    bool advances;
};

class GameTickTest : public FrameTest, public ::testing::WithParamInterface<TickCase> {};

// Two probes are read before and after six frames: the game clock, and a countdown inside the core
// that shows whether the core was ticked.
TEST_P(GameTickTest, TheClockAndTheCoreRunOnlyWhenLoadedInTheGameScene) {
    const TickCase& c = GetParam();
    OpenStartupAndLoad();
    ASSERT_TRUE(LoadingController::Get()->IsLoaded());
    engine().GetScenes().LoadScene(c.scene);
    ASSERT_EQ(ActiveScene(), c.scene);
    // A completion after the last announced step turns loading back to not finished.
    if (!c.loaded) LoadingController::Get()->NotifyLoadingStepCompleted();
    ASSERT_EQ(LoadingController::Get()->IsLoaded(), c.loaded);

    FactoryFreeMergeElements& gifts = game()->GetCoreGameplay().GetFactoryFreeMergeElements();
    gifts._isEnabled = true;
    // The countdown starts far above what six frames can use up, so it cannot reach zero and start
    // again during the measurement.
    gifts._currentTimeToNextGift = 1.0e9;
    GameTime& time = *Singleton<GameTime>::Get();
    const double clockBefore = time.GetGameTimestampMilisecondsDetailed();
    bool delayedCallRan = false;
    // A delay of zero on system time makes the call due at once, independent of the game clock
    // that stands still in three of the four cases.
    Singleton<DelayedCallbackController>::Get()->Add([&delayedCallRan] { delayedCallRan = true; }, 0.0,
                                                     DelayedCallType::SystemTime);
    Frames(6);

    // Delayed calls run everywhere.
    EXPECT_TRUE(delayedCallRan);
    // The fixed step in milliseconds: a step of 0.02 s would give 20, and six frames 120.
    const double stepMs = static_cast<double>(FrameEngineConfig().fixedTimeStep * 1000.0f);
    const double clockAdvance = time.GetGameTimestampMilisecondsDetailed() - clockBefore;
    // The countdown runs downwards, so what it has lost is the time the core was given.
    const double coreAdvance = 1.0e9 - gifts._currentTimeToNextGift;
    if (c.advances) {
        EXPECT_NEAR(clockAdvance, 6 * stepMs, 0.01);
        EXPECT_NEAR(coreAdvance, 6 * stepMs, 0.01);
    } else {
        // Exact zero, without a tolerance: a clock that stands still must not have been touched at
        // all.
        EXPECT_EQ(clockAdvance, 0.0);
        EXPECT_EQ(coreAdvance, 0.0);
    }
}

// Neither condition is enough alone: loading is finished in the first two scenes, the third case
// has the game scene without finished loading, and time moves just in the last, where both hold.
INSTANTIATE_TEST_SUITE_P(Scenes, GameTickTest,
                         ::testing::Values(TickCase{FrameScenes::STARTUP, true, false},
                                           TickCase{FrameScenes::MAIN_MENU, true, false},
                                           TickCase{FrameScenes::GAME, false, false},
                                           TickCase{FrameScenes::GAME, true, true}));

TEST_F(GameTest, AChangedGameSpeedScalesTheClockAndTheTick) {
    OpenStartupAndLoad();
    engine().GetScenes().LoadScene(FrameScenes::GAME);
    Singleton<GameTime>::Get()->SetSpeed(2.0f);
    GameTime& time = *Singleton<GameTime>::Get();
    const double before = time.GetGameTimestampMilisecondsDetailed();
    Frames(3);
    const double stepMs = static_cast<double>(FrameEngineConfig().fixedTimeStep * 1000.0f);
    // Three frames at double speed advance the clock by six steps.
    EXPECT_NEAR(time.GetGameTimestampMilisecondsDetailed() - before, 3 * 2 * stepMs, 0.01);
}

// An application event to send and the number of saves it must cause. `focus` chooses between
// SendFocus and SendPause, and `value` is the argument passed on.
struct AppEventCase {
    const char* name;
    bool focus;  // otherwise pause
    bool value;
    int saves;
};

class GameAppEventTest : public FrameTest, public ::testing::WithParamInterface<AppEventCase> {};

TEST_P(GameAppEventTest, FocusLossPauseAndResumeSaveAtOnce) {
    const AppEventCase& c = GetParam();
    OpenStartupAndLoad();
    // A reference to the fixture's counter. A plain int would copy the zero of this moment and
    // never change.
    int& saves = CountSaves();
    if (c.focus) {
        engine().SendFocus(c.value);
    } else {
        engine().SendPause(c.value);
    }
    Frames(1);
    EXPECT_EQ(saves, c.saves);
}

// Gaining focus is the one event without a save. The last argument names the cases after their
// `name` instead of a number, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Events, GameAppEventTest,
                         ::testing::Values(AppEventCase{"FocusLost", true, false, 1},
                                           AppEventCase{"FocusGained", true, true, 0},
                                           AppEventCase{"Paused", false, true, 1},
                                           AppEventCase{"Resumed", false, false, 1}),
                         [](const ::testing::TestParamInfo<AppEventCase>& event) { return std::string(event.param.name); });

// Losing focus and pausing save once each, which makes two. Resuming adds the third, and regaining
// focus adds none.
TEST_F(GameTest, GoingToTheBackgroundAndBackSavesThreeTimes) {
    OpenStartupAndLoad();
    int& saves = CountSaves();
    engine().SendFocus(false);
    engine().SendPause(true);
    Frames(1);
    EXPECT_EQ(saves, 2);
    engine().SendPause(false);
    engine().SendFocus(true);
    Frames(1);
    EXPECT_EQ(saves, 3);
}

// The counter belongs to the fixture and so can still be read after Shutdown has destroyed the
// services. The fixture's destructor calls Shutdown a second time, which must therefore stay
// harmless.
TEST_F(GameTest, QuittingSavesAndTearsTheServicesDown) {
    OpenStartupAndLoad();
    int& saves = CountSaves();
    engine().Shutdown();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Singleton<GameTime>::IsValid());
    EXPECT_FALSE(Singleton<DelayedCallbackController>::IsValid());
    EXPECT_FALSE(GamePersistencySystem::IsValid());
    EXPECT_FALSE(Singleton<LocalizationDB>::IsValid());
    EXPECT_FALSE(Singleton<GameSettings>::IsValid());
    EXPECT_FALSE(OnlineServices::IsValid());
    EXPECT_FALSE(ResourcesCache::IsValid());
    EXPECT_FALSE(LoadingController::IsValid());
    EXPECT_FALSE(ComponentSingleton<IAPController>::IsValid());
    EXPECT_FALSE(ComponentSingleton<GameCanvas>::IsValid());
    EXPECT_FALSE(ComponentSingleton<Game>::IsValid());
    EXPECT_FALSE(WeakSingleton<GameCore>::IsValid());
}

TEST_F(GameTest, ExitGameSavesAndAsksThePlatformToQuit) {
    OpenStartupAndLoad();
    int& saves = CountSaves();
    game()->ExitGame();
    EXPECT_EQ(saves, 1);
    // ExitGame just raises the request. The engine still exists afterwards and is shut down by the
    // fixture.
    EXPECT_TRUE(engine().IsQuitRequested());
}

TEST_F(GameTest, ASaveThatFailsAsTheGameClosesPromisesNoRetryAndIsTheRunsOutcome) {
    OpenStartupAndLoad();
    // The error is static and outlives a Game, so it has to be empty at the start for the check at
    // the end to mean anything.
    EXPECT_FALSE(Game::GetLastSaveError().has_value());
    // The temporary file's place is taken, so no save can be written.
    std::filesystem::create_directory(GamePersistencySystem::Get()->GetSaveDataFilePath() + ".tmp");
    ::testing::internal::CaptureStderr();
    // Leaving and shutting down both fall inside the capture, so the message of a save attempted
    // in either is read below.
    game()->ExitGame();
    engine().Shutdown();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("the next save tries again"), std::string::npos) << said;
    EXPECT_NE(said.find("the game is closing, so nothing tries again"), std::string::npos) << said;
    // Read after Shutdown: the outcome of the run must survive the Game object, which is why it is
    // asked of the class and not of an instance.
    ASSERT_TRUE(Game::GetLastSaveError().has_value());
    EXPECT_NE(Game::GetLastSaveError()->find(".tmp"), std::string::npos) << *Game::GetLastSaveError();
}

// The surviving Game is compared by address and by count, since a second one could exist without
// becoming the singleton.
TEST_F(GameTest, ASecondSceneWithALoaderMakesNoSecondGameAndRebindsTheCanvas) {
    OpenStartupAndLoad();
    Game* first = game();
    engine().GetScenes().LoadScene(FrameScenes::MAIN_MENU);
    Frames(2);
    EXPECT_EQ(engine().GetWorld().FindObjectsOfType<Game>().size(), 1u);
    EXPECT_EQ(game(), first);
    EXPECT_EQ(ComponentSingleton<GameSceneManager>::Get()->GetCurrentScene(), Scene::MainMenu);
    ASSERT_TRUE(ComponentSingleton<GameCanvas>::IsValid());
    // The canvas must belong to the scene now active. One still bound to the start-up scene would
    // have another handle.
    EXPECT_EQ(ComponentSingleton<GameCanvas>::Get()->GetGameObject().GetSceneHandle(),
              engine().GetScenes().GetActiveScene().handle);
}

TEST_F(GameTest, F10WritesTheScreenshotIntoThePlayersFolder) {
    OpenStartupAndLoad();
    engine().GetInput().InjectKeyDown(SDLK_F10);
    Frames(1);
    // The key is held for one whole frame, so that the game sees it pressed, and released in the
    // next.
    engine().GetInput().InjectKeyUp(SDLK_F10);
    Frames(1);
    const std::filesystem::path file = _folder.Path() / Game::SCREENSHOT_FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a file shorter than two bytes fails the comparison instead of comparing
    // leftovers. A JPEG starts with the bytes FF D8.
    unsigned char magic[2] = {};
    in.read(reinterpret_cast<char*>(magic), 2);
    EXPECT_EQ(magic[0], 0xFF);  // a JPEG
    EXPECT_EQ(magic[1], 0xD8);
}

TEST_F(GameTest, AResetGivesAFreshInitialisedCoreWiredForSaving) {
    OpenStartupAndLoad();
    int& saves = CountSaves();
    game()->ResetToFreshCore();
    // Fetched after the reset, so the checks look at the new core. The weak singleton must have
    // moved to the same one.
    GameCore& core = game()->GetCoreGameplay();
    EXPECT_EQ(WeakSingleton<GameCore>::Get(), &core);
    EXPECT_EQ(core.GetElementsController().GetPlayerLevel(), -1);
    // Filled descriptors show that the new core was initialised and not merely constructed.
    EXPECT_FALSE(core.GetDescriptors().GetDescriptors().empty());
    core.Save();
    // One save in total: the core's Save reaches the disk, and the reset itself wrote nothing.
    EXPECT_EQ(saves, 1);
}

// A game that cannot start says so on the start-up screen instead of loading for ever.
TEST_F(GameTest, AnErrorWhileCreatingIsShownOnTheStartUpScreen) {
    const std::filesystem::path shippedAssets = GameDatabaseLoaderBase::GetAssetsRoot();
    // A folder that does not exist, so reading the databases fails while the game is being
    // created.
    GameDatabaseLoaderBase::SetAssetsRoot(_folder.Path() / "no-assets");
    engine().GetScenes().LoadScene(FrameScenes::STARTUP);
    Frames(5);
    // Put back before the first assertion, because a fatal one returns at once and would leave the
    // static root changed for later tests.
    GameDatabaseLoaderBase::SetAssetsRoot(shippedAssets);

    ASSERT_TRUE(Game::HasStartupError());
    // The failing step is the last one recorded: a step is noted although it did not succeed, and
    // nothing after it runs.
    EXPECT_EQ(game()->GetCreationSteps().back(), "DataBase.Load");
    EXPECT_NE(Game::GetStartupError().find("DataBase.Load"), std::string::npos);
    EXPECT_FALSE(LoadingController::Get()->IsLoaded());
    GameObject* error = Find("ErrorText");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->ActiveSelf());
    EXPECT_NE(error->GetComponentInChildren<Text>(true)->GetText().find("could not start"), std::string::npos);
    EXPECT_FALSE(Find("LoadingBar")->ActiveSelf());
}

// The start-up error is told in the player's language, also when it came before the localization
// was read; when the localization itself is what cannot be read, in the English compiled in.
TEST_F(GameTest, TheStartUpErrorIsToldInThePlayersLanguageOrElseInEnglish) {
    namespace fs = std::filesystem;
    const fs::path shippedAssets = GameDatabaseLoaderBase::GetAssetsRoot();
    // Gives the text the shipped document holds for a key. A missing key gives a sentence naming
    // it, so the comparison fails with a readable message instead of an exception.
    const auto shippedText = [&](const std::string& code, const std::string& key) {
        const LocalizationJsonDoc document = LocalizationDB::ReadDocument(
            LocalizationDB::ResolveResourceFile(Game::LOCALIZATION_RESOURCE_PATH, "." + code + ".json"));
        for (const LocalizationJsonElement& element : document.localizations) {
            if (element.id == key) return element.value;
        }
        return std::string("(no text for ") + key + ")";
    };
    // What is compiled in says what the English document says.
    EXPECT_EQ(shippedText("en", SceneStartUp::ERROR_KEY), SceneStartUp::ENGLISH_ERROR);
    // The compiled-in texts are copies of two entries of the English document, so a change to
    // either side needs the same change to the other.
    EXPECT_EQ(shippedText("en", SceneStartUp::ERROR_CLOSE_KEY), SceneStartUp::ENGLISH_ERROR_CLOSE);

    struct Case {
        const char* what;
        const char* language;  // the system language of the player
        // Receives the copied Data folder of the case, so what it removes or overwrites is never
        // the shipped one.
        std::function<void(const fs::path& data)> damage;
        const char* failingStep;
        const char* toldIn;  // the document whose texts are shown
    };
    // The expected document depends on what is still readable. A missing database leaves the
    // language files intact, so French and German are used; with the French document broken, or no
    // documents at all, the text is English. The system language "de" belongs to the document
    // "gr".
    const Case cases[] = {
        {"French, a database missing", "fr", [](const fs::path& data) { fs::remove(data / "GlobalSettingsDB.json"); },
         "DataBase.Load", "fr"},
        {"German, a database missing", "de", [](const fs::path& data) { fs::remove(data / "GlobalSettingsDB.json"); },
         "DataBase.Load", "gr"},
        // A broken language document alone falls back to English without stopping the start.
        {"French, the French document broken and a database missing", "fr",
         [](const fs::path& data) {
             std::ofstream(data / "Localization/LocalizationJsonDB.fr.json") << "{";
             fs::remove(data / "GlobalSettingsDB.json");
         },
         "DataBase.Load", "en"},
        {"French, nothing there at all", "fr", [](const fs::path& data) { fs::remove_all(data); }, "DataBase.Load",
         "en"},
    };
    const char* languageBefore = std::getenv("LANGUAGE");
    // Copied into a string because setenv may invalidate the pointer getenv returned. The pointer
    // itself is later compared with null alone, to tell unset from empty.
    const std::string keptLanguage = languageBefore != nullptr ? languageBefore : "";
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The index gives each case its own copy, so the damage and the saves of one cannot affect
        // the next.
        const fs::path assets = _folder.Path() / ("assets-" + std::to_string(index++));
        fs::create_directories(assets);
        fs::copy(shippedAssets / "Data", assets / "Data", fs::copy_options::recursive);
        c.damage(assets / "Data");
        GameDatabaseLoaderBase::SetAssetsRoot(assets);
        // Set before the new game is created, so its start finds this language. The last argument
        // makes setenv replace an existing value.
        setenv("LANGUAGE", c.language, 1);

        // A game of its own, with its own save folder.
        _engine->Shutdown();
        // The tween system was built on the engine and goes before it.
        _tweens.reset();
        _engine.reset();
        Messenger::Cleanup();
        GameLaunchOptions options;
        options._saveFolder = assets / "saves";
        // The options have to be in place before the start-up scene creates the Game, as in the
        // fixture's constructor.
        Game::SetLaunchOptions(options);
        _engine = std::make_unique<Engine>(FrameEngineConfig());
        _tweens = std::make_unique<TweenSystem>(*_engine);
        RegisterFrameTemplates(_engine->GetTemplates(), _engine->GetScenes());
        engine().GetScenes().LoadScene(FrameScenes::STARTUP);
        Frames(5);

        ASSERT_TRUE(Game::HasStartupError());
        EXPECT_EQ(game()->GetCreationSteps().back(), c.failingStep) << Game::GetStartupError();
        GameObject* error = Find("ErrorText");
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->ActiveSelf());
        // Back to the shipped assets before the expected text is built, so that shippedText reads
        // the intact documents and not the damaged copy.
        GameDatabaseLoaderBase::SetAssetsRoot(shippedAssets);
        // The screen shows the translated message, the technical error on the next line and, after
        // an empty line, the translated advice on closing.
        const std::string expected = shippedText(c.toldIn, SceneStartUp::ERROR_KEY) + "\n" + Game::GetStartupError() +
                                     "\n\n" + shippedText(c.toldIn, SceneStartUp::ERROR_CLOSE_KEY);
        EXPECT_EQ(error->GetComponentInChildren<Text>(true)->GetText(), expected);
    }
    // A variable that was unset is removed again: setting it to an empty string would not be the
    // same state.
    if (languageBefore != nullptr) {
        setenv("LANGUAGE", keptLanguage.c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
}

}  // namespace
}  // namespace bramblewick::test

namespace bramblewick::test {
namespace {

TEST_F(GameTest, OfflineEarningsStartOnceWhenTheBoardOpensNotOnTheStartUpScreen) {
    OpenStartupAndLoad();
    OfflineEarningsController& offline = game()->GetOfflineEarningsController();
    OffLineEarningDB tier;
    tier._offlineSeconds = 60;
    tier._percentageMaxLevelElementReward = 10.0f;
    // The pending earning is placed directly, so the test needs neither an absence nor a save that
    // records one.
    offline._pendingOfflineEarning = tier;
    // Sent by hand while the start-up scene is active: the end of loading alone must not use up
    // the earning.
    Messenger::Broadcast(Messages::ON_LOAD_COMPLETE);
    EXPECT_TRUE(offline.HasPendingOfflineEarning());

    engine().GetScenes().LoadScene(FrameScenes::GAME);
    Frames(1);
    // Opening the board is what starts it, within the first frame.
    EXPECT_FALSE(offline.HasPendingOfflineEarning());
}

// Going to the background for three hours, in the order the engine reports it (focus lost and
// pause; later resume, then focus regained), pays the three hours once. The saves on the way out
// and back keep the moment the player left; nothing of that time is paid again, neither by the
// next return nor by the next start.
TEST_F(GameTest, ThreeHoursInTheBackgroundArePaidOnceOnReturn) {
    double now = GameTime::GetTimestampMilisecondsDetailed();
    // Makes the wall clock return `now`, so time moves just when the test adds to it. The
    // destructor restores the real clock even when a fatal assertion returns early, and it runs
    // before `now` goes away because `clock` is declared later.
    struct ClockOverride {
        explicit ClockOverride(double& clock) { GameTime::SetWallClockOverride([&clock] { return clock; }); }
        ~ClockOverride() { GameTime::SetWallClockOverride({}); }
    } clock(now);
    OpenStartupAndLoad();
    GamePersistencySystem& persistency = *GamePersistencySystem::Get();
    persistency.GetData()->_gameSpecificData._miscUISaveData->_hasFinishedTutorial = true;
    GameCore& core = game()->GetCoreGameplay();
    core.GetElementsController().AddGameElement(MergeElementDescriptor::Element, 0);  // something worth paying
    engine().GetScenes().LoadScene(FrameScenes::GAME);
    Frames(1);
    OfflineEarningsController& offline = game()->GetOfflineEarningsController();
    std::vector<int> paidHours;
    LInt paid;
    // Stands in for the reward screens and records each payment. Hours are appended and points
    // added up, so a second payment would show in both.
    offline.SetShowScreens([&paidHours, &paid](const RewardList& rewardList, int hours) {
        paidHours.push_back(hours);
        for (const Reward& reward : rewardList._rewards) paid = paid + reward._points;
    });
    // Asks for the data anew at each call, so it also reads the right stamp after the save has
    // been loaded again.
    auto savedStamp = [&persistency] {
        return persistency.GetData()->_gameSpecificData._offlineEarningsSaveData._lastSaveDataTimeStamp;
    };
    auto points = [&core] { return core.GetSoftCurrencyController().GetAmount(); };
    int& saves = CountSaves();

    // The clock is overridden and stands still, so the stamp written by the saves below can be
    // compared exactly.
    const uint64_t left = GameTime::GetTimestampMiliseconds();
    engine().SendFocus(false);
    engine().SendPause(true);
    Frames(1);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(savedStamp(), left);

    // Three hours in milliseconds: 3 × 3600 × 1000 = 10,800,000.
    now += 3.0 * 3600.0 * 1000.0;
    engine().SendPause(false);
    engine().SendFocus(true);
    Frames(1);
    EXPECT_EQ(paidHours, std::vector<int>{3});
    // Rules out a payment of nothing, for which the equality below would hold as well.
    EXPECT_TRUE(LInt() < paid);
    EXPECT_EQ(points(), paid);
    EXPECT_EQ(saves, 4);  // the resume save and the payment's
    // The stamp has moved to the moment of return. Left at the old one, the same three hours would
    // count again at the next return.
    EXPECT_EQ(savedStamp(), GameTime::GetTimestampMiliseconds());

    // A minute later, out and straight back: nothing; then the next start on what was saved.
    now += 60.0 * 1000.0;
    engine().SendFocus(false);
    engine().SendPause(true);
    Frames(1);
    // One second away, too short to earn anything by itself, so a further payment could come just
    // from time already paid.
    now += 1000.0;
    engine().SendPause(false);
    engine().SendFocus(true);
    Frames(1);
    ASSERT_TRUE(persistency.Load());
    // Called directly after reading the save back, this stands for the next start of the game
    // without building a new engine.
    game()->OnLoadingCompleted();
    EXPECT_EQ(paidHours, std::vector<int>{3});
    EXPECT_EQ(points(), paid);
}

}  // namespace
}  // namespace bramblewick::test

namespace bramblewick::test {
namespace {

TEST_F(GameTest, TheGameSceneBindsItsCanvasWithItsLayers) {
    OpenStartupAndLoad();
    engine().GetScenes().LoadScene(FrameScenes::GAME);
    // Taken after the scene change, because the canvas singleton is bound anew for the scene being
    // opened.
    GameCanvas* canvas = ComponentSingleton<GameCanvas>::Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().GetName(), "Canvas");
    EXPECT_TRUE(canvas->_UIGameplay);
    EXPECT_TRUE(canvas->_UISCIndicators);
    // Fatal, since the next check dereferences the pivot.
    ASSERT_TRUE(canvas->_tutorialPivots._gameplayCenterPivot);
    // Markers are for layouts only.
    EXPECT_FALSE(canvas->_tutorialPivots._gameplayCenterPivot->ActiveSelf());
    EXPECT_EQ(ComponentSingleton<GameSceneManager>::Get()->GetCurrentScene(), GameSceneManager::Scene::Game);
}

}  // namespace
}  // namespace bramblewick::test



namespace bramblewick::test {
namespace {

TEST_F(GameTest, TheCloudSaveLimitComesFromTheDeploymentFileTheGameWasStartedWith) {
    // A settings file of its own, as `--config FILE` gives one: offline, with a small limit.
    const std::filesystem::path file = _folder.Path() / "deployment.json";
    std::ofstream(file) << R"({"saveEncryptionKey": "a key of the tests only: 32 byte", "maxCloudSaveBytes": 12345})";
    // Starts from the options the fixture has set, which keeps the temporary save folder. Fresh
    // options would lose it.
    GameLaunchOptions options = Game::GetLaunchOptions();
    options._deploymentFile = file;
    options._deploymentSettings = DeploymentSettings::LoadFromFile(file);
    // Must come before the start-up scene is opened, since that creates the Game and its online
    // services.
    Game::SetLaunchOptions(options);

    OpenStartupAndLoad();
    ASSERT_NE(OnlineServices::Get(), nullptr);
    // The number from the file has passed through the launch options into the settings of the
    // online platform.
    EXPECT_EQ(OnlineServices::Get()->GetPlatform()._settings._maxCloudSaveBytes, 12345u);
}

}  // namespace
}  // namespace bramblewick::test
