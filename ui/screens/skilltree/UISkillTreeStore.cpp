/*
 * Runs the skill tree screen from the press on a node to the purchase. Start hooks the nodes found
 * under the screen to OnSkillPress, which selects a perk; RefreshVisuals, run every frame, fills
 * the panel for that selection and picks the fitting button. The buy button opens a confirmation
 * whose accept callback leads to OnPurchaseAccepted, where the conditions are tested again before
 * points are spent. The handlers share two pieces of state, the selected perk and the popup last
 * opened.
 */
#include "ui/screens/skilltree/UISkillTreeStore.h"

#include <cstddef>
#include "core/GameCore.h"
#include "data/DataMap.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "services/utils/Utils.h"
#include "data/localization/LocalizationDB.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/skilltree/UISkillTreeNode.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// Without a localization database the key itself is returned, so the panel and the alerts still
// have some text.
std::string Localize(const std::string& key, const DataMap* dataMap = nullptr) {
    return Singleton<LocalizationDB>::IsValid() ? Singleton<LocalizationDB>::Get()->GetLocalization(key, dataMap)
                                                : key;
}

}  // namespace

void UISkillTreeStore::Start() {
    _skillPointsController = UISkillTreeNode::GetSkillPointsController();
    // The callbacks outlive this call, so they capture a Ref and not `this`; once the screen is
    // gone, a press finds no store and does nothing.
    const Ref<UISkillTreeStore> self(this);
    for (UISkillTreeNode* node : Utils::FindComponents<UISkillTreeNode>(GetGameObject())) {
        node->SetOnSkillPressCallback([self](UISkillTreeNode& pressed) {
            if (UISkillTreeStore* store = self.Get()) store->OnSkillPress(pressed);
        });
    }
    SetActive(_skillInfo, false);
    SetActive(_selectionMarker, false);
}

void UISkillTreeStore::Update() {
    if (_currentSkillPointsText) {
        _currentSkillPointsText->SetText(
            std::to_string(_skillPointsController != nullptr ? _skillPointsController->GetAmount() : 0));
    }
    RefreshVisuals();
}

void UISkillTreeStore::OnSkillPress(UISkillTreeNode& skillNode) {
    _skillDBSelected = UISkillTreeNode::GetSkillTreeById(skillNode.GetSkillTreeNodeId());
    if (GameObject* marker = _selectionMarker.Get()) {
        // Moved before it is switched on, so the ring does not appear at the previous node first.
        // An id without a perk hides it.
        marker->SetPosition(skillNode.GetGameObject().GetPosition());
        marker->SetActive(_skillDBSelected != nullptr);
    }
    RefreshVisuals();
}

void UISkillTreeStore::RefreshVisuals() {
    const SkillPerk* perk = _skillDBSelected;
    // Before the first selection there is nothing to describe, and the panel stays hidden as Start
    // left it.
    if (perk == nullptr) return;

    DataMap values;
    values.Set("value", perk->_value);
    if (_skillDescriptionText) _skillDescriptionText->SetText(Localize(perk->_descriptionKey, &values));
    if (_skillCostText) _skillCostText->SetText(std::to_string(perk->_skillPointsCost));

    // Each object is switched once, so a button held down is not reset by a refresh.
    const bool unlocked =
        _skillPointsController != nullptr && _skillPointsController->IsSkillTreeNodeUnlocked(perk->_id);
    const bool reachable = !unlocked && UISkillTreeNode::HasUnlockedDependencies(*perk);
    const int32_t amount = _skillPointsController != nullptr ? _skillPointsController->GetAmount() : 0;
    // With 3 points, a reachable perk that costs 3 gets the learn button and one that costs 4 the
    // not-enough-points button. A perk out of reach gets its own button whatever the price, and a
    // learned one gets none of the three.
    const bool affordable = amount >= perk->_skillPointsCost;
    SetActive(_purchaseButton, reachable && affordable);
    SetActive(_notEnoughPointsButton, reachable && !affordable);
    SetActive(_unreachableButton, !unlocked && !reachable);
    SetActive(_skillPointIcon, !unlocked);
    if (_skillCostText) _skillCostText->GetGameObject().SetActive(!unlocked);

    for (std::size_t type = 0; type < _icons.size(); ++type) {
        SetActive(_icons[type], static_cast<std::size_t>(perk->_type) == type);
    }
    SetActive(_skillInfo, true);
}

