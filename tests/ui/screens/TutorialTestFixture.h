/*
 * Builds the world in which tutorial tests run and gives them helpers to drive and inspect it. The
 * constructor loads the databases before it calls NewGame, because the core is made from them, and
 * then adds the save system, the canvas pivots and the sound manager; one frame closes the setup.
 * A test usually calls StartTutorial, moves time with Frames or Seconds, and reads the outcome
 * through ShownStep, InShownStep, savesWritten and the core's counts. The core and the save folder
 * belong to this fixture, and its destructor disposes of them.
 */
#pragma once
// The popup fixture plus what the tutorial stands on: the shipped databases and a gameplay core
// made from them, a save tree written to a temporary folder (counting the writes), the game
// canvas with the three tutorial pivots, a sound manager with a tutorial track, and stand-ins
// for the board's element views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TestScope.h"
#include "content/templates/screens/TutorialTemplates.h"
#include "core/GameCore.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "base/MessageNames.h"
#include "base/Messenger.h"
#include "data/databases/DataBase.h"
#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"
#include "ui/screens/tutorial/ITutorialArenaElement.h"
#include "ui/screens/tutorial/UITutorial.h"
#include "ui/screens/tutorial/UITutorialFocusMask.h"
#include "ui/screens/tutorial/UITutorialSpeechBubble.h"
#include "ui/screens/tutorial/UITutorialStep.h"
#include "tests/ui/popups/UiFixture.h"

namespace bramblewick::testing {

// An element view as the board shows it, reduced to what the tutorial reads.
class FakeArenaElement : public Component, public ITutorialArenaElement {
public:
    Vector2 GetTutorialScreenPosition() const override { return _screen; }
    int32_t GetTutorialElementLevel() const override { return _level; }
    bool IsTutorialCreature() const override { return _creature; }
    GameObject& GetTutorialObject() override { return GetGameObject(); }
    // Compares addresses, so another element with equal contents does not match, and a view whose
    // _element is null matches nothing.
    bool ShowsTutorialElement(const MergeElementRuntime& element) const override { return _element == &element; }

    Vector2 _screen;
    int32_t _level = 0;
    bool _creature = true;
    // Not owned. AddView leaves it null, so a test that needs a match must set it to an element
    // that lives as long as the view is asked.
    const MergeElementRuntime* _element = nullptr;
};

class TutorialFixture : public UiFixture {
protected:
    static constexpr const char* NEXT = Messages::GO_TO_NEXT_TUTORIAL_STEP;
    static constexpr const char* TUTORIAL_MUSIC = "tutorial_theme";

    TutorialFixture() {
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();
        NewGame();

        // A folder of its own: test programs run side by side.
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-tutorial-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place and creates the folder, so the pattern
        // has to be a writable string and holds the real path afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        saveFolder = pattern;
        GamePersistencySystem::CreateInstance();
        Persistency().SetSaveFolder(saveFolder);
        Persistency().SetData(AllGameSaveData{});
        // Nothing is uploaded here; the callback only counts, which lets a test see that a save
        // took place.
        Persistency().SetUploadAfterSave([this] { ++savesWritten; });

        gameCanvas = &canvas->AddComponent<GameCanvas>();
        ComponentSingleton<GameCanvas>::InitInstance(gameCanvas);
        gameCanvas->_tutorialPivots._gameplayCenterPivot = &Pivot("GameplayCenterPivot", BOARD_CENTRE);
        gameCanvas->_tutorialPivots._hudSkillPointPivot = &Pivot("HudSkillPointPivot", HUD_SKILL_POINT);
        gameCanvas->_tutorialPivots._storeLeftPivot = &Pivot("StoreLeftPivot", STORE_LEFT);
        RegisterTutorialTemplates(engine.GetTemplates());

        GameObject& soundObject = engine.CreateObject("SoundManager");
        soundManager = &AddSoundManager(soundObject, SoundCatalog(), 2);
        soundManager->_tutorialMusicClips =
            MusicData(AudioClip::FromSamples(TUTORIAL_MUSIC, std::vector<float>(8000, 0.1f), 1, 8000), "Tutorial", "Owl Quartet");
        ComponentSingleton<SoundManager>::InitInstance(soundManager);
        // The manager's own first frame starts the main-menu track; that is behind us then.
        Frames(1);
    }

