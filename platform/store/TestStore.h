#pragma once
// The desktop test store: it sells the products of a catalog and charges nothing. A purchase opens
// the store's own dialog on top of everything (buy, pay later, cancel, decline), and the answer
// reaches the listener on a later frame, the way an app store reports from its own process. A
// second purchase while one waits for its answer fails at once with ExistingPurchasePending.
//
// Like a real store it keeps every transaction the game has not finished, in a ledger file of its
// own, and reports those again when it starts. A purchase paid later ("pay later") stays pending in
// that ledger and completes when the store next starts, or when the test approves it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/store/IStore.h"

namespace bramblewick {

class GameObject;

enum class StoreAnswer { Buy, PayLater, Cancel, Decline };

class TestStore final : public IStore, public std::enable_shared_from_this<TestStore> {
public:
    static constexpr const char* DIALOG_NAME = "TestStoreDialog";
    static constexpr const char* BUY_BUTTON = "BuyButton";
    static constexpr const char* PAY_LATER_BUTTON = "PayLaterButton";
    static constexpr const char* CANCEL_BUTTON = "CancelButton";
    static constexpr const char* DECLINE_BUTTON = "DeclineButton";
    // Above every canvas of the game.
    static constexpr int DIALOG_SORTING_ORDER = 30000;
    // A ledger file beyond this is not the store's and is not read.
    static constexpr std::size_t MAX_LEDGER_BYTES = 64 * 1024;

    struct Transaction {
        std::string _id;
        std::string _productId;
        // Ordered, not yet paid; completes later.
        bool _pending = false;
    };

    // ledgerFile: where the unfinished transactions are kept between runs; empty keeps them for this
    // run only. The transactions found there are reported at the first Update, the pending ones as
    // completed (their payment went through while the game was closed).
    TestStore(StoreCatalog catalog, std::filesystem::path ledgerFile);
    ~TestStore() override;
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    bool IsAvailable() const override { return _available; }
    void SetListener(IStoreListener* listener) override { _listener = listener; }
    void SetLanguage(std::string languageCode) override { _language = std::move(languageCode); }
    std::optional<StoreProduct> FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    bool HasPendingPurchase() const override { return _asking.has_value(); }
    void FinishTransaction(const std::string& transactionId) override;
    void Update() override;

    // The player's answer in the dialog (its buttons call this).
    void Answer(StoreAnswer answer);
    // The payments of the pending purchases go through: they complete at the next Update.
    void ApprovePendingPayments();
    // Every completion is reported twice, as stores sometimes do.
    void SetDuplicateAnswers(bool duplicate) { _duplicateAnswers = duplicate; }
    // An unavailable store refuses every purchase with PurchasingUnavailable.
    void SetAvailable(bool available) { _available = available; }

    const StoreCatalog& GetCatalog() const { return _catalog; }
    // Another catalogue from now on (tests of how the shop shows unusual products).
    void SetCatalog(StoreCatalog catalog) { _catalog = std::move(catalog); }
    // Transactions the game has not finished, in the order they were made.
    const std::vector<Transaction>& GetUnfinishedTransactions() const { return _transactions; }
    GameObject* GetDialog() const { return _dialog.Get(); }

private:
    struct Answered {
        enum class Kind { Completed, Pending, Failed };
        Kind _kind = Kind::Failed;
        std::optional<StoreProduct> _product;
        std::string _transactionId;
        PurchaseFailureReason _failure = PurchaseFailureReason::Unknown;
    };

    void QueueCompletion(const Transaction& transaction);
    std::optional<StorePurchase> PurchaseOf(const Transaction& transaction) const;
    void LoadLedger();
    void SaveLedger() const;
    void OpenDialog(const StoreProduct& product);
    void CloseDialog();

    StoreCatalog _catalog;
    std::filesystem::path _ledgerFile;
    std::string _language = "en";
    bool _available = true;
    bool _duplicateAnswers = false;
    IStoreListener* _listener = nullptr;
    // The product of the purchase the dialog asks about.
    std::optional<StoreProduct> _asking;
    std::vector<Transaction> _transactions;
    std::deque<Answered> _answers;
    Ref<GameObject> _dialog;
};

}  // namespace bramblewick
