#pragma once
// The game's bridge to the in-app purchase store: product lookup, purchase start, and the store's
// answers. A completed purchase is a transaction: its hard currency is paid exactly once (the save
// keeps a ledger of the transactions it holds), saved, uploaded at once when the player is signed
// in, and only then finished with the store. Until it is finished the store reports it again, at the
// next start if need be, so a purchase that was paid for is never lost: a late answer, a payment
// approved later or a crash between payment and save all end with the currency in the save, once.
//
// The store is the one the composition root chose from the deployment settings; without one,
// nothing is for sale.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/store/IStore.h"

namespace bramblewick {

class DataMap;

class IAPController : public Component, public IStoreListener {
public:
    static constexpr const char* CATALOG_RESOURCE_PATH = "Data/IAPCatalog";
    static constexpr double PURCHASE_TIMEOUT_SECONDS = 60.0;
    // How long a purchase that waits for the cloud waits before it asks for another upload, when
    // the last one did not get through.
    static constexpr double UPLOAD_RETRY_SECONDS = 60.0;

    using StoreProvider = std::function<std::shared_ptr<IStore>()>;
    // The store that controllers take when they wake; without a provider, NoStore.
    static void SetStoreProvider(StoreProvider provider);

    std::optional<StoreProduct> GetProductFromStore(const std::string& productId);
    void InitiatePurchase(const std::string& productId);

    // Pays the product's hard currency, lifts the upload hold-back, saves and thanks the player.
    void OnPurchaseSucess(const StoreProduct& product);
    void OnPurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason);
    // The store has not answered within PURCHASE_TIMEOUT_SECONDS: the player is told that the
    // purchase is still on its way. The purchase stays open and is paid when the store answers.
    void OnPurchaseTimeoutCallback();

    // What the player reads about a failure.
    static std::string FailureText(PurchaseFailureReason reason);
    bool IsPurchasingAvailable();

    // The store of this controller; taken from the provider at first use unless set here.
    void SetStore(std::shared_ptr<IStore> store);
    IStore& EnsureStore();
    IStore* GetStore() const { return _store.get(); }
    // Purchases the store reported that are not finished with it yet.
    std::size_t GetUnfinishedPurchaseCount() const { return _deliveries.size(); }

    void OnStorePurchaseCompleted(const StorePurchase& purchase) override;
    void OnStorePurchasePending(const StoreProduct& product) override;
    void OnStorePurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) override;

    // The digest under which the save's ledger keeps a transaction.
    static uint64_t TransactionDigest(const std::string& transactionId);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Delivery {
        enum class Stage {
            Arrived,    // waits until the game can pay it (a save is loaded, no account flow runs)
            Saving,     // paid; waits for a save that reaches the disk
            Uploading,  // on the disk; waits for an upload that carries it, while a player is signed in
        };
        StorePurchase _purchase;
        uint64_t _digest = 0;
        Stage _stage = Stage::Arrived;
        // The save it was paid into, and the counts of saves and uploads before that.
        std::string _saveFileName;
        uint64_t _savesBefore = 0;
        uint64_t _uploadsBefore = 0;
        double _nextUploadAtMs = 0.0;
        bool _liftHoldBack = false;
    };

    // Moves each purchase on as far as it can go this frame; true for the ones to drop.
    bool Advance(Delivery& delivery);
    void Pay(Delivery& delivery);
    bool AwaitUpload(Delivery& delivery);
    void Finish(const Delivery& delivery);
    void ArmTimeout();
    void CancelTimeoutOnceAnswered();
    void CancelTimeout();
    static void ShowAlert(const std::string& description);
    static void ShowAlert(std::shared_ptr<DataMap> dataMap);

    std::shared_ptr<IStore> _store;
    std::vector<Delivery> _deliveries;
    uint64_t _timeoutCallId = 0;
};

}  // namespace bramblewick
