#pragma once
// The skill tree screen: the perks as nodes joined by links, the player's skill points, and an
// information panel for the pressed perk with its description, its price and one of three
// buttons: learn, not enough points, or out of reach. Learning goes through a confirmation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include "core/Data.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/IUiPopupContainer.h"

namespace bramblewick {

class DataMap;
class SkillPointsController;
class UIPopup;
class UISkillTreeNode;

class UISkillTreeStore : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/SkillTree/UISkillTreeStore";
    static constexpr const char* SKILL_POINTS_STORE_PATH = "Prefabs/UI/UISkillPointsStore";

    void OnSkillPress(UISkillTreeNode& skillNode);
    void RefreshVisuals();

    // Each of these opens a popup; presses while the popup one of them opened is still there are
    // ignored, so a double press never stacks two of them.
    void OnPurchaseSkillButtonClick();
    void OnNotEnoughPointsButtonClick();
    void OnUnreachableButtonClick();
    void OnAddSkillPointsClick();

    // Learns the selected perk. Only a purchase that really went through is celebrated and saved.
    void OnPurchaseAccepted();
    void OnPurchaseCancelled() {}

    const SkillPerk* GetSelectedSkill() const { return _skillDBSelected; }

    // Set in the template.
    Ref<GameObject> _skillInfo;
    Ref<Text> _currentSkillPointsText;
    Ref<Text> _skillDescriptionText;
    Ref<Text> _skillCostText;
    Ref<GameObject> _purchaseButton;
    Ref<GameObject> _notEnoughPointsButton;
    Ref<GameObject> _unreachableButton;
    Ref<GameObject> _skillPointIcon;
    std::array<Ref<GameObject>, SkillPerk::MAX> _icons;  // by SkillPerk::SkillType
    std::string _onPurchaseSkillPointSuccess;           // effect clip name
    // Optional ring moved onto the pressed node.
    Ref<GameObject> _selectionMarker;

protected:
    void Start() override;
    void Update() override;

private:
    bool IsPopupOpen() const;
    void OpenPopup(const std::string& prefabName, std::shared_ptr<DataMap> dataMap);
    void ShowAlert(const std::string& descriptionKey);

    SkillPointsController* _skillPointsController = nullptr;
    const SkillPerk* _skillDBSelected = nullptr;
    Ref<UIPopup> _openedPopup;
};

}  // namespace bramblewick
