#include "online/iap/IAPController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>

#include "core/GameCore.h"
#include "online/Nonce.h"
#include "online/OnlineServices.h"
#include "persistence/PersistencySystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "data/DataMap.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "services/LoadingController.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {

namespace {

IAPController::StoreProvider& Provider() {
    static IAPController::StoreProvider provider;
    return provider;
}

std::string Localize(const std::string& key, const DataMap* dataMap = nullptr) {
    // Without a localization database the key itself becomes the text, so an alert still has
    // something to show.
    const LocalizationDB* db = Singleton<LocalizationDB>::Get();
    return db != nullptr ? db->GetLocalization(key, dataMap) : key;
}

std::string PlayerLanguage() {
    const LocalizationDB* db = Singleton<LocalizationDB>::Get();
    return db != nullptr ? db->GetLocalizationLanguage() : std::string("en");
}

int32_t PayoutAsInt(double payout) {
    // Written as a negated comparison so that NaN gives 0 as well. The upper bound is tested
    // before the cast, because converting a double outside the int32_t range is undefined. So -5
    // gives 0, 99.9 gives 99 and 3e9 gives 2147483647.
    if (!(payout > 0.0)) return 0;
    if (payout >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::floor(payout));
}

GameCore* Core() { return WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr; }

PersistencySystemBase* Persistency() {
    OnlineServices* online = OnlineServices::Get();
    return online != nullptr ? online->GetPersistencySystem() : nullptr;
}

// The game can pay a purchase into the save now: the save is the current player's for good, so no
// account flow is switching players and the start-up has finished.
bool CanPay() {
    const OnlineServices* online = OnlineServices::Get();
    const PersistencySystemBase* persistency = Persistency();
    if (Core() == nullptr || online == nullptr || persistency == nullptr || persistency->GetData() == nullptr) return false;
    if (online->GetAuthenticatorManager().IsSyncing()) return false;
    const LoadingController* loading = Singleton<LoadingController>::Get();
    return loading == nullptr || loading->IsLoaded();
}

}  // namespace

void IAPController::SetStoreProvider(StoreProvider provider) { Provider() = std::move(provider); }

uint64_t IAPController::TransactionDigest(const std::string& transactionId) {
    const std::string hex = Nonce::Sha256Hex(transactionId);
    uint64_t digest = 0;
    std::from_chars(hex.data(), hex.data() + 16, digest, 16);
    return digest;
}

IStore& IAPController::EnsureStore() {
    // Taken at first use, so it does not matter whether the composition root names the store before
    // or after this component wakes.
    if (!_store) {
        const StoreProvider& provider = Provider();
        SetStore(provider ? provider() : nullptr);
    }
    return *_store;
}

void IAPController::SetStore(std::shared_ptr<IStore> store) {
    if (_store) _store->SetListener(nullptr);
    _store = store ? std::move(store) : std::make_shared<NoStore>();
    _store->SetListener(this);
    // What the previous store reported is that store's to report again.
    _deliveries.clear();
}

void IAPController::OnDestroy() {
    CancelTimeout();
    if (_store) _store->SetListener(nullptr);
}

bool IAPController::IsPurchasingAvailable() { return EnsureStore().IsAvailable(); }

std::optional<StoreProduct> IAPController::GetProductFromStore(const std::string& productId) {
    IStore& store = EnsureStore();
    store.SetLanguage(PlayerLanguage());
    return store.FindProduct(productId);
}

void IAPController::InitiatePurchase(const std::string& productId) {
    IStore& store = EnsureStore();
    store.SetLanguage(PlayerLanguage());
    // A second purchase while one waits is refused by the store; the first keeps its own clock.
    if (store.IsAvailable() && !store.HasPendingPurchase()) ArmTimeout();
    store.InitiatePurchase(productId);
}

// ---- the store's answers ----

void IAPController::OnStorePurchaseCompleted(const StorePurchase& purchase) {
    CancelTimeoutOnceAnswered();
    // Reported twice before the first was finished: the first goes on, this one is the same purchase.
    const bool known = std::any_of(_deliveries.begin(), _deliveries.end(), [&](const Delivery& d) {
        return d._purchase._transactionId == purchase._transactionId;
    });
    if (known) return;
    Delivery delivery;
    delivery._purchase = purchase;
    delivery._digest = TransactionDigest(purchase._transactionId);
    _deliveries.push_back(std::move(delivery));
}

