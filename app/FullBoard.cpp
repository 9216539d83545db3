/*
 * Builds a crowded, producing game board in a headless engine and keeps it busy so that frames can
 * be measured on it. The constructor does the whole set-up in a fixed order: save folder, engine,
 * first scene, the way to the board, then the filling and a final check. The warehouse in the game
 * core holds the elements by slot, while tiles, canvas and camera are looked up in the scene for
 * what is seen and tapped. Frames are stepped between the changes so the scene can follow them.
 * Failures in set-up surface as exceptions.
 */
#include "app/FullBoard.h"

#include <stdlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/AutoPlayer.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "board/HudController.h"
#include "board/UISCAnimationController.h"
#include "core/GameCore.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "frame/FrameTemplates.h"
#include "frame/Game.h"
#include "frame/GameContent.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/TweenSystem.h"
#include "services/GameCanvas.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {
namespace {

// The game's own frame: a 540x960 window showing the 1080x1920 screen.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// At a STEP of 1/60 s this is 15 seconds of game time. EnterBoard uses it for two waits in a row,
// so up to 1800 frames may pass there.
constexpr int SCENE_WAIT_FRAMES = 900;

// Looks the core up on each call and turns its absence into an exception, so callers can use the
// reference without a test.
GameCore& Core() {
    GameCore* core = WeakSingleton<GameCore>::Get();
    if (core == nullptr) throw std::runtime_error("no game core");
    return *core;
}

// Callers test the element pointer first; the descriptor itself is taken to be set.
bool IsCreature(const MergeElementRuntime& element) {
    return element.GetDescriptor()->_type == MergeElementDescriptor::Element;
}

// Null until persistence exists and holds data, which EnterBoard uses as the sign that the save
// has been loaded.
MiscUISaveData* Misc() {
    GamePersistencySystem* persistency = GamePersistencySystem::Get();
    if (persistency == nullptr || persistency->GetData() == nullptr) return nullptr;
    return persistency->GetData()->_gameSpecificData._miscUISaveData.get();
}

// Speed boosters on every fourth creature, points boosters on every fifth.
std::optional<BoostersType::BoosterType> BoosterOf(int32_t slot) {
    // Speed is tested first and wins where both match: slots 1, 5, 9, 13 and 17 get speed, slots
    // 2, 7, 12 and 22 get points, and 17 fits both tests. The choice depends on the slot alone, so
    // a renewal gives the same kind again.
    if (slot % 4 == 1) return BoostersType::Speed;
    if (slot % 5 == 2) return BoostersType::Points;
    return std::nullopt;
}
// Even slots get 3 and odd slots 4. Speed slots are all odd, so they get 4; points slots vary, as
// slot 2 gives 3 and slot 7 gives 4.
int32_t BoosterLevel(int32_t slot) { return 3 + slot % 2; }

}  // namespace

FullBoard::TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-full-board-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs the writable
    // buffer, and pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    _path = pattern;
}

FullBoard::TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(_path, ec);
}

FullBoard::FullBoard(std::vector<std::filesystem::path> assetRoots, std::vector<std::filesystem::path> fonts) {
    GameLaunchOptions launch;
    launch._saveFolder = _folder.Path();
    // Set before the engine and the first scene exist, so that the temporary folder is in place
    // before the game looks for its save.
    Game::SetLaunchOptions(launch);
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.width = WIDTH;
    config.height = HEIGHT;
    config.assetRoots = std::move(assetRoots);
    config.fonts = std::move(fonts);
    _engine = std::make_unique<Engine>(config);
    _tweens = std::make_unique<TweenSystem>(*_engine);
    RegisterGameContent(*_engine);
    _engine->GetScenes().LoadScene(FrameScenes::LOADER);
    AutoPlayer::Options play;
    play.speed = 1.0;
    _player = std::make_unique<AutoPlayer>(*_engine, play);
    EnterBoard();
    FillBoard();
}

FullBoard::~FullBoard() {
    // Shutdown runs while the player and the tweens still exist; those two are then released
    // before the engine they were built on. The folder is a member and goes after this body, so a
    // save written while closing still has its place.
    _engine->Shutdown();
    _player.reset();
    _tweens.reset();
    _engine.reset();
    Messenger::Cleanup();
}

// Creatures already producing are left alone, as StartProducing taps idle ones. The two frames run
// with the new boosters and taps in place before the caller goes on.
void FullBoard::KeepBusy() {
    RenewBoosters();
    StartProducing();
    for (int i = 0; i < 2; ++i) _engine->StepFrame(STEP, true);
}

