#include "online/iap/IAPController.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <memory>

#include "core/GameCore.h"
#include "online/OnlineServices.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "data/DataMap.h"
#include "base/DelayedCallbackController.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {

namespace {

std::string Localize(const std::string& key, const DataMap* dataMap = nullptr) {
    const LocalizationDB* db = Singleton<LocalizationDB>::Get();
    return db != nullptr ? db->GetLocalization(key, dataMap) : key;
}

std::string PlayerLanguage() {
    const LocalizationDB* db = Singleton<LocalizationDB>::Get();
    return db != nullptr ? db->GetLocalizationLanguage() : std::string("en");
}

int32_t PayoutAsInt(double payout) {
    if (!(payout > 0.0)) return 0;
    if (payout >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::floor(payout));
}

}  // namespace

void IAPController::Awake() {
    TestStore* store = GetGameObject().GetComponent<TestStore>();
    if (store == nullptr) store = &GetGameObject().AddComponent<TestStore>();
    _store = Ref<TestStore>(store);
    store->SetListener(this);
    if (Engine* engine = Engine::TryCurrent()) {
        const auto file = engine->GetAssetPaths().Resolve(CATALOG_RESOURCE_PATH, {".json"});
        try {
            if (!file) throw StoreCatalogError(std::string(CATALOG_RESOURCE_PATH) + " not found");
            store->SetCatalog(StoreCatalog::LoadFile(*file));
        } catch (const StoreCatalogError& e) {
            // Without a catalog every product row stays empty and every purchase fails with
            // ProductUnavailable; the game itself goes on.
            std::cerr << "IAPController: " << e.what() << '\n';
        }
    }
}

void IAPController::OnDestroy() {
    CancelTimeout();
    if (TestStore* store = _store.Get()) store->SetListener(nullptr);
}

std::optional<StoreProduct> IAPController::GetProductFromStore(const std::string& productId) {
    TestStore* store = _store.Get();
    if (store == nullptr) return std::nullopt;
    store->SetLanguage(PlayerLanguage());
    return store->FindProduct(productId);
}

void IAPController::InitiatePurchase(const std::string& productId) {
    TestStore* store = _store.Get();
    if (store == nullptr) {
        OnPurchaseFailed(std::nullopt, PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    store->SetLanguage(PlayerLanguage());
    // A second purchase while one waits is refused by the store; the first keeps its own clock.
    if (!store->HasPendingPurchase()) ArmTimeout();
    store->InitiatePurchase(productId);
}

void IAPController::OnStorePurchaseCompleted(const StoreProduct& product) {
    CancelTimeout();
    OnPurchaseSucess(product);
}

void IAPController::OnStorePurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) {
    // The refusal of a second purchase says nothing about the one still waiting.
    if (reason != PurchaseFailureReason::ExistingPurchasePending) CancelTimeout();
    OnPurchaseFailed(product, reason);
}

void IAPController::OnPurchaseSucess(const StoreProduct& product) {
    const int32_t payout = PayoutAsInt(product.payout);
    if (GameCore* core = WeakSingleton<GameCore>::Get()) {
        core->GetHardCurrencyController().AddAmount(payout);
        if (OnlineServices* online = OnlineServices::Get()) online->GetDataStorageStateMachine().AllowUpload();
        core->Save();
    }
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("value", payout);
    dataMap->Set("Description", Localize("IAPStore_success", dataMap.get()));
    UIManager::Instance().DisplayOnTop(UIAlert::PREFAB_PATH, dataMap);
}

void IAPController::OnPurchaseFailed(const std::optional<StoreProduct>& /*product*/, PurchaseFailureReason reason) {
    std::string description;
    switch (reason) {
        case PurchaseFailureReason::ExistingPurchasePending:
            description = Localize("IAPStore_failed_already_pending");
            break;
        case PurchaseFailureReason::UserCancelled:
            description = Localize("IAPStore_failed_user_cancelled");
            break;
        case PurchaseFailureReason::PaymentDeclined:
            description = Localize("IAPStore_failed_payment_declined");
            break;
        default:
            description = Localize("IAPStore_failed_unknown") + " error_code: " + PurchaseFailureReasonName(reason);
            break;
    }
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", description);
    UIManager::Instance().DisplayOnTop(UIAlert::PREFAB_PATH, dataMap);
}

void IAPController::OnPurchaseTimeoutCallback() {
    _timeoutCallId = 0;
    // The store's answer may still come; it must not make a second report.
    if (TestStore* store = _store.Get()) store->AbandonPendingPurchase();
    OnPurchaseFailed(std::nullopt, PurchaseFailureReason::Unknown);
}

void IAPController::ArmTimeout() {
    CancelTimeout();
    DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get();
    if (delayed == nullptr) return;
    Ref<IAPController> self(*this);
    _timeoutCallId = delayed->Add(
        [self] {
            if (IAPController* controller = self.Get()) controller->OnPurchaseTimeoutCallback();
        },
        PURCHASE_TIMEOUT_SECONDS, DelayedCallType::SystemTime);
}

void IAPController::CancelTimeout() {
    if (_timeoutCallId == 0) return;
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) {
        delayed->CancelCallback(_timeoutCallId);
    }
    _timeoutCallId = 0;
}

}  // namespace bramblewick