void IAPController::OnStorePurchasePending(const StoreProduct& /*product*/) {
    CancelTimeoutOnceAnswered();
    ShowAlert(Localize("IAPStore_pending"));
}

void IAPController::OnStorePurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) {
    // The refusal of a second purchase says nothing about the one still waiting.
    if (reason != PurchaseFailureReason::ExistingPurchasePending) CancelTimeoutOnceAnswered();
    OnPurchaseFailed(product, reason);
}

// ---- each frame: the store's answers, then every purchase as far as it can go ----

void IAPController::Update() {
    EnsureStore().Update();
    std::vector<Delivery> deliveries;
    deliveries.swap(_deliveries);
    std::vector<Delivery> kept;
    for (Delivery& delivery : deliveries) {
        if (!Advance(delivery)) kept.push_back(std::move(delivery));
    }
    // Purchases reported while these moved on (by a save's upload, say) come after them.
    for (Delivery& late : _deliveries) kept.push_back(std::move(late));
    _deliveries = std::move(kept);
}

bool IAPController::Advance(Delivery& delivery) {
    PersistencySystemBase* persistency = Persistency();
    if (delivery._stage == Delivery::Stage::Arrived) {
        if (!CanPay()) return false;
        if (persistency->GetData()->_purchaseLedger.Contains(delivery._digest)) {
            // Paid already: in an earlier run (its save is on the disk), or before a duplicate of
            // this report was finished. What may be missing is the upload.
            delivery._saveFileName = persistency->GetFileName();
            delivery._uploadsBefore = OnlineServices::Get()->GetDataStorageStateMachine().GetUploadsStarted();
            delivery._liftHoldBack = true;
            delivery._stage = Delivery::Stage::Uploading;
        } else {
            Pay(delivery);
        }
    }
    if (persistency == nullptr) return false;
    if (delivery._stage == Delivery::Stage::Saving) {
        const bool saved = persistency->GetSavesWritten() > delivery._savesBefore;
        if (persistency->GetFileName() != delivery._saveFileName) {
            // Another player's save is current now. Switching saves the previous player first; if no
            // save reached the disk since the payment, the payment is gone with that tree, and the
            // store, never told, reports the purchase again at the next start.
            if (saved) Finish(delivery);
            return true;
        }
        if (!saved) return false;
        delivery._stage = Delivery::Stage::Uploading;
    }
    return AwaitUpload(delivery);
}

void IAPController::Pay(Delivery& delivery) {
    PersistencySystemBase& persistency = *Persistency();
    delivery._saveFileName = persistency.GetFileName();
    delivery._savesBefore = persistency.GetSavesWritten();
    delivery._uploadsBefore = OnlineServices::Get()->GetDataStorageStateMachine().GetUploadsStarted();
    delivery._nextUploadAtMs = static_cast<double>(GameTime::GetTimestampMiliseconds()) + UPLOAD_RETRY_SECONDS * 1000.0;
    delivery._stage = Delivery::Stage::Saving;
    // In the tree before the save that carries the currency, so the two reach the disk together.
    persistency.GetData()->_purchaseLedger.Add(delivery._digest);
    OnPurchaseSucess(delivery._purchase._product);
}