void FullBoard::RenewBoosters() {
    MergeElementsController& warehouse = Core().GetElementsController();
    for (int32_t i = 0; i < warehouse.GetCapacity(); ++i) {
        MergeElementRuntime* element = warehouse.GetSlot(i)._element.get();
        if (element == nullptr || !IsCreature(*element)) continue;
        if (const std::optional<BoostersType::BoosterType> booster = BoosterOf(i)) {
            // Clears the running booster first, so the activation starts from an empty entry and
            // not on top of the time left.
            element->GetActiveBoosters()._activeBooster[*booster].reset();
            element->ActivateBooster(*booster, BoosterLevel(i));
            element->TriggerBoosterAddedCallback();
        }
    }
}

FullBoard::Contents FullBoard::Describe() const {
    Contents contents;
    const MergeElementsController& warehouse = Core().GetElementsController();
    for (const auto& slot : warehouse.GetPool()) {
        const MergeElementRuntime* element = slot->_element.get();
        if (element == nullptr || !IsCreature(*element)) continue;
        ++contents.creatures;
        if (element->GetState() == MergeElementRuntime::Producing) ++contents.producing;
        const ActiveBoosters& boosters = element->GetActiveBoosters();
        // A creature with both kinds running counts once, so boosted cannot exceed creatures.
        if (boosters.IsBoosterActive(BoostersType::Speed) || boosters.IsBoosterActive(BoostersType::Points)) {
            ++contents.boosted;
        }
    }
    contents.stars = StarsInFlight();
    std::vector<const GameObject*> stack;
    for (const auto& root : _engine->GetWorld().GetAllRoots()) stack.push_back(root.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Children are pushed further down, so skipping an inactive object drops its whole
        // subtree, and ActiveSelf is enough without asking about the parents.
        if (!o->ActiveSelf()) continue;
        ++contents.activeObjects;
        contents.components += static_cast<int>(o->GetComponentCount());
        for (std::size_t i = 0; i < o->GetChildCount(); ++i) stack.push_back(o->GetChild(i));
    }
    return contents;
}

int FullBoard::StarsInFlight() const {
    GameCanvas* canvas = _engine->GetWorld().FindObjectOfType<GameCanvas>();
    if (canvas == nullptr || canvas->_scAnimationController == nullptr) return 0;
    int flying = 0;
    for (const Ref<GameObject>& star : canvas->_scAnimationController->_scPool) {
        // Stars are reached through the pool and not by a walk from the roots, so the parents'
        // state has to be tested too. Entries that are gone or switched off do not count.
        if (const GameObject* o = star.Get(); o != nullptr && o->ActiveInHierarchy()) ++flying;
    }
    return flying;
}

bool FullBoard::InScene(const char* name) const { return _engine->GetScenes().GetActiveScene().name == name; }

// Through the loader to the start-up screen, where the save is loaded; the tutorial is marked
// as seen there (a returning player), then the player taps into the board.
void FullBoard::EnterBoard() {
    // The test comes before each step, so a save already present costs no frame. Running out of
    // frames does not throw here; the null test after both waits does.
    for (int i = 0; i < SCENE_WAIT_FRAMES && Misc() == nullptr; ++i) _engine->StepFrame(STEP, false);
    for (int i = 0; i < SCENE_WAIT_FRAMES && !InScene(FrameScenes::STARTUP) && !InScene(FrameScenes::MAIN_MENU);
         ++i) {
        _engine->StepFrame(STEP, false);
    }
    MiscUISaveData* misc = Misc();
    if (misc == nullptr) throw std::runtime_error("the game never loaded a save");
    // Has to be set before ReachBoard, since Check rejects a board with the tutorial on it.
    misc->_hasFinishedTutorial = true;
    if (!_player->ReachBoard()) throw std::runtime_error("the board never opened: " + _player->Error());
}

