#pragma once
// The always-visible top bar of the board: player level, points, points per second, skill points
// and gems, the arena-capacity strip and the skill-tree notification mark. Its buttons open the
// stores, the skill tree and the shop, and go back to the main menu. It also starts the tutorial
// for a new player once loading is complete.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/popups/UIElement.h"

namespace bramblewick {

class HudElement;
class UIArenaCapacity;
class UIPopup;
struct MiscUISaveData;

class HudController : public UIElement {
public:
    static constexpr const char* POINTS_STORE_PATH = "Prefabs/UI/UIPointsStore";
    static constexpr const char* SKILL_TREE_PATH = "Prefabs/UI/SkillTree/UISkillTreeStore";
    static constexpr const char* SKILL_POINTS_STORE_PATH = "Prefabs/UI/UISkillPointsStore";
    static constexpr const char* IAP_SHOP_PATH = "Prefabs/UI/IAPShop";
    static constexpr const char* TUTORIAL_PATH = "Prefabs/UI/Tutorial/UITutorial";
    static constexpr const char* PER_SECOND_SUFFIX = " / sec";

    GameObject* GetWorldPosSCTargetPivot() const { return _SCTargetPivot.Get(); }
    // The save's UI flags; none while no save is loaded.
    MiscUISaveData* GetSaveData() const;

    // Button handlers.
    void OnPointsClick();
    void OnSkillPointsClick();
    void OnAddSkillPointsClick();
    void OnHCClick();
    void OnOptionsButtonPressed();
    // A click on the HUD never hides it.
    void OnUiElementClick() override {}

    // Message handlers.
    void OnSkillPointAdded();
    void OnLoadingCompleted();

    void RefreshNotificaionIconVisuals();
    void PlayCapacityReachedAnimation();
    void StartTutorial();

    // Writes the five values from the core now (also done every frame).
    void RefreshValues();

    Ref<HudElement> _levelGO;
    Ref<HudElement> _SCGO;
    Ref<HudElement> _SCFrequencyGO;
    Ref<HudElement> _skillPointsGO;
    Ref<HudElement> _HCGO;
    Ref<GameObject> _skillPointNotificationIcon;
    Ref<GameObject> _SCTargetPivot;
    Ref<UIArenaCapacity> _arenaCapacity;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Opens a popup on top unless the one this HUD opened last is still displayed, so a quick
    // second press does not stack a second store.
    bool OpenPopup(const std::string& prefabName);
    void PlayClick();

    Ref<UIPopup> _openedPopup;
    Ref<GameObject> _tutorial;
    bool _subscribed = false;
};

}  // namespace bramblewick
