/*
 * Shows one board element as a gift, an egg, a creature or a booster, and turns taps into changes
 * of its state. DoStart takes the element from the tile, spawns the look and, for a creature,
 * registers callbacks and creates overlays on the game canvas. From then on the element's state
 * decides what is seen: handlers change the state first and then call RefreshVisuals or
 * RefreshProducing. Opening a gift or an egg takes two steps, a tap that starts the animation and
 * an animation event that completes the change. DoDestroy removes the overlays and callbacks,
 * which would otherwise outlive the view.
 */
#include "board/NewArenaElement.h"
#include "base/MessageNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "board/ArenaTile.h"
#include "board/BoardServices.h"
#include "board/DragableColliderHandler.h"
#include "board/ClickableColliderHandler.h"
#include "board/HudController.h"
#include "board/MonsterAnimatorController.h"
#include "board/UIBoosterIndicator.h"
#include "board/UIPointsProgressBar.h"
#include "board/UISCAnimationController.h"
#include "core/GameCore.h"
#include "core/MergeElementDescriptors.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"
#include "services/GameCanvas.h"
#include "services/utils/Utils.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    return o != nullptr && o->ActiveSelf();
}

GameCanvas* FindGameCanvas() { return Engine::Current().GetWorld().FindObjectOfType<GameCanvas>(); }

// The creature template of a level: the level resources when loaded, else the standard path.
std::string CreaturePrefab(int32_t level) {
    if (const DataBase* database = Singleton<DataBase>::Get()) {
        const auto& resources = database->_levelsResourcesDB._levelsResources;
        if (level >= 0 && static_cast<std::size_t>(level) < resources.size()) {
            return resources[static_cast<std::size_t>(level)]._prefab;
        }
    }
    // Level 7 gives "Prefabs/Monsters/Monster_07". The fixed part has 25 characters, so even the
    // longest int fits in the 40 bytes.
    char path[40];
    std::snprintf(path, sizeof path, "Prefabs/Monsters/Monster_%02d", static_cast<int>(level));
    return path;
}

void SetSprite(const Ref<GameObject>& object, const std::string& path) {
    GameObject* o = object.Get();
    SpriteRenderer* sprite = o != nullptr ? o->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    if (sprite != nullptr) sprite->SetSprite(Engine::Current().GetImages().LoadSprite(path));
}

// The booster's medallion for its level (wood, bronze, silver, gold, jewelled gold, with as many
// pips as levels above the first); the look's template carries the first level's.
std::string BoosterPicture(MergeElementDescriptor::Type type, int32_t level) {
    // A level outside the range gets the nearest existing picture: -1 shows picture 0, and
    // anything too high shows the last one.
    const int32_t shown = std::clamp(level, 0, MergeElementDescriptors::BOOSTER_LEVELS - 1);
    return std::string(type == MergeElementDescriptor::Speed ? "Images/Gameplay/booster_speed_" : "Images/Gameplay/booster_points_") +
           std::to_string(shown);
}

// Three neighbouring levels share an egg, by integer division: levels 3, 4 and 5 all give egg_01,
// or egg_01_cracked once opened.
std::string EggPicture(int32_t level, bool cracked) {
    char path[48];
    std::snprintf(path, sizeof path, "Images/Gameplay/egg_%02d%s", static_cast<int>(level / 3), cracked ? "_cracked" : "");
    return path;
}

}  // namespace

// False as well while no element has been taken, so a true result also means that _elementRuntime
// can be used.
bool NewArenaElement::IsMonster() const {
    return _elementRuntime != nullptr && _elementRuntime->GetDescriptor()->_type == MergeElementDescriptor::Element;
}

// Everything starts hidden, because the element that decides which part to show is only taken in
// DoStart.
void NewArenaElement::DoAwake() {
    SetShown(_animatedGO, false);
    SetShown(_egg, false);
    SetShown(_gift, false);
    SetShown(_spawnFX, false);
}

// The look is spawned inside _animatedGO, so RefreshVisuals shows and hides it through that
// holder. Returns null when the holder or the template is absent, and callers must check for it.
GameObject* NewArenaElement::SpawnLook(const std::string& prefabName) {
    GameObject* holder = _animatedGO.Get();
    if (holder == nullptr) return nullptr;
    if (!GetEngine().GetTemplates().Has(prefabName)) {
        std::cerr << "bramblewick: no template at resource path '" << prefabName << "'; the element has no look\n";
        return nullptr;
    }
    return &Utils::SpawnInObject(prefabName, *holder);
}