    // A new player's core and save.
    void NewGame() {
        // The old core is destroyed first. The assignment alone would build the new one while the
        // old one still lived.
        core.reset();
        core = std::make_unique<GameCore>();
        core->Init(Singleton<DataBase>::Get()->_mergeElementsDescriptorsDB._data,
                   Singleton<DataBase>::Get()->_skillTree._skillTreeDB);
        // Both delegates do nothing, so what the core reports through them leaves savesWritten
        // alone.
        core->SetSaveDelegate([] {}, [] {});
        core->GetFactoryFreeMergeElements().SetEnabled(true);
        // The pointer is tested because the constructor calls NewGame before it creates the save
        // system, and sets the empty save data itself later.
        if (GamePersistencySystem* persistency = GamePersistencySystem::Get()) persistency->SetData(AllGameSaveData{});
    }

    ~TutorialFixture() override {
        // The engine goes down while the core still exists, so components that look at the core
        // during shutdown do not find it gone.
        engine.Shutdown();
        core.reset();
        testing_support::TestScope::End();
        std::error_code ignored;
        // This overload puts file-system errors into its argument; one thrown out of a destructor
        // would end the whole test program.
        std::filesystem::remove_all(saveFolder, ignored);
    }

    static constexpr Vector2 BOARD_CENTRE{540.0f, 1030.0f};
    static constexpr Vector2 HUD_SKILL_POINT{560.0f, 1820.0f};
    static constexpr Vector2 STORE_LEFT{147.0f, 206.0f};

    GameObject& Pivot(const std::string& name, Vector2 at) {
        GameObject& marker = canvas->AddChild(name);
        marker.AddComponent<RectTransform>().Set({0.0f, 0.0f}, {0.5f, 0.5f}, at, {10.0f, 10.0f});
        return marker;
    }

    // Persistency and Misc dereference without a test: they need the save system created and its
    // data set, as the constructor leaves them.
    GamePersistencySystem& Persistency() { return *GamePersistencySystem::Get(); }
    MiscUISaveData& Misc() { return *Persistency().GetData()->_gameSpecificData._miscUISaveData; }
    LInt Points() const { return core->GetSoftCurrencyController().GetAmount(); }
    int32_t Elements() const { return core->GetElementsController().GetElementsCount(); }

    // The overlay as the HUD makes it, after its first frame.
    UITutorial& StartTutorial() {
        GameObject& object = engine.Instantiate(UITutorial::PREFAB_PATH, canvas);
        Frames(1);
        auto* tutorial = object.GetComponent<UITutorial>();
        EXPECT_NE(tutorial, nullptr);
        return *tutorial;
    }
    UITutorial* Tutorial() {
        GameObject* object = canvas->FindDescendant("UITutorial");
        // An overlay already marked as destroyed counts as gone even if the canvas still finds it
        // by name.
        return object != nullptr && !object->IsDestroyed() ? object->GetComponent<UITutorial>() : nullptr;
    }
    // The name of the step shown, or "" when none is.
    std::string ShownStep() {
        UITutorial* tutorial = Tutorial();
        if (tutorial == nullptr) return "";
        std::string shown;
        for (const auto& step : tutorial->_tutorialSteps) {
            // Several active steps are joined, as in "First+Second", so comparing with one name
            // also fails when two steps show at once.
            if (step && step->GetGameObject().ActiveSelf()) shown += (shown.empty() ? "" : "+") + step->GetGameObject().GetName();
        }
        return shown;
    }
    // Goes by the tutorial's own current step, while ShownStep goes by which step objects are
    // active. Null means no overlay, no current step or no descendant of that name.
    GameObject* InShownStep(std::string_view name) {
        UITutorial* tutorial = Tutorial();
        UITutorialStep* step = tutorial != nullptr ? tutorial->GetCurrentStep() : nullptr;
        return step != nullptr ? step->GetGameObject().FindDescendant(name) : nullptr;
    }
    // Rounds to the nearest whole frame: the cast cuts off the fraction, so a quotient of 59.9999
    // would give 59 without the added half and gives 60 with it.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / STEP + 0.5f)); }

    // The same point goes into the rectangle and into _screen, so the place the view reports
    // agrees with the place it was given on the canvas.
    FakeArenaElement& AddView(Vector2 screen, int32_t level, bool creature = true) {
        GameObject& object = canvas->AddChild("FakeView");
        object.AddComponent<RectTransform>().Set({0.0f, 0.0f}, {0.5f, 0.5f}, screen, {200.0f, 200.0f});
        auto& view = object.AddComponent<FakeArenaElement>();
        view._screen = screen;
        view._level = level;
        view._creature = creature;
        return view;
    }

    // NewGame replaces the object, so references taken from the earlier core must not be used
    // after it.
    std::unique_ptr<GameCore> core;
    GameCanvas* gameCanvas = nullptr;
    SoundManager* soundManager = nullptr;
    std::filesystem::path saveFolder;
    // NewGame does not reset this; a test that starts a second game should compare with the count
    // it had before.
    int savesWritten = 0;
};

}  // namespace bramblewick::testing
