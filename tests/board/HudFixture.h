/*
 * Sets up a whole game session in memory, so that a test can open the HUD, touch it and read back
 * what it shows. The constructor fills the singletons, builds the core from the loaded data and
 * registers the templates and a scene, but the scene objects do not exist until OpenHud loads that
 * scene. From then on Frames drives the engine and the delayed callbacks together, while
 * wall-clock time stands still until AdvanceWallClock moves it. Tests change the core, the save
 * flags or the input, run a frame and compare texts, popups and sounds. The destructor takes the
 * parts down in a fixed order.
 */
#pragma once
// A headless game canvas with the real HUD and overlay templates: a camera, a canvas with its
// gameplay and star layers, a gameplay core from the shipped data, the English texts, a save in
// a folder of its own, a silent sound manager that tells which effects play, and stand-ins for
// the screens the HUD opens.
#include <gtest/gtest.h>

#include "tests/support/TestScope.h"
#include "tests/board/BoardTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "board/HudController.h"
#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/creatures/CreatureTemplates.h"
#include "content/templates/ui/UiTemplates.h"
#include "core/GameCore.h"
#include "services/LoadingController.h"
#include "persistence/GamePersistencySystem.h"
#include "board/UISCAnimationController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenSystem.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"
#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick::hud_test {

// Opened in place of a screen that this test does not build; the HUD only opens it.
class StandInScreen : public IUiPopupContainer {};
// Stands in for the tutorial overlay, which the HUD only creates.
class StandInTutorial : public Component {};

inline constexpr const char* STAND_IN_SCREENS[] = {HudController::POINTS_STORE_PATH, HudController::SKILL_TREE_PATH,
                                                   HudController::SKILL_POINTS_STORE_PATH,
                                                   HudController::IAP_SHOP_PATH};

// The defaults give a HUD without rendering and without a board. A derived fixture passes other
// flags to the constructor, because both decide how the engine is configured and which templates
// are registered.
class HudTest : public testing_support::ScopedTest {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    // With the board: the real tiles and element views under the HUD (screenshots).
    explicit HudTest(bool render = false, bool withBoard = false) : engine(Config(render)), tweens(engine) {
        // The clock reads a member of this fixture through a captured pointer, so the destructor
        // has to clear the override before the fixture is gone.
        GameTime::SetWallClockOverride([this] { return wallClockMs; });
        Singleton<DelayedCallbackController>::CreateInstance();
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();
        LoadingController::CreateInstance();
        MakeSave();
        MakeSound();

        core = std::make_unique<GameCore>();
        const DataBase& database = *Singleton<DataBase>::Get();
        // Init is handed tables from the data base, so DataBase::Load has to run before this
        // point.
        core->Init(database._mergeElementsDescriptorsDB._data, database._skillTree._skillTreeDB);
        // Both delegates are empty: what the core asks of them writes nothing, and saves seen by a
        // test come from elsewhere.
        core->SetSaveDelegate([] {}, [] {});
        // Tests lean on these two sizes: up to eight creatures fit the warehouse, and the strip
        // starts with five arena slots.
        core->GetElementsController().SetCapacity(8, false);
        core->GetArenaController().SetCapacity(5);

        TemplateRegistry& templates = engine.GetTemplates();
        RegisterUiTemplates(templates);
        RegisterCreatureTemplates(templates);
        RegisterHudTemplates(templates);
        if (withBoard) RegisterBoardTemplates(templates);
        for (const char* screen : STAND_IN_SCREENS) {
            if (templates.Has(screen)) continue;
            templates.Register(screen, [](GameObject& root) {
                root.AddComponent<RectTransform>();
                root.AddComponent<StandInScreen>();
            });
        }
        // Always the stand-in: the real overlay would start playing its steps.
        templates.Register(HudController::TUTORIAL_PATH, [](GameObject& root) {
            root.AddComponent<RectTransform>().SetStretch();
            root.AddComponent<StandInTutorial>();
        });
        // The builder runs at each LoadScene, so a test that opens the HUD again gets new objects
        // and the three pointers below are set anew. withBoard is captured by value because the
        // constructor's parameter is gone by then.
        engine.GetScenes().Register("HudTest", [this, withBoard](SceneBuilder& scene) {
            scene.AddRoot("Main Camera").AddComponent<Camera>();
            GameObject& canvasObject = scene.AddRoot("Canvas");
            canvasObject.AddComponent<RectTransform>();
            canvasObject.AddComponent<Canvas>().FitToScreen();
            auto& game = canvasObject.AddComponent<GameCanvas>();
            if (withBoard) BuildBoardLayout(scene, canvasObject);
            GameObject& gameplay = canvasObject.AddChild("UIGameplay");
            gameplay.AddComponent<RectTransform>().SetStretch();
            GameObject& stars = canvasObject.AddChild("UISCIndicators");
            stars.AddComponent<RectTransform>().SetStretch();
            // The canvas gets its two layers before BuildHudLayout works on the same object.
            game._UIGameplay = &gameplay;
            game._UISCIndicators = &stars;
            hud = &BuildHudLayout(canvasObject);
            canvas = &canvasObject;
            gameCanvas = &game;
        });
        // Reads the pointer at call time, so it answers null until OpenHud and the current canvas
        // after a reload.
        UiServices::Get().getGameCanvas = [this] { return canvas; };
    }

