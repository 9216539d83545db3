#pragma once
// The skill-point store: the player picks how many skill points to buy (at least one); the price
// is twice the hard-currency prices of the creature levels from the player's level upwards.
#include <cstdint>
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/screens/stores/UICurrencyStore.h"

namespace bramblewick {

class HardCurrencyController;
class SkillPointsController;

class UISkillPointsStore : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UISkillPointsStore";
    static constexpr const char* CONFIRM_CONTENT_PATH = "Prefabs/UI/DynamicContent/ConfirmSkillPointsDynamicContent";

    void RefreshVisuals();
    void RefreshCost();
    int32_t GetCurrentSkillPoints() const { return _currentSkillPoints; }
    int32_t GetCurrentHCCost() const { return _currentHCCost; }

    void OnIncreaseAmountClick();
    void OnDecreaseAmountClick();
    // Opens the confirmation, or the gem shop when the hard currency is short. Presses while
    // that popup is open are ignored.
    void OnPurchaseButtonClick();
    // The skill points are given only when the hard currency was really taken.
    void OnPurchaseAccepted();
    void OnPurchaseCancelled() {}

    // Set in the template.
    Ref<Text> _currentSkillPointsText;
    Ref<Text> _currentHCText;
    Ref<Text> _amount;
    Ref<Text> _HCCost;

protected:
    void Start() override;
    void Update() override;

private:
    int32_t _currentSkillPoints = 1;
    int32_t _currentHCCost = 0;
    SkillPointsController* _skillPointsController = nullptr;
    HardCurrencyController* _HCController = nullptr;
    PopupGuard _purchasePopup;
};

}  // namespace bramblewick