void NewArenaElement::DoStart() {
    GameCore* core = board_services::Core();
    // May stay null; OnClickUp then treats the arena as full and starts no production.
    _arenaController = core != nullptr ? &core->GetArenaController() : nullptr;
    const ArenaTile* tile = GetTile();
    _elementRuntime = tile != nullptr && tile->IsInitialized() ? tile->GetElementPool()->_element : nullptr;
    // Without an element the view stays hidden as DoAwake left it, with no callbacks registered.
    if (_elementRuntime == nullptr) return;
    ApplyLooks();
    switch (_elementRuntime->GetDescriptor()->_type) {
        case MergeElementDescriptor::Points:
        case MergeElementDescriptor::Speed: {
            const MergeElementDescriptor& booster = *_elementRuntime->GetDescriptor();
            GameObject* look = SpawnLook(booster._type == MergeElementDescriptor::Points ? POINTS_BOOSTER_PREFAB : SPEED_BOOSTER_PREFAB);
            if (look != nullptr) SetSprite(Ref<GameObject>(look), BoosterPicture(booster._type, booster._level));
            break;
        }
        case MergeElementDescriptor::Element: {
            if (GameObject* creature = SpawnLook(CreaturePrefab(_elementRuntime->GetDescriptor()->_level))) {
                creature->SetLocalPosition(_creatureLookOffset);
                // Stays empty if the creature has no look or no such component; the animation
                // calls then do nothing.
                _monsterController = creature->GetComponent<MonsterAnimatorController>();
            }
            // Both callbacks point at this view, so DoDestroy has to take them back if the element
            // lives on.
            _elementRuntime->SetPointsGainedCallback(Callback<>::Make<&NewArenaElement::OnElementProduceSC>(this));
            _elementRuntime->SetBoosterAddedCallback(
                Callback<const ActiveBooster&>::Make<&NewArenaElement::OnBoosterAddedCallback>(this));
            CreateOverlays();
            break;
        }
        default: break;
    }
    // Only an element never shown before gets the spawn effect. One whose view is made again, for
    // example after the board was rebuilt, appears at once in its present state.
    if (_elementRuntime->IsNewElement()) {
        SpawnFX();
    } else {
        RefreshVisuals();
    }
    // Comes last because it needs the creature and the progress bar made above. An element that is
    // already producing gets its bar, its animation and its drag lock here.
    if (IsMonster()) RefreshProducing();
}

void NewArenaElement::ApplyLooks() {
    SetSprite(_egg, EggPicture(_elementRuntime->GetDescriptor()->_level, false));
    // The id picks one of four gift pictures, so an element keeps the same one whenever its view
    // is rebuilt: id 6 gives gift_2.
    SetSprite(_gift, "Images/Gameplay/gift_" + std::to_string(_elementRuntime->_id % 4));
}

// The overlays are spawned on the canvas layer and not under this object. They therefore neither
// move nor disappear with it: DoUpdate has to place them and DoDestroy has to destroy them. If the
// layer or a template is absent, the creature works without that overlay.
void NewArenaElement::CreateOverlays() {
    GameCanvas* canvas = FindGameCanvas();
    GameObject* layer = canvas != nullptr ? canvas->_UIGameplay.Get() : nullptr;
    if (layer == nullptr) {
        std::cerr << "bramblewick: no gameplay layer on the game canvas; the creature shows no overlays\n";
        return;
    }
    const auto& templates = GetEngine().GetTemplates();
    if (templates.Has(PROGRESS_BAR_PREFAB)) {
        if (auto* bar = Utils::SpawnInObject<UIPointsProgressBar>(PROGRESS_BAR_PREFAB, *layer)) {
            _progressBar = bar;
            bar->Init(_elementRuntime);
        }
    } else {
        std::cerr << "bramblewick: no template at resource path '" << PROGRESS_BAR_PREFAB << "'\n";
    }
    if (templates.Has(BOOSTER_INDICATOR_PREFAB)) {
        if (auto* indicator = Utils::SpawnInObject<UIBoosterIndicator>(BOOSTER_INDICATOR_PREFAB, *layer)) {
            _boosterIndicator = indicator;
            indicator->Init(_elementRuntime);
        }
    } else {
        std::cerr << "bramblewick: no template at resource path '" << BOOSTER_INDICATOR_PREFAB << "'\n";
    }
}

void NewArenaElement::PlayAnimation(const char* name) {
    if (Animator* animator = GetGameObject().GetComponent<Animator>()) animator->Play(name);
}