    // The engine shuts down first, while the core and the singletons its objects may use still
    // exist. The core goes next, then the test scope, and the save folder last.
    ~HudTest() override {
        engine.Shutdown();
        core.reset();
        testing_support::TestScope::End();
        GameTime::SetWallClockOverride(nullptr);
        std::error_code ec;
        // The error code overload keeps a failed delete from throwing out of the destructor.
        std::filesystem::remove_all(saveFolder, ec);
    }

    // Static because it runs in the initialiser list, before the engine member exists.
    static EngineConfig Config(bool render) { return board_test_support::Config(render); }

    void MakeSave() { saveFolder = board_test_support::MakeSave("bw-hud"); }

    void MakeSound() { board_test_support::MakeSound(engine); }

    MiscUISaveData& Misc() { return board_test_support::Misc(); }

    // Both loading steps done: "OnLoadComplete" is broadcast.
    static void FinishLoading() {
        LoadingController& loading = *LoadingController::Get();
        loading.AddLoadingStep();
        loading.NotifyLoadingStepCompleted();
    }

    // Builds the scene at once (outside a frame) and binds its canvas, then runs its first frame.
    void OpenHud() {
        // LoadScene must come first: its builder sets gameCanvas, which the next line binds as the
        // instance. The closing frame lets the new components run once before a test looks at
        // them.
        engine.GetScenes().LoadScene("HudTest");
        ComponentSingleton<GameCanvas>::InitInstance(gameCanvas);
        Frames(1);
    }
    // Each round is 1/60 s of engine time, so 60 rounds are one second. Delayed callbacks run
    // after the engine's step, and their effects are in place when this returns.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(STEP, false);
            Singleton<DelayedCallbackController>::Get()->Update();
        }
    }
    // Longer than every HUD and popup transition.
    void Settle() { Frames(60); }
    // Moves the clock without running anything. A callback that has come due fires in the next
    // Frames call.
    void AdvanceWallClock(double seconds) { wallClockMs += seconds * 1000.0; }

    // Also finds hidden objects, which the tests of the skill-point mark need. A missing object
    // throws after the failure is recorded, so callers can use the reference without a check.
    GameObject& Find(const std::string& name) {
        GameObject* object = engine.GetWorld().FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) throw std::runtime_error("no object " + name);
        return *object;
    }
    Vector2 CentreOf(const std::string& name) {
        return Find(name).GetComponent<RectTransform>()->GetWorldRect().Center();
    }
    // Press and release fall in separate frames, so a tap takes two frames of game time.
    void Tap(Vector2 point) {
        engine.GetInput().InjectTouchDown(1, point);
        Frames(1);
        engine.GetInput().InjectTouchUp(1, point);
        Frames(1);
    }
    void TapObject(const std::string& name) { Tap(CentreOf(name)); }
    // The text an object of the screen shows.
    std::string TextOf(const std::string& name) {
        // An object without a Text yields a marker that matches no expected value, so the
        // comparison fails instead of crashing.
        const Text* text = Find(name).GetComponent<Text>();
        return text != nullptr ? text->GetText() : std::string("<no text>");
    }

    // Clip names go into a set, so one effect playing on two sources counts once.
    std::set<std::string> Playing() const {
        std::set<std::string> names;
        for (AudioSource* source : ComponentSingleton<SoundManager>::Get()->GetEffectSources()) {
            if (source->IsPlaying() && source->GetClip()) names.insert(source->GetClip()->GetName());
        }
        return names;
    }
    static bool Shown(const GameObject& object) { return object.ActiveInHierarchy(); }
    std::size_t OpenPopups() const { return UIManager::Instance().GetDisplayedCount(); }
    // Empty when no popup is open, which differs from the screen paths the tests compare with.
    std::string TopPopupContent() const {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        return top != nullptr ? top->GetPrefabContentName() : std::string();
    }

    // Milliseconds. Declared ahead of the engine, so it holds a value before the constructor body
    // installs the clock.
    double wallClockMs = 1.7e12;
    Engine engine;
    TweenSystem tweens;
    std::unique_ptr<GameCore> core;
    std::filesystem::path saveFolder;
    // These three point at objects the engine owns. They are null before OpenHud and must not be
    // used once the object is destroyed.
    GameObject* canvas = nullptr;
    GameCanvas* gameCanvas = nullptr;
    HudController* hud = nullptr;
};

}  // namespace bramblewick::hud_test
