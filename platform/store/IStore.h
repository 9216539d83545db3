#pragma once
// An app store as the game sees it: products looked up by id, purchases started by id, and the
// store's answers handed over on the frame loop, never inside the call that asked.
//
// A completed purchase is a transaction. The store keeps reporting it, at every start, until the
// game finishes it; the game finishes a transaction only once the currency it paid for has been
// saved (and uploaded), so a purchase the player paid for is never lost, and the game recognises a
// transaction reported again, so it is never paid twice.
#include <optional>
#include <string>

#include "platform/store/PurchaseFailureReason.h"
#include "platform/store/StoreCatalog.h"

namespace bramblewick {

struct StorePurchase {
    // Unique to the purchase, given by the store; the same when the store reports it again.
    std::string _transactionId;
    StoreProduct _product;
    // The store's proof of payment, for a server to check; never shown or logged.
    std::string _receipt;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    // A paid purchase: just now, later than the player waited for, after a restart, or reported
    // twice. The transaction id tells them apart.
    virtual void OnStorePurchaseCompleted(const StorePurchase& purchase) = 0;
    // The store took the order but the payment is not through yet (a payment approved later); the
    // purchase completes later, perhaps in another run.
    virtual void OnStorePurchasePending(const StoreProduct& product) = 0;
    virtual void OnStorePurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) = 0;
};

class IStore {
public:
    virtual ~IStore() = default;

    // False when the game has no store: nothing is for sale and every purchase fails with
    // PurchasingUnavailable.
    virtual bool IsAvailable() const = 0;
    // Not owned; the listener clears itself before it goes away.
    virtual void SetListener(IStoreListener* listener) = 0;
    // The language of the price texts handed out.
    virtual void SetLanguage(std::string languageCode) = 0;
    virtual std::optional<StoreProduct> FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // A purchase started in this run still waits for the store's first answer.
    virtual bool HasPendingPurchase() const = 0;
    // The purchase has been delivered to the player: the store stops reporting it. Finishing a
    // transaction that is already finished, or unknown, does nothing.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
    // Frame loop: hands the answers to the listener.
    virtual void Update() = 0;
};

// The store of a build that sells nothing.
class NoStore final : public IStore {
public:
    bool IsAvailable() const override { return false; }
    void SetListener(IStoreListener* listener) override { _listener = listener; }
    void SetLanguage(std::string) override {}
    std::optional<StoreProduct> FindProduct(const std::string&) const override { return std::nullopt; }
    // Fails with PurchasingUnavailable at the next Update.
    void InitiatePurchase(const std::string& productId) override;
    bool HasPendingPurchase() const override { return false; }
    void FinishTransaction(const std::string&) override {}
    void Update() override;

private:
    IStoreListener* _listener = nullptr;
    int _refusals = 0;
};

}  // namespace bramblewick
