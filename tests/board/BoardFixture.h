/*
 * The constructor loads the databases, makes the save and the sound, fills the core from the
 * loaded data, and registers the templates and a recipe for the scene. That recipe runs only when
 * a test calls OpenBoard, so tests set their flags before it. Time passes through Frames, and each
 * injected touch steps one frame so that it is handled before the next. Tiles and views are looked
 * up again at each call, so the helpers keep working after the scene is reloaded.
 */
#pragma once
// A headless game scene with the real board: the camera, a game canvas with its gameplay layer,
// the board layout, a gameplay core from the shipped data, the English texts, a save in a folder
// of its own and a silent sound manager whose sources tell which effects were played. Helpers
// step frames, press, drag and release fingers on tiles, and find the views.
#include <gtest/gtest.h>

#include "tests/support/TestScope.h"
#include "tests/board/BoardTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "board/NewArenaElement.h"
#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/board/OverlayTemplates.h"
#include "content/templates/creatures/CreatureTemplates.h"
#include "content/templates/ui/UiTemplates.h"
#include "core/GameCore.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/TweenSystem.h"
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

namespace bramblewick::board_test {

// Opens in place of a screen that is not in this test's templates; the board only opens it.
class StandInScreen : public IUiPopupContainer {};

class BoardTest : public testing_support::ScopedTest {
public:
    // A fixed frame length, so 60 frames are one second of game time whatever the speed of the
    // machine.
    static constexpr float STEP = 1.0f / 60.0f;
    using Type = MergeElementDescriptor::Type;
    using S = MergeElementRuntime::State;

    explicit BoardTest(bool render = false) : engine(Config(render)), tweens(engine) {
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();

        MakeSave();
        MakeSound();
        core = std::make_unique<GameCore>();
        const DataBase& database = *Singleton<DataBase>::Get();
        // Needs the database loaded above, because the element descriptors and the skill tree are
        // taken from it.
        core->Init(database._mergeElementsDescriptorsDB._data, database._skillTree._skillTreeDB);
        // Both delegates are empty, so a request to save from the core does nothing in a test.
        core->SetSaveDelegate([] {}, [] {});
        // The starting capacity that tests count on: tiles 0 to 7 are bound and those from 8 on
        // are locked.
        core->GetElementsController().SetCapacity(8, false);

        TemplateRegistry& templates = engine.GetTemplates();
        RegisterUiTemplates(templates);
        RegisterCreatureTemplates(templates);
        RegisterOverlayTemplates(templates);
        RegisterBoardTemplates(templates);
        RegisterHudTemplates(templates);
        for (const char* screen : {"Prefabs/UI/UILevelUp", "Prefabs/UI/UIGameOver"}) {
            if (!templates.Has(screen)) {
                templates.Register(screen, [](GameObject& root) {
                    root.AddComponent<RectTransform>();
                    root.AddComponent<StandInScreen>();
                });
            }
        }
        engine.GetScenes().Register("BoardTest", [this](SceneBuilder& scene) {
            GameObject& camera = scene.AddRoot("Main Camera");
            camera.AddComponent<Camera>();
            GameObject& canvasObject = scene.AddRoot("Canvas");
            canvasObject.AddComponent<RectTransform>();
            canvasObject.AddComponent<Canvas>().FitToScreen();
            auto& gameCanvas = canvasObject.AddComponent<GameCanvas>();
            BuildBoardLayout(scene, canvasObject);
            GameObject& gameplay = canvasObject.AddChild("UIGameplay");
            gameplay.AddComponent<RectTransform>().SetStretch();
            gameCanvas._UIGameplay = &gameplay;
            GameObject& indicators = canvasObject.AddChild("UISCIndicators");
            indicators.AddComponent<RectTransform>().SetStretch();
            gameCanvas._UISCIndicators = &indicators;
            // Read when the scene loads and not in the constructor, so a test has to set withHud
            // before OpenBoard.
            if (withHud) BuildHudLayout(canvasObject);
            canvas = &canvasObject;
        });
        // Reads the member at each call, so it gives null before the first load and the canvas of
        // the latest scene afterwards.
        UiServices::Get().getGameCanvas = [this] { return canvas; };
    }

    ~BoardTest() override {
        // The engine is shut down while the core still exists, and the save folder goes last. The
        // error code overload keeps a folder that cannot be removed from throwing out of the
        // destructor.
        engine.Shutdown();
        core.reset();
        testing_support::TestScope::End();
        std::error_code ec;
        std::filesystem::remove_all(saveFolder, ec);
    }

    static EngineConfig Config(bool render) { return board_test_support::Config(render); }