// The flag has to be set before RefreshVisuals, which then hides the gift, egg and look until the
// effect is large enough to cover their appearance. MarkAsOld keeps a later view of the same
// element from playing the effect again.
void NewArenaElement::SpawnFX() {
    SetShown(_spawnFX, true);
    PlayAnimation(SPAWN_FX_ANIMATION);
    _isAnimatingSpawnFX = true;
    RefreshVisuals();
    TryPlaySound();
    _elementRuntime->MarkAsOld();
}

// From here on the element is visible and accepts taps, while the effect is still running.
void NewArenaElement::OnSpawnFXMaxSize() {
    _isAnimatingSpawnFX = false;
    RefreshVisuals();
}

// Relies on OnSpawnFXMaxSize having come first: until the flag is cleared, the egg stays hidden
// and OnClickUp ignores the tap made here.
void NewArenaElement::OnSpawnFXFinished() {
    SetShown(_spawnFX, false);
    // The tutorial's first egg hatches by itself.
    if (IsShown(_egg) && !board_services::HasFinishedTutorial()) OnClickUp(GetGameObject());
}

// Derives all three parts from the state alone, so it can be repeated at any time and needs no
// knowledge of the previous state.
void NewArenaElement::RefreshVisuals() {
    if (_elementRuntime == nullptr) return;
    if (_isAnimatingSpawnFX) {
        SetShown(_animatedGO, false);
        SetShown(_egg, false);
        SetShown(_gift, false);
        return;
    }
    const MergeElementRuntime::State state = _elementRuntime->GetState();
    using S = MergeElementRuntime;
    // The opening states show two parts at once, so the animation can pass from one to the other:
    // Opening has egg and creature, OpeningGiftClosed has gift and egg, OpeningGiftIdle has gift
    // and look.
    SetShown(_animatedGO, state == S::OpeningGiftIdle || state == S::Opening || state == S::Idle || state == S::Producing);
    SetShown(_egg, state == S::OpeningGiftClosed || state == S::Closed || state == S::Opening);
    SetShown(_gift, state == S::Gift || state == S::OpeningGiftClosed || state == S::OpeningGiftIdle);
    // A booster is dragged onto a creature, never tapped.
    if (_elementRuntime->IsBooster() && state == S::Idle && _hasClick) SetClickable(false);
}

// To be called after each switch between Idle and Producing, since it brings the drag lock, the
// creature's animation and the progress bar in line with the new state. A producing creature
// cannot be dragged.
void NewArenaElement::RefreshProducing() {
    if (_elementRuntime == nullptr) return;
    const bool producing = _elementRuntime->GetState() == MergeElementRuntime::Producing;
    if (DragableColliderHandler* drag = GetDragHandler()) drag->SetDragEnabled(!producing);
    RefreshMonsterAnimation();
    UIPointsProgressBar* bar = _progressBar.Get();
    if (producing) {
        if (bar != nullptr) bar->Show();
    } else {
        _elementRuntime->Reset();
        if (bar != nullptr) bar->Hide();
    }
    // Done after Reset, so the bar is redrawn from the element as it is after the reset.
    if (bar != nullptr) bar->RefreshVisuals();
}

void NewArenaElement::RefreshMonsterAnimation() {
    if (MonsterAnimatorController* monster = _monsterController.Get()) {
        monster->SetProducing(_elementRuntime != nullptr && _elementRuntime->GetState() == MergeElementRuntime::Producing);
    }
}

// Picks the clip by the element's current state, so callers must change the state before calling.
void NewArenaElement::TryPlaySound() {
    if (_elementRuntime == nullptr) return;
    if (_elementRuntime->IsElementFromMerge()) {
        // The merge has its own sound.
        _elementRuntime->SetElementFromMerge(false);
        return;
    }
    const MergeElementRuntime::State state = _elementRuntime->GetState();
    if (state == MergeElementRuntime::Producing) return;
    // The spawn sound is also the fallback: a gift or egg without its own opening clip plays this
    // one.
    AudioClipPtr clip = _soundSpawn;
    if ((state == MergeElementRuntime::OpeningGiftClosed || state == MergeElementRuntime::OpeningGiftIdle) && _soundGiftOpen) {
        clip = _soundGiftOpen;
    } else if (state == MergeElementRuntime::Opening && _soundEggOpen) {
        clip = _soundEggOpen;
    }
    PlaySound(clip);
}

