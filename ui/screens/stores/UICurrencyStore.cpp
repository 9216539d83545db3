/*
 * Gives the currency stores a checked payment, the sound and upload steps that go with a sale, and
 * a guard that remembers the popup a button opened.
 */
#include "ui/screens/stores/UICurrencyStore.h"

#include "core/HardCurrencyController.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

namespace currency_store {

bool SpendHardCurrency(HardCurrencyController& controller, int32_t amount) {
    if (amount < 0 || controller.GetAmount() < amount) return false;
    const int32_t before = controller.GetAmount();
    controller.SpendAmount(amount);
    // Success is judged by the balance: from 50, spending 20 must leave exactly 30, or the payment
    // counts as failed.
    return controller.GetAmount() == before - amount;
}

void PlayPurchaseSound() {
    if (SoundManager* sound = ComponentSingleton<SoundManager>::Get()) sound->PlayFX(PURCHASE_SOUND, false);
}

void AllowUpload() {
    if (const auto& allowUpload = UiServices::Get().allowUpload) allowUpload();
}

}  // namespace currency_store

void PopupGuard::Open(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    // Replaces the popup remembered before, so callers test IsOpen first.
    _popup = &UIManager::Instance().DisplayUIPopup(prefabName, std::move(dataMap));
}

}  // namespace bramblewick