    void MakeSave() { saveFolder = board_test_support::MakeSave("bw-board"); }

    void MakeSound() { board_test_support::MakeSound(engine); }

    MiscUISaveData& Misc() { return board_test_support::Misc(); }

    // Loads the board and lets every spawn effect finish.
    void OpenBoard() {
        engine.GetScenes().LoadScene("BoardTest");
        Settle();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepFrame(STEP, false);
    }
    // Longer than every element and tile animation.
    void Settle() { Frames(60); }

    MergeElementsController& Warehouse() { return core->GetElementsController(); }
    // Marking the element as old keeps it from counting as a new arrival. Tests of the spawn
    // effect call AddGameElementAt themselves for that reason.
    std::shared_ptr<MergeElementRuntime> Add(int slot, int level, Type type = MergeElementDescriptor::Element,
                                             S state = MergeElementRuntime::Idle) {
        auto element = Warehouse().AddGameElementAt(type, level, slot);
        element->SetState(state);
        element->MarkAsOld();
        return element;
    }
    // Null for an empty slot. The pointer is borrowed, so a test that needs the element after it
    // leaves the slot keeps the shared pointer from Add.
    MergeElementRuntime* SlotElement(int slot) { return Warehouse().GetSlot(slot)._element.get(); }

    // The result of the lookup is dereferenced at once, so the scene must be loaded before this or
    // Tile is used.
    ArenaDisplayer& Arena() { return *engine.GetWorld().FindObject("ArenaDisplayer")->GetComponent<ArenaDisplayer>(); }
    ArenaTile& Tile(int index) {
        return *engine.GetWorld().FindObject(board_layout::TileName(index))->GetComponent<ArenaTile>();
    }
    // Null both when the tile gives no element and when its element is of another class.
    NewArenaElement* View(int index) { return dynamic_cast<NewArenaElement*>(Tile(index).GetElement()); }
    // Counts the views in the whole world and not those on tiles, so one left behind by a merge or
    // a delete would show up.
    int ViewCount() { return static_cast<int>(engine.GetWorld().FindObjectsOfType<NewArenaElement>().size()); }
    static Vector2 At(int tile) { return board_layout::TileScreenPosition(tile); }
    // Null counts as hidden, so an expectation that something is not shown does not say whether it
    // exists.
    static bool Shown(const GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    bool Shown(int tile, const char* child) { return Shown(Tile(tile).GetGameObject().Find(child)); }

    void Down(Vector2 point, int finger = 1) {
        engine.GetInput().InjectTouchDown(finger, point);
        Frames(1);
    }
    void Move(Vector2 point, int finger = 1) {
        engine.GetInput().InjectTouchMove(finger, point);
        Frames(1);
    }
    void Up(Vector2 point, int finger = 1) {
        engine.GetInput().InjectTouchUp(finger, point);
        Frames(1);
    }
    // Takes two frames, which matters in tests that count the frames of an effect.
    void Tap(Vector2 point, int finger = 1) {
        Down(point, finger);
        Up(point, finger);
    }
    // Press on `from`, move there in a few steps (holding over `to`), keep the finger down.
    void DragTo(Vector2 from, Vector2 to, int finger = 1) {
        Down(from, finger);
        // Moves in quarters of the way, one frame each: from x 100 to x 500 the finger passes 200,
        // 300 and 400 and ends exactly on 500.
        for (int i = 1; i <= 4; ++i) Move(from + (to - from) * (static_cast<float>(i) / 4.0f), finger);
    }
    void Drop(Vector2 from, Vector2 to, int finger = 1) {
        DragTo(from, to, finger);
        Up(to, finger);
    }

    // Names of the effects the sound manager is playing now.
    std::set<std::string> Playing() const {
        std::set<std::string> names;
        for (AudioSource* source : ComponentSingleton<SoundManager>::Get()->GetEffectSources()) {
            if (source->IsPlaying() && source->GetClip()) names.insert(source->GetClip()->GetName());
        }
        return names;
    }
    void StopSounds() { ComponentSingleton<SoundManager>::Get()->StopAllFX(); }

    UIPopup* TopPopup() { return UIManager::Instance().GetTopPopup(); }

    // Declared before the tween system, which is constructed from it and must be destroyed first.
    Engine engine;
    TweenSystem tweens;
    std::unique_ptr<GameCore> core;
    std::filesystem::path saveFolder;
    // Not owned: it belongs to the loaded scene and is null until the first load.
    GameObject* canvas = nullptr;
    // The real HUD over the board (its capacity strip and points counter).
    bool withHud = false;
};

}  // namespace bramblewick::board_test
