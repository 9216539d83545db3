#pragma once
// The game's bridge to the in-app purchase store: product lookup, purchase start, and the two
// outcomes. A completed purchase pays its hard currency, is saved and uploaded at once, and the
// player is told in an alert; a failure only tells. A purchase the store leaves unanswered for a
// minute is given up and reported as a failure, so the player is never left waiting.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/store/TestStore.h"

namespace bramblewick {

class IAPController : public Component, public IStoreListener {
public:
    static constexpr const char* CATALOG_RESOURCE_PATH = "Data/IAPCatalog";
    static constexpr double PURCHASE_TIMEOUT_SECONDS = 60.0;

    std::optional<StoreProduct> GetProductFromStore(const std::string& productId);
    void InitiatePurchase(const std::string& productId);

    void OnPurchaseSucess(const StoreProduct& product);
    void OnPurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason);
    void OnPurchaseTimeoutCallback();

    // The store on the same object (added on Awake when the object has none).
    TestStore* GetStore() const { return _store.Get(); }

    void OnStorePurchaseCompleted(const StoreProduct& product) override;
    void OnStorePurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ArmTimeout();
    void CancelTimeout();
    static void ShowAlert(const std::string& description, int32_t value, bool withValue);

    Ref<TestStore> _store;
    uint64_t _timeoutCallId = 0;
};

}  // namespace bramblewick