bool IAPController::AwaitUpload(Delivery& delivery) {
    OnlineServices& online = *OnlineServices::Get();
    const PersistencySystemBase* persistency = online.GetPersistencySystem();
    const AuthenticatorManager& accounts = online.GetAuthenticatorManager();
    DataStorageStateMachine& sync = online.GetDataStorageStateMachine();
    // Nobody to upload for, or another player now: the save on this device holds the purchase.
    if (!accounts.IsAuthenticated() || persistency == nullptr || persistency->GetFileName() != delivery._saveFileName) {
        Finish(delivery);
        return true;
    }
    // An upload that started after the save carries it; one too large for the cloud never will.
    if (sync.GetLastUploadSucceeded() > delivery._uploadsBefore || sync.GetLastUploadTooLarge() > delivery._uploadsBefore) {
        Finish(delivery);
        return true;
    }
    if (sync.IsUploading() || sync.IsDownloading() || accounts.IsSyncing()) return false;
    const double now = static_cast<double>(GameTime::GetTimestampMiliseconds());
    if (delivery._liftHoldBack) {
        // Paid in an earlier run, its upload never came: it lifts the hold-back once, as its
        // payment did.
        delivery._liftHoldBack = false;
        sync.AllowUpload();
    } else if (sync.GetUploadsStarted() > delivery._uploadsBefore && now < delivery._nextUploadAtMs) {
        // The paying save went up and failed: the next try waits, and the hold-back counts as for
        // any save. (Had another upload been in flight, the paying save could not go up, and the
        // hold-back it lifted still holds for the upload started here.)
        return false;
    }
    sync.UploadUserData();
    if (sync.GetUploadsStarted() > delivery._uploadsBefore) delivery._nextUploadAtMs = now + UPLOAD_RETRY_SECONDS * 1000.0;
    return false;
}

void IAPController::Finish(const Delivery& delivery) {
    if (_store) _store->FinishTransaction(delivery._purchase._transactionId);
}

// ---- what the player is told ----

void IAPController::OnPurchaseSucess(const StoreProduct& product) {
    const int32_t payout = PayoutAsInt(product.payout);
    if (GameCore* core = Core()) {
        core->GetHardCurrencyController().AddAmount(payout);
        if (OnlineServices* online = OnlineServices::Get()) online->GetDataStorageStateMachine().AllowUpload();
        core->Save();
    }
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("value", payout);
    dataMap->Set("Description", Localize("IAPStore_success", dataMap.get()));
    ShowAlert(std::move(dataMap));
}

std::string IAPController::FailureText(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::ExistingPurchasePending: return Localize("IAPStore_failed_already_pending");
        case PurchaseFailureReason::UserCancelled: return Localize("IAPStore_failed_user_cancelled");
        case PurchaseFailureReason::PaymentDeclined: return Localize("IAPStore_failed_payment_declined");
        default: return Localize("IAPStore_failed_unknown") + " error_code: " + PurchaseFailureReasonName(reason);
    }
}

void IAPController::OnPurchaseFailed(const std::optional<StoreProduct>& /*product*/, PurchaseFailureReason reason) {
    ShowAlert(FailureText(reason));
}

void IAPController::OnPurchaseTimeoutCallback() {
    _timeoutCallId = 0;
    ShowAlert(Localize("IAPStore_pending"));
}

void IAPController::ShowAlert(const std::string& description) {
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", description);
    ShowAlert(std::move(dataMap));
}

void IAPController::ShowAlert(std::shared_ptr<DataMap> dataMap) {
    try {
        UIManager::Instance().DisplayOnTop(UIAlert::PREFAB_PATH, dataMap);
    } catch (const std::exception& e) {
        // The purchase itself is paid and saved whether or not the thanks can be shown.
        std::cerr << "IAPController: the alert cannot be shown: " << e.what() << '\n';
    }
}

// ---- the time-out ----

void IAPController::ArmTimeout() {
    // Keeps at most one timer running, since _timeoutCallId can remember only one.
    CancelTimeout();
    DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get();
    // With no callback controller the purchase has no time limit and ends only when the store
    // answers.
    if (delayed == nullptr) return;
    // The callback holds a Ref and checks it when it fires, because the controller may be gone by
    // then.
    Ref<IAPController> self(*this);
    _timeoutCallId = delayed->Add(
        [self] {
            if (IAPController* controller = self.Get()) controller->OnPurchaseTimeoutCallback();
        },
        PURCHASE_TIMEOUT_SECONDS, DelayedCallType::SystemTime);
}

void IAPController::CancelTimeoutOnceAnswered() {
    // A purchase of an earlier run reported again is no answer to the one the player waits for.
    if (_store && _store->HasPendingPurchase()) return;
    CancelTimeout();
}

void IAPController::CancelTimeout() {
    if (_timeoutCallId == 0) return;
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) {
        delayed->CancelCallback(_timeoutCallId);
    }
    _timeoutCallId = 0;
}

}  // namespace bramblewick
