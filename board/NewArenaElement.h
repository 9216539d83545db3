#pragma once
// The view of one live element on its tile: a wrapped gift, an egg, a creature or a booster, with
// its spawn and opening animations. Taps open the gift, hatch the egg and switch production on
// and off; a creature also carries its production bar and booster indicator on the canvas.
#include <string>

#include "board/ArenaElementBase.h"
#include "core/ActiveBooster.h"
#include "ui/screens/tutorial/ITutorialArenaElement.h"

namespace bramblewick {

class ArenaController;
class MonsterAnimatorController;
class UIBoosterIndicator;
class UIPointsProgressBar;

class NewArenaElement : public ArenaElementBase, public ITutorialArenaElement {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Gameplay/NewArenaElement";
    static constexpr const char* SPAWN_FX_ANIMATION = "ElementSpawnFX";
    static constexpr const char* GIFT_OPENING_ANIMATION = "GiftOpening";
    static constexpr const char* EGG_OPENING_ANIMATION = "EggOpening";
    static constexpr const char* TILE_LOCK_DRAG_ANIMATION = "TileLockDrag";
    static constexpr const char* PROGRESS_BAR_PREFAB = "Prefabs/UI/UIPointsProgressBar";
    static constexpr const char* BOOSTER_INDICATOR_PREFAB = "Prefabs/UI/UIBoosterIndicator";
    static constexpr const char* POINTS_BOOSTER_PREFAB = "Prefabs/Gameplay/PointArenaElement";
    static constexpr const char* SPEED_BOOSTER_PREFAB = "Prefabs/Gameplay/SpeedArenaElement";

    bool IsMonster() const;
    void SpawnFX();
    void RefreshVisuals();
    void RefreshProducing();
    void RefreshMonsterAnimation();
    void TryPlaySound();
    void OpenGift();
    void OpenEgg();
    void OnElementProduceSC();
    void OnBoosterAddedCallback(const ActiveBooster& activeBooster);
    // Animation events.
    void OnSpawnFXMaxSize();
    void OnSpawnFXFinished();
    void OnGiftOpenedAnimationFinished();
    void OnEggOpenedAnimationFinished();

    bool IsAnimatingSpawnFX() const { return _isAnimatingSpawnFX; }
    MergeElementRuntime* GetElementRuntime() const { return _elementRuntime.get(); }
    UIPointsProgressBar* GetProgressBar() const { return _progressBar.Get(); }
    UIBoosterIndicator* GetBoosterIndicator() const { return _boosterIndicator.Get(); }

    // Drags also hide the booster indicator.
    void OnStartDrag(Vector3 screenTouchPosition) override;
    bool OnMovingDrag(GameObject* targetCollider, Vector3 screenTouchPosition) override;
    void OnClickMovingDrag(GameObject& gameObject) override;
    void OnClickUp(GameObject& gameObject) override;

    // What the tutorial reads.
    Vector2 GetTutorialScreenPosition() const override;
    int32_t GetTutorialElementLevel() const override;
    bool IsTutorialCreature() const override;
    bool ShowsTutorialElement(const MergeElementRuntime& element) const override;
    GameObject& GetTutorialObject() override { return GetGameObject(); }

    // Layout, set by the template.
    Ref<GameObject> _pivotProgressBar;
    Ref<GameObject> _egg;
    Ref<GameObject> _gift;
    Ref<GameObject> _spawnFX;
    AudioClipPtr _soundSpawn;
    AudioClipPtr _moveNotAllowed;
    // Optional: the opening sounds of a gift and of an egg (the spawn sound when none).
    AudioClipPtr _soundGiftOpen;
    AudioClipPtr _soundEggOpen;
    // Where a creature's look stands inside _animatedGO (creatures stand on their feet, boosters
    // are centred).
    Vector3 _creatureLookOffset;

    Ref<UIPointsProgressBar> _progressBar;
    Ref<UIBoosterIndicator> _boosterIndicator;
    ArenaController* _arenaController = nullptr;
    std::shared_ptr<MergeElementRuntime> _elementRuntime;
    bool _isAnimatingSpawnFX = false;
    Ref<MonsterAnimatorController> _monsterController;

protected:
    void DoAwake() override;
    void DoStart() override;
    void DoUpdate() override;
    void DoDestroy() override;
    void OnAnimationEvent(const std::string& functionName) override;

private:
    void PlayAnimation(const char* name);
    // Shows the egg of the element's family and one of the gift wrappings.
    void ApplyLooks();
    GameObject* SpawnLook(const std::string& prefabName);
    void CreateOverlays();
};

}  // namespace bramblewick
