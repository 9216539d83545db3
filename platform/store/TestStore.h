#pragma once
// The desktop test store. It sells the products of a catalog; a purchase opens the store's own
// confirmation dialog (buy, cancel, decline) on top of everything, and the answer reaches the
// listener on a later frame, the way an app store reports from its own process. A second purchase
// while one waits for its answer fails at once with ExistingPurchasePending.
#include <deque>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/store/PurchaseFailureReason.h"
#include "platform/store/StoreCatalog.h"

namespace bramblewick {

class GameObject;

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnStorePurchaseCompleted(const StoreProduct& product) = 0;
    virtual void OnStorePurchaseFailed(const std::optional<StoreProduct>& product, PurchaseFailureReason reason) = 0;
};

enum class StoreAnswer { Buy, Cancel, Decline };

class TestStore : public Component {
public:
    static constexpr const char* DIALOG_NAME = "TestStoreDialog";
    static constexpr const char* BUY_BUTTON = "BuyButton";
    static constexpr const char* CANCEL_BUTTON = "CancelButton";
    static constexpr const char* DECLINE_BUTTON = "DeclineButton";
    // Above every canvas of the game.
    static constexpr int DIALOG_SORTING_ORDER = 30000;

    void SetCatalog(StoreCatalog catalog) { _catalog = std::move(catalog); }
    const StoreCatalog& GetCatalog() const { return _catalog; }
    // The language of the price texts handed out.
    void SetLanguage(std::string languageCode) { _language = std::move(languageCode); }
    // An unavailable store refuses every purchase with PurchasingUnavailable.
    void SetAvailable(bool available) { _available = available; }
    // Not owned; the listener clears itself before it goes away.
    void SetListener(IStoreListener* listener) { _listener = listener; }

    std::optional<StoreProduct> FindProduct(const std::string& productId) const;
    void InitiatePurchase(const std::string& productId);
    // The player's answer in the dialog (the dialog's buttons call this).
    void Answer(StoreAnswer answer);
    // Forgets the waiting purchase and closes its dialog without any report: its owner has given
    // up on it and reported the failure itself.
    void AbandonPendingPurchase();

    bool HasPendingPurchase() const { return _pending.has_value(); }
    GameObject* GetDialog() const { return _dialog.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Result {
        std::optional<StoreProduct> product;
        std::optional<PurchaseFailureReason> failure;  // none: completed
    };

    void OpenDialog(const StoreProduct& product);
    void CloseDialog();

    StoreCatalog _catalog;
    std::string _language = "en";
    bool _available = true;
    IStoreListener* _listener = nullptr;
    std::optional<StoreProduct> _pending;
    std::deque<Result> _results;
    Ref<GameObject> _dialog;
};

}  // namespace bramblewick