// The Ref reads as null once the popup is gone, so no handler has to reset it.
bool UISkillTreeStore::IsPopupOpen() const { return _openedPopup.Get() != nullptr; }

void UISkillTreeStore::OpenPopup(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    _openedPopup = &UIManager::Instance().DisplayUIPopup(prefabName, std::move(dataMap));
}

// Does not ask IsPopupOpen: the button handlers do that before they call, and OnPurchaseAccepted
// must get its alert through even if the confirmation it was called from is still there. The alert
// then takes the confirmation's place in _openedPopup.
void UISkillTreeStore::ShowAlert(const std::string& descriptionKey) {
    auto map = std::make_shared<DataMap>();
    map->Set("Description", Localize(descriptionKey));
    const Ref<UISkillTreeStore> self(this);
    map->SetCallback("OnAccept", [self] {
        if (UISkillTreeStore* store = self.Get()) store->OnPurchaseCancelled();
    });
    OpenPopup(UIAlert::PREFAB_PATH, std::move(map));
}

void UISkillTreeStore::OnPurchaseSkillButtonClick() {
    if (IsPopupOpen() || _skillDBSelected == nullptr) return;
    const int32_t price = _skillDBSelected->_skillPointsCost;
    auto map = std::make_shared<DataMap>();
    // Set before Localize runs, because the same map supplies the values for the description text.
    // A price of 1 picks the key ending in "_one"; any other price, 0 included, picks the general
    // key.
    map->Set("value", std::to_string(price));
    map->Set("Description", Localize(price == 1 ? "SkillPoint_confirm_one" : "SkillPoint_confirm", map.get()));
    const Ref<UISkillTreeStore> self(this);
    map->SetCallback("OnAccept", [self] {
        if (UISkillTreeStore* store = self.Get()) store->OnPurchaseAccepted();
    });
    map->SetCallback("OnCancel", [self] {
        if (UISkillTreeStore* store = self.Get()) store->OnPurchaseCancelled();
    });
    OpenPopup(UIConfirm::PREFAB_PATH, std::move(map));
}

void UISkillTreeStore::OnPurchaseAccepted() {
    const SkillPerk* perk = _skillDBSelected;
    GameCore* core = WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr;
    // The perk is read from the current selection, not from the confirmation, so whatever is
    // selected at this moment is what gets bought.
    if (perk == nullptr || core == nullptr || _skillPointsController == nullptr) return;
    // A perk already learned is not paid for again, and one out of reach is not sold.
    if (_skillPointsController->IsSkillTreeNodeUnlocked(perk->_id) ||
        !UISkillTreeNode::HasUnlockedDependencies(*perk)) {
        RefreshVisuals();
        return;
    }
    _skillPointsController->PurchaseSkill(perk->_id, perk->_skillPointsCost, *perk);
    // The outcome is read back from the core. The perk was still locked at the check above, so
    // finding it unlocked here means that this purchase went through.
    if (!_skillPointsController->IsSkillTreeNodeUnlocked(perk->_id)) {
        // The points did not suffice: nothing was spent, so there is nothing to celebrate or save.
        ShowAlert("SkillPoint_not_enough_points");
        RefreshVisuals();
        return;
    }
    SoundManager* sound = ComponentSingleton<SoundManager>::Get();
    if (sound != nullptr && !_onPurchaseSkillPointSuccess.empty()) sound->PlayFX(_onPurchaseSkillPointSuccess, false);
    // Has to come before Save, because it applies to the next save; in the other order this
    // purchase's save would go without it.
    if (const auto& allowUpload = UiServices::Get().allowUpload) allowUpload();
    core->Save();
    ShowAlert("SkillPoint_purchased");
    RefreshVisuals();
}

void UISkillTreeStore::OnNotEnoughPointsButtonClick() {
    if (IsPopupOpen()) return;
    ShowAlert("SkillPoint_not_enough_points");
}

void UISkillTreeStore::OnUnreachableButtonClick() {
    if (IsPopupOpen()) return;
    ShowAlert("SkillPoint_unreachable");
}

void UISkillTreeStore::OnAddSkillPointsClick() {
    if (IsPopupOpen()) return;
    // The store needs no data map. It is remembered like the alerts, so the panel's buttons ignore
    // presses until it closes.
    OpenPopup(SKILL_POINTS_STORE_PATH, nullptr);
}

}  // namespace bramblewick
