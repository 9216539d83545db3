#pragma once
// What the points store and the skill-point store share: a buy button that ignores further
// presses while the popup it opened is still there, and a hard-currency payment that reports
// whether it went through.
#include <cstdint>
#include <memory>
#include <string>
#include "platform/engine/Ref.h"

namespace bramblewick {

class DataMap;
class HardCurrencyController;
class UIPopup;

namespace currency_store {

inline constexpr const char* CONFIRM_PREFAB_PATH = "Prefabs/UI/UIConfirm";
inline constexpr const char* IAP_SHOP_PREFAB_PATH = "Prefabs/UI/IAPShop";
inline constexpr const char* PURCHASE_SOUND = "purchase";

// Takes `amount` hard currency; false (and nothing taken) when there is not that much.
bool SpendHardCurrency(HardCurrencyController& controller, int32_t amount);
// The purchase effect, when a sound manager is there.
void PlayPurchaseSound();
// Lets the next save go to the cloud at once, when the application plugged that in.
void AllowUpload();

}  // namespace currency_store

// The popup a buy button opened, as long as it has not closed.
class PopupGuard {
public:
    bool IsOpen() const { return _popup.Get() != nullptr; }
    // Opens the popup now and remembers it.
    void Open(const std::string& prefabName, std::shared_ptr<DataMap> dataMap);

private:
    Ref<UIPopup> _popup;
};

}  // namespace bramblewick