void FullBoard::FillBoard() {
    ArenaDisplayer* arena = _engine->GetWorld().FindObjectOfType<ArenaDisplayer>();
    if (arena == nullptr) throw std::runtime_error("no board in the game scene");
    GameCore& core = Core();
    MergeElementsController& warehouse = core.GetElementsController();
    // As large as the board can grow, every slot a creature (levels 1 to 30 in turn).
    warehouse.IncreaseCapacity(static_cast<int32_t>(arena->GetTiles().size()), true);
    // A frame runs between growing and clearing, because the loop below passes over tiles that are
    // not initialized.
    _engine->StepFrame(STEP, false);
    // What a new game starts with goes, views and all.
    for (const Ref<ArenaTile>& ref : arena->GetTiles()) {
        ArenaTile* tile = ref.Get();
        if (tile != nullptr && tile->IsInitialized() && !tile->GetElementPool()->IsEmpty()) arena->RemoveElement(*tile);
    }
    for (int i = 0; i < 3; ++i) _engine->StepFrame(STEP, false);
    for (int32_t i = 0; i < warehouse.GetCapacity(); ++i) {
        // Gives 0, 7, 14, 21, 28, 5 and so on. As 7 and 30 share no factor, 30 slots in a row take
        // each value from 0 to 29 once.
        const int32_t level = (i * 7) % 30;
        std::shared_ptr<MergeElementRuntime> element =
            warehouse.AddGameElementAt(MergeElementDescriptor::Element, level, i);
        // A slot that could not be filled is passed over here and makes Check throw at the end.
        if (element == nullptr) continue;
        // Hatched already: eggs would wait for a tap.
        element->SetState(MergeElementRuntime::Idle);
        if (const auto booster = BoosterOf(i)) element->ActivateBooster(*booster, BoosterLevel(i));
    }
    // The views appear with their spawn effect.
    for (int i = 0; i < 180; ++i) _engine->StepFrame(STEP, false);
    // Boosters were activated before the views had appeared, so their callbacks are triggered now,
    // after 180 frames or 3 seconds of game time.
    for (int32_t i = 0; i < warehouse.GetCapacity(); ++i) {
        if (MergeElementRuntime* element = warehouse.GetSlot(i)._element.get()) element->TriggerBoosterAddedCallback();
    }
    // The arena controller is given the same capacity as the warehouse before the tapping starts.
    core.GetArenaController().SetCapacity(warehouse.GetCapacity());
    StartProducing();
    // Productions complete by themselves; stars take off towards the HUD.
    for (int i = 0; i < 600; ++i) _engine->StepFrame(STEP, false);
    Check();
}

// Taps every idle creature, as a player starts production.
void FullBoard::StartProducing() {
    ArenaDisplayer* arena = _engine->GetWorld().FindObjectOfType<ArenaDisplayer>();
    Camera* camera = _engine->GetMainCamera();
    if (arena == nullptr || camera == nullptr) return;
    for (const Ref<ArenaTile>& ref : arena->GetTiles()) {
        ArenaTile* tile = ref.Get();
        if (tile == nullptr || tile->IsFree() || tile->GetElementPool() == nullptr) continue;
        const MergeElementRuntime* element = tile->GetElementPool()->_element.get();
        if (element == nullptr || !IsCreature(*element) || element->GetState() != MergeElementRuntime::Idle) continue;
        // The tap goes through the player at the tile's place on screen, so the main camera must
        // already show the board.
        _player->Tap(camera->WorldToScreenPoint(tile->GetPivotPosition()).XY());
    }
}

void FullBoard::Check() const {
    GameCanvas* canvas = _engine->GetWorld().FindObjectOfType<GameCanvas>();
    if (canvas == nullptr || canvas->_HUD == nullptr || !canvas->_HUD->GetGameObject().ActiveInHierarchy()) {
        throw std::runtime_error("the HUD is not on screen");
    }
    int cards = 0;
    std::vector<const GameObject*> stack;
    for (const auto& root : _engine->GetWorld().GetAllRoots()) stack.push_back(root.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        // rfind with position 0 matches at the start of the name alone, so this is a prefix test.
        if (o->GetName().rfind("StoreCard_", 0) == 0) ++cards;
        for (std::size_t i = 0; i < o->GetChildCount(); ++i) stack.push_back(o->GetChild(i));
    }
    if (cards == 0) throw std::runtime_error("the store strip shows no cards");
    if (_engine->GetWorld().FindObject("UITutorial") != nullptr || UIManager::Instance().IsAnyPopupDisplayed()) {
        throw std::runtime_error("the tutorial or a popup covers the board");
    }
    const MergeElementsController& warehouse = Core().GetElementsController();
    for (const auto& slot : warehouse.GetPool()) {
        // IsEmpty is tested first, so the element is not dereferenced in an empty slot. One slot
        // in another state is enough to reject the whole board.
        if (slot->IsEmpty() || slot->_element->GetState() != MergeElementRuntime::Producing) {
            throw std::runtime_error("a slot of the board is empty or idle");
        }
    }
}

}  // namespace bramblewick
