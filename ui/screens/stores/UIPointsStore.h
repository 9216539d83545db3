#pragma once
// The points store: a pack of points for hard currency, worth a share (with a small random
// variation, drawn anew after every purchase) of what one hard-currency unit buys in eggs.
#include <cstdint>
#include <random>
#include "core/LInt.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/screens/stores/UICurrencyStore.h"

namespace bramblewick {

class HardCurrencyController;
class SoftCurrencyController;

class UIPointsStore : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIPointsStore";
    static constexpr const char* CONFIRM_CONTENT_PATH = "Prefabs/UI/DynamicContent/ConfirmPointsDynamicContent";

    void RefreshVisuals();
    // A new draw of the offer; zero when no level is sold for hard currency.
    LInt GetCurrentReward();
    const LInt& GetOffer() const { return _currentReward; }

    // Opens the confirmation, or the gem shop when the hard currency is short. Presses while
    // that popup is open are ignored.
    void OnPurchaseButtonClick();
    // The points are given only when the hard currency was really taken.
    void OnPurchaseAccepted();
    void OnPurchaseCancelled() {}

    void SetRandomSeed(uint32_t seed) { _random.seed(seed); }

    // Set in the template.
    Ref<Text> _currentSCText;
    Ref<Text> _currentHCText;
    Ref<Text> _amount;
    Ref<Text> _price;
    int32_t _purchaseHCAmount = 1;

protected:
    void Start() override;
    void Update() override;

private:
    LInt _currentReward;
    SoftCurrencyController* _SCController = nullptr;
    HardCurrencyController* _HCCnntroller = nullptr;
    PopupGuard _purchasePopup;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace bramblewick
