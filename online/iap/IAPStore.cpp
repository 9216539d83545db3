/*
 * Shows the hard-currency amount and the store's products, and passes clicks on. Each row looks up
 * its product once, at its start, while the counter is rewritten on every Update, which is how a
 * paid purchase becomes visible here. A click goes from the row to its parent controller and on to
 * IAPController, which does the buying.
 */
#include "online/iap/IAPStore.h"

#include <algorithm>
#include <cstdint>

#include "core/GameCore.h"
#include "online/iap/IAPController.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "ui/popups/UIManager.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {

void IAPStoreController::Start() {
    if (GameCore* core = WeakSingleton<GameCore>::Get()) _hardCurrencyController = &core->GetHardCurrencyController();
    // Without a store nothing is for sale: the rows stay empty and the shop says why.
    IAPController* iap = ComponentSingleton<IAPController>::Get();
    const bool available = iap != nullptr && iap->IsPurchasingAvailable();
    if (Text* notice = _unavailableNotice.Get()) {
        // FailureText has no case for this reason, so the notice is the unknown-failure text
        // followed by the reason's name.
        notice->SetText(available ? std::string() : IAPController::FailureText(PurchaseFailureReason::PurchasingUnavailable));
        notice->GetGameObject().SetActive(!available);
    }
    if (GameObject* list = _productList.Get()) list->SetActive(available);
    RefreshVisuals();
}

void IAPStoreController::Update() { RefreshVisuals(); }

void IAPStoreController::RefreshVisuals() {
    GameObject* counter = _HCGO.Get();
    // Without a core at Start the pointer stays null and the counter keeps its text.
    if (counter == nullptr || _hardCurrencyController == nullptr) return;
    if (Text* value = counter->GetComponentInChildren<Text>(true)) {
        value->SetText(std::to_string(_hardCurrencyController->GetAmount()));
    }
}

void IAPStoreController::OnPurchaseClicked(const std::string& productId) {
    if (IAPController* iap = ComponentSingleton<IAPController>::Get()) iap->InitiatePurchase(productId);
}

void IAPStoreElement::Start() {
    IAPController* iap = ComponentSingleton<IAPController>::Get();
    _product = iap != nullptr ? iap->GetProductFromStore(_IAPProduct) : std::nullopt;
    // The amount the purchase gives (the controller pays the whole part, at most the largest 32-bit
    // amount); the payout comes from the store's catalogue.
    if (Text* amount = _amount.Get()) {
        // A payout of -5 reads 0, matching PayoutAsInt, which pays nothing for it.
        amount->SetText(_product ? std::to_string(std::max(0, SaturatingCast<int32_t>(_product->payout))) : "");
    }
    if (Text* price = _price.Get()) price->SetText(_product ? _product->localizedPriceString : "");
}

void IAPStoreElement::OnPurchaseClicked() {
    // Sends the configured id, not the product found at Start, so a click is passed on even when
    // that lookup found nothing.
    if (IAPStoreController* parent = _parent.Get()) parent->OnPurchaseClicked(_IAPProduct);
}

void IAPStoreWidget::OnUiElementClick() { UIManager::Instance().DisplayOnTop(IAPStoreController::PREFAB_PATH); }

}  // namespace bramblewick