// The element moves to its next state first, because both the visuals and the choice of sound
// depend on it.
void NewArenaElement::OpenGift() {
    _elementRuntime->OpenGift();
    RefreshVisuals();
    PlayAnimation(GIFT_OPENING_ANIMATION);
    TryPlaySound();
}

// Completes what OpenGift began: the element takes its initial state, and the refresh shows the
// parts that belong to it.
void NewArenaElement::OnGiftOpenedAnimationFinished() {
    if (_elementRuntime == nullptr) return;
    _elementRuntime->SetInitialState();
    RefreshVisuals();
}

// The egg stays in Opening until the animation event arrives. Further taps in between do nothing,
// as OnClickUp has no case for that state.
void NewArenaElement::OpenEgg() {
    _elementRuntime->SetState(MergeElementRuntime::Opening);
    SetSprite(_egg, EggPicture(_elementRuntime->GetDescriptor()->_level, true));
    RefreshVisuals();
    PlayAnimation(EGG_OPENING_ANIMATION);
    TryPlaySound();
}

void NewArenaElement::OnEggOpenedAnimationFinished() {
    if (_elementRuntime == nullptr) return;
    _elementRuntime->SetState(MergeElementRuntime::Idle);
    RefreshVisuals();
}

// Also called by OnSpawnFXFinished, without a real tap. Each tap makes one step: a gift or an egg
// starts to open, and a creature switches between idle and producing.
void NewArenaElement::OnClickUp(GameObject& /*gameObject*/) {
    if (_isAnimatingSpawnFX || _elementRuntime == nullptr) return;
    switch (_elementRuntime->GetState()) {
        case MergeElementRuntime::Gift: OpenGift(); break;
        case MergeElementRuntime::Closed: OpenEgg(); break;
        case MergeElementRuntime::Idle: {
            // Boosters are Idle too, but have nothing to produce.
            if (!IsMonster()) break;
            // Free capacity is needed only to start producing; stopping, in the Producing case
            // below, is possible even in a full arena. A refused start leaves the state alone and
            // plays the capacity strip's animation.
            if (_arenaController == nullptr || !_arenaController->HasFreeCapacity()) {
                GameCanvas* canvas = FindGameCanvas();
                if (canvas != nullptr && canvas->_HUD != nullptr) canvas->_HUD->PlayCapacityReachedAnimation();
                break;
            }
            _elementRuntime->SetState(MergeElementRuntime::Producing);
            RefreshProducing();
            break;
        }
        case MergeElementRuntime::Producing:
            _elementRuntime->SetState(MergeElementRuntime::Idle);
            RefreshProducing();
            break;
        default: break;
    }
}

// Only a producing creature reacts, because RefreshProducing has locked its dragging: the sound
// and the tile's animation tell the player why it does not follow the finger. In other states the
// drag handler deals with the movement.
void NewArenaElement::OnClickMovingDrag(GameObject& /*gameObject*/) {
    if (_elementRuntime == nullptr || _elementRuntime->GetState() != MergeElementRuntime::Producing) return;
    PlaySound(_moveNotAllowed);
    if (ArenaTile* tile = GetTile()) {
        if (Animator* animator = tile->GetGameObject().GetComponent<Animator>()) animator->Play(TILE_LOCK_DRAG_ANIMATION);
    }
}

// Called by the element when it has produced. This method only displays the gain, with the active
// boosters counted in; it adds no points itself.
void NewArenaElement::OnElementProduceSC() {
    if (_elementRuntime == nullptr) return;
    const LInt amount = _elementRuntime->GetDescriptor()->GetProductionSc(_elementRuntime->GetActiveBoosters());
    UIPointsProgressBar* bar = _progressBar.Get();
    if (bar != nullptr) {
        bar->DisplayPoints(amount.GetStringValue(false, true));
        GameCanvas* canvas = FindGameCanvas();
        if (canvas != nullptr && canvas->_scAnimationController != nullptr) {
            // The flight starts at the progress bar, so a creature without a bar has no points
            // animation either.
            canvas->_scAnimationController->StartAnimation(bar->GetGameObject().GetPosition());
        }
    }
    if (MonsterAnimatorController* monster = _monsterController.Get()) monster->SetJumpPoints(true);
    if (!board_services::HasFinishedTutorial()) Messenger::Broadcast(Messages::ON_TUTORIAL_ELEMENT_PRODUCING);
}

// DoUpdate runs first so that the indicator is already at the creature's place when it displays
// the booster.
void NewArenaElement::OnBoosterAddedCallback(const ActiveBooster& activeBooster) {
    DoUpdate();
    if (UIBoosterIndicator* indicator = _boosterIndicator.Get()) {
        const float value = activeBooster._booster != nullptr ? activeBooster._booster->_value : 0.0f;
        // Fractions are dropped for display: a value of 2.75 is shown as 2. An entry without a
        // booster counts as 0.
        indicator->DisplayBooster(activeBooster._boosterType, SaturatingCast<int>(std::floor(value)));
    }
}

// Moves the overlays to the pivot's present position, as they do not follow this object by
// themselves. Without a pivot only the visuals are refreshed.
void NewArenaElement::DoUpdate() {
    RefreshVisuals();
    const GameObject* pivot = _pivotProgressBar.Get();
    if (pivot == nullptr) return;
    const Vector3 position = pivot->GetPosition();
    if (UIPointsProgressBar* bar = _progressBar.Get()) bar->UpdatePosition(position);
    if (UIBoosterIndicator* indicator = _boosterIndicator.Get()) indicator->UpdatePosition(position);
}

void NewArenaElement::DoDestroy() {
    if (UIPointsProgressBar* bar = _progressBar.Get()) GetEngine().Destroy(bar->GetGameObject());
    if (UIBoosterIndicator* indicator = _boosterIndicator.Get()) GetEngine().Destroy(indicator->GetGameObject());
    // An element that lives on (the board was rebuilt) must not call a view that is gone.
    if (_elementRuntime != nullptr) {
        // The receiver is compared because a new view of the same element may have registered
        // already; clearing without the check would cut that view off from its element.
        if (_elementRuntime->_onPointsGained.Receiver() == this) _elementRuntime->SetPointsGainedCallback({});
        if (_elementRuntime->_onBoosterAdded.Receiver() == this) _elementRuntime->SetBoosterAddedCallback({});
    }
}

void NewArenaElement::OnStartDrag(Vector3 screenTouchPosition) {
    if (UIBoosterIndicator* indicator = _boosterIndicator.Get()) indicator->Hide();
    ArenaElementBase::OnStartDrag(screenTouchPosition);
}

// Hidden again on each move, so an indicator that was displayed after the drag began does not stay
// behind.
bool NewArenaElement::OnMovingDrag(GameObject* targetCollider, Vector3 screenTouchPosition) {
    if (UIBoosterIndicator* indicator = _boosterIndicator.Get()) indicator->Hide();
    return ArenaElementBase::OnMovingDrag(targetCollider, screenTouchPosition);
}

// The link from the animation clips to the handlers: the strings must match the event names in the
// clips exactly, and other names are ignored.
void NewArenaElement::OnAnimationEvent(const std::string& functionName) {
    if (functionName == "OnSpawnFXMaxSize") {
        OnSpawnFXMaxSize();
    } else if (functionName == "OnSpawnFXFinished") {
        OnSpawnFXFinished();
    } else if (functionName == "OnGiftOpenedAnimationFinished") {
        OnGiftOpenedAnimationFinished();
    } else if (functionName == "OnEggOpenedAnimationFinished") {
        OnEggOpenedAnimationFinished();
    }
}

// Without a main camera the world position is returned unconverted.
Vector2 NewArenaElement::GetTutorialScreenPosition() const {
    const Vector3 position = GetGameObject().GetPosition();
    const Camera* camera = Engine::Current().GetMainCamera();
    return camera != nullptr ? camera->WorldToScreenPoint(position).XY() : position.XY();
}

// Returns -1 while there is no element, which cannot be mistaken for a real level, as those start
// at 0.
int32_t NewArenaElement::GetTutorialElementLevel() const {
    return _elementRuntime != nullptr ? _elementRuntime->GetDescriptor()->_level : -1;
}

// Gifts and eggs that hold a creature do not count until they are fully open. IsMonster has
// already ruled out a null element.
bool NewArenaElement::IsTutorialCreature() const {
    if (!IsMonster()) return false;
    const MergeElementRuntime::State state = _elementRuntime->GetState();
    return state == MergeElementRuntime::Idle || state == MergeElementRuntime::Producing;
}

// Compares addresses, so another element of the same type and level does not match.
bool NewArenaElement::ShowsTutorialElement(const MergeElementRuntime& element) const {
    // A view made this frame takes its element from its tile when it starts; the tile knows it now.
    if (_elementRuntime != nullptr) return _elementRuntime.get() == &element;
    const ArenaTile* tile = GetTile();
    return tile != nullptr && tile->IsInitialized() && tile->GetElementPool()->_element.get() == &element;
}

}  // namespace bramblewick
