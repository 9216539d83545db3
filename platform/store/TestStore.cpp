/*
 * Plays the part of an app store: a dialog asks the player how the purchase should end, and a JSON
 * ledger keeps the transactions the game has not finished. InitiatePurchase opens the dialog or
 * queues a refusal, a button calls Answer, and Answer records the outcome and queues it. Update is
 * the one place that calls the listener. A transaction stays in the list and the ledger until
 * FinishTransaction removes it, so the next run reads it back and reports it again.
 */
#include "platform/store/TestStore.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iostream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/files/PrivateFile.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

namespace {

// A plain system look, so nobody mistakes the dialog for a screen of the game.
constexpr Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color SHEET{0.96f, 0.96f, 0.97f, 1.0f};
constexpr Color HEADER{0.20f, 0.24f, 0.30f, 1.0f};
constexpr Color TEXT{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color NOTE{0.42f, 0.44f, 0.48f, 1.0f};
constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color BUY{0.16f, 0.50f, 0.86f, 1.0f};
constexpr Color LATER{0.36f, 0.52f, 0.40f, 1.0f};
constexpr Color CANCEL{0.55f, 0.57f, 0.60f, 1.0f};
constexpr Color DECLINE{0.80f, 0.26f, 0.24f, 1.0f};

GameObject& Box(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& child = parent.AddChild(name);
    child.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return child;
}

Image& Fill(GameObject& object, Color color) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& Caption(GameObject& parent, const std::string& name, const std::string& text, Vector2 position, Vector2 size,
              float fontSize, Color color) {
    GameObject& object = Box(parent, name, position, size);
    auto& caption = object.AddComponent<Text>();
    caption.SetText(text);
    caption.SetFontSize(fontSize);
    caption.SetColor(color);
    caption.SetAlignment(Text::Anchor::MiddleCenter);
    // The label lies over its button and must not take the touch meant for it.
    caption.SetRaycastTarget(false);
    return caption;
}

void AddButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 position, Color color,
               std::function<void()> onClick) {
    GameObject& object = Box(parent, name, position, {185.0f, 110.0f});
    Image& face = Fill(object, color);
    Caption(object, "Label", label, {0.0f, 0.0f}, {180.0f, 100.0f}, 38.0f, WHITE);
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    button.OnClick().AddListener(std::move(onClick));
}

// Unique across runs: the store tells its transactions apart by this alone.
std::string NewTransactionId() {
    static std::atomic<unsigned> sequence{0};
    std::random_device random;
    // Two 32-bit draws fill the upper and lower halves of the number. The counter that follows
    // keeps ids apart within a run even if a draw repeats; the first id ends in "-1".
    const uint64_t high = (static_cast<uint64_t>(random()) << 32) ^ random();
    char text[40];
    std::snprintf(text, sizeof(text), "test-%016llx-%u", static_cast<unsigned long long>(high), ++sequence);
    return text;
}

}  // namespace

TestStore::TestStore(StoreCatalog catalog, std::filesystem::path ledgerFile)
    : _catalog(std::move(catalog)), _ledgerFile(std::move(ledgerFile)) {
    LoadLedger();
    // Whatever the game did not finish in an earlier run is reported again; a payment that was
    // pending has gone through while the game was closed.
    bool approved = false;
    for (Transaction& transaction : _transactions) {
        approved = approved || transaction._pending;
        transaction._pending = false;
        QueueCompletion(transaction);
    }
    if (approved) SaveLedger();
}

// The engine holds the dialog, not this object, so without this it would stay on the screen with
// buttons that no longer reach a store.
TestStore::~TestStore() { CloseDialog(); }

std::optional<StoreProduct> TestStore::FindProduct(const std::string& productId) const {
    return _catalog.Find(productId, _language);
}

// Looks the product up anew on each call, so the price text follows the language set at that
// moment. Gives nothing when the catalog no longer lists the product.
std::optional<StorePurchase> TestStore::PurchaseOf(const Transaction& transaction) const {
    std::optional<StoreProduct> product = FindProduct(transaction._productId);
    if (!product) return std::nullopt;
    StorePurchase purchase;
    purchase._transactionId = transaction._id;
    purchase._product = std::move(*product);
    purchase._receipt =
        nlohmann::json{{"store", "test"}, {"transactionId", transaction._id}, {"productId", transaction._productId}}.dump();
    return purchase;
}

// Queues the transaction's id, not a finished purchase; Update looks the transaction up again at
// delivery. With _duplicateAnswers set, two equal answers are queued: if the listener finishes the
// transaction on the first, Update drops the second, otherwise the listener hears of it twice.
void TestStore::QueueCompletion(const Transaction& transaction) {
    Answered answered;
    answered._kind = Answered::Kind::Completed;
    answered._transactionId = transaction._id;
    answered._product = FindProduct(transaction._productId);
    _answers.push_back(answered);
    if (_duplicateAnswers) _answers.push_back(std::move(answered));
}

// The order of the checks decides the reason given: an unavailable store comes before an open
// question, and that before an unknown product. No kind is set on a refusal, nor on the failed
// answers in Answer, so both depend on the default kind of Answered.
void TestStore::InitiatePurchase(const std::string& productId) {
    std::optional<StoreProduct> product = FindProduct(productId);
    Answered refusal;
    refusal._product = product;
    if (!_available) {
        refusal._failure = PurchaseFailureReason::PurchasingUnavailable;
    } else if (_asking) {
        refusal._failure = PurchaseFailureReason::ExistingPurchasePending;
    } else if (!product) {
        refusal._failure = PurchaseFailureReason::ProductUnavailable;
    } else {
        // Set for as long as the question is open, which blocks a second purchase. A payment left
        // pending does not block one, because Answer has cleared this by then.
        _asking = product;
        OpenDialog(*product);
        return;
    }
    _answers.push_back(std::move(refusal));
}

void TestStore::Answer(StoreAnswer answer) {
    // One question takes one answer: the first clears _asking, so a second press finds nothing to
    // do.
    if (!_asking) return;
    const StoreProduct product = std::move(*_asking);
    _asking.reset();
    CloseDialog();
    if (answer == StoreAnswer::Cancel || answer == StoreAnswer::Decline) {
        Answered failed;
        failed._product = product;
        failed._failure = answer == StoreAnswer::Cancel ? PurchaseFailureReason::UserCancelled
                                                        : PurchaseFailureReason::PaymentDeclined;
        _answers.push_back(std::move(failed));
        return;
    }
    // PayLater creates the transaction as pending; Buy creates it as paid.
    Transaction transaction{NewTransactionId(), product.id, answer == StoreAnswer::PayLater};
    _transactions.push_back(transaction);
    // Kept before anything is reported: from now on the purchase exists whatever happens to the game.
    SaveLedger();
    if (transaction._pending) {
        Answered pending;
        pending._kind = Answered::Kind::Pending;
        pending._product = product;
        pending._transactionId = transaction._id;
        _answers.push_back(std::move(pending));
    } else {
        QueueCompletion(transaction);
    }
}

// Marks every pending transaction as paid and queues its completion. The listener hears of it at a
// later Update, after the ledger is saved. Should the game end before that save, the constructor
// approves the payment at the next start anyway.
void TestStore::ApprovePendingPayments() {
    bool approved = false;
    for (Transaction& transaction : _transactions) {
        if (!transaction._pending) continue;
        transaction._pending = false;
        approved = true;
        QueueCompletion(transaction);
    }
    if (approved) SaveLedger();
}

// A pending transaction is not matched, so it cannot be finished before its payment is through.
// Completions still queued for the removed transaction are dropped in Update, which no longer
// finds its id.
void TestStore::FinishTransaction(const std::string& transactionId) {
    const auto it = std::find_if(_transactions.begin(), _transactions.end(),
                                 [&](const Transaction& t) { return t._id == transactionId && !t._pending; });
    if (it == _transactions.end()) return;
    _transactions.erase(it);
    SaveLedger();
}

void TestStore::Update() {
    // Answers queued during this delivery (a listener buying again) wait for the next frame.
    std::deque<Answered> ready;
    ready.swap(_answers);
    for (Answered& answered : ready) {
        // Answers are dropped here, not kept for a listener set later, so the listener has to be
        // in place before the first Update. A completed transaction stays in the list and is
        // reported again at the next start if there is a ledger file; a failure is gone.
        if (_listener == nullptr) continue;
        switch (answered._kind) {
            case Answered::Kind::Failed:
                // The product is empty when the id asked for is not in the catalog.
                _listener->OnStorePurchaseFailed(answered._product, answered._failure);
                break;
            case Answered::Kind::Pending:
                if (answered._product) _listener->OnStorePurchasePending(*answered._product);
                break;
            case Answered::Kind::Completed: {
                const auto it = std::find_if(_transactions.begin(), _transactions.end(),
                                             [&](const Transaction& t) { return t._id == answered._transactionId; });
                // A transaction finished since it was queued is not reported again.
                if (it == _transactions.end()) break;
                // The purchase is a copy, so the listener may call FinishTransaction from inside
                // the callback and erase the entry `it` points to; `it` is not used after the
                // call.
                if (const std::optional<StorePurchase> purchase = PurchaseOf(*it)) {
                    _listener->OnStorePurchaseCompleted(*purchase);
                } else {
                    // The catalog no longer sells it: the store cannot deliver, and says so.
                    _listener->OnStorePurchaseFailed(std::nullopt, PurchaseFailureReason::ProductUnavailable);
                }
                break;
            }
        }
    }
}

// ---- the ledger file ----

void TestStore::LoadLedger() {
    // An empty path means no ledger: SaveLedger writes nothing either, and transactions last only
    // as long as this object.
    if (_ledgerFile.empty()) return;
    // A file that cannot be used (a pipe or folder at its name, too large) is an empty ledger; the
    // bounded reader never waits on it.
    std::optional<std::string> text;
    try {
        text = ReadRegularFileIfPresent(_ledgerFile, MAX_LEDGER_BYTES);
    } catch (const FileReadError& error) {
        std::cerr << "TestStore: " << error.what() << "; the ledger starts empty" << std::endl;
        return;
    }
    if (!text) return;
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. That value is not an object, so the check below reports it.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    const auto list = json.is_object() ? json.find("transactions") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        std::cerr << "TestStore: the ledger " << _ledgerFile.string() << " cannot be read; it starts empty" << std::endl;
        return;
    }
    // A damaged entry is skipped by itself and the others are kept; it disappears from the file at
    // the next save. An entry without a boolean "pending" counts as paid.
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("id");
        const auto product = entry.find("product");
        const auto pending = entry.find("pending");
        if (id == entry.end() || !id->is_string() || product == entry.end() || !product->is_string()) continue;
        _transactions.push_back(Transaction{id->get<std::string>(), product->get<std::string>(),
                                            pending != entry.end() && pending->is_boolean() && pending->get<bool>()});
    }
}

// Writes the whole list each time, so it must be called after every change to _transactions or to
// a pending flag. A failed write is only reported: the list in memory stays as it is and the game
// goes on.
void TestStore::SaveLedger() const {
    if (_ledgerFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Transaction& transaction : _transactions) {
        list.push_back({{"id", transaction._id}, {"product", transaction._productId}, {"pending", transaction._pending}});
    }
    const std::string text = nlohmann::json{{"transactions", std::move(list)}}.dump();
    std::error_code ec;
    // The error code is not looked at, because without the folder the write below fails and is
    // reported there.
    if (_ledgerFile.has_parent_path()) std::filesystem::create_directories(_ledgerFile.parent_path(), ec);
    // A fresh file, never one (or a link) someone else put at the name; then renamed over the ledger.
    if (ReplacePrivateFile(_ledgerFile, text) != PrivateFileResult::Written) {
        std::cerr << "TestStore: the ledger " << _ledgerFile.string() << " could not be written" << std::endl;
    }
}

// ---- the dialog ----

void TestStore::OpenDialog(const StoreProduct& product) {
    CloseDialog();
    Engine* engine = Engine::TryCurrent();
    // Without an engine there is no dialog, but _asking stays set: the purchase waits for a call
    // to Answer, and further ones are refused until then.
    if (engine == nullptr) return;
    GameObject& root = engine->CreateObject(DIALOG_NAME);
    // Lets the question outlive a scene change. If the dialog vanished with the scene, _asking
    // would stay set and every later purchase would be refused as already pending.
    engine->DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().SetSortingOrder(DIALOG_SORTING_ORDER);

    // The shade takes every touch, so the game below cannot be played while the store asks.
    GameObject& shade = root.AddChild("Shade");
    shade.AddComponent<RectTransform>().SetStretch();
    Fill(shade, SHADE);

    const Vector2 size{860.0f, 640.0f};
    GameObject& sheet = Box(root, "Sheet", {0.0f, 0.0f}, size);
    Fill(sheet, SHEET);
    // Half the sheet's height less half the header's, 320 - 55 = 265, puts the header's top edge
    // level with the sheet's.
    GameObject& header = Box(sheet, "Header", {0.0f, size.y / 2.0f - 55.0f}, {size.x, 110.0f});
    Fill(header, HEADER);
    Caption(header, "Title", "Test Store", {0.0f, 0.0f}, {size.x - 40.0f, 100.0f}, 52.0f, WHITE);

    Caption(sheet, "Question", "Buy this product?", {0.0f, 150.0f}, {size.x - 80.0f, 70.0f}, 46.0f, TEXT);
    Caption(sheet, "Product", product.id, {0.0f, 75.0f}, {size.x - 80.0f, 70.0f}, 50.0f, TEXT);
    Caption(sheet, "Price", product.localizedPriceString, {0.0f, 0.0f}, {size.x - 80.0f, 70.0f}, 50.0f, BUY);
    Caption(sheet, "Note", "Test store: no money is charged.", {0.0f, -80.0f}, {size.x - 80.0f, 60.0f}, 34.0f,
            NOTE);

    // The buttons hold a weak pointer so that they neither keep the store alive nor call one that
    // is gone. This needs the store to be owned by a shared_ptr; otherwise the pointer is empty
    // and the buttons do nothing.
    const std::weak_ptr<TestStore> self = weak_from_this();
    auto answer = [self](StoreAnswer a) {
        return [self, a] {
            if (const std::shared_ptr<TestStore> store = self.lock()) store->Answer(a);
        };
    };
    // The centres are 210 apart and the buttons 185 wide, which leaves gaps of 25. The outer edges
    // lie at 315 + 92.5 = 407.5, inside the sheet's half width of 430.
    AddButton(sheet, BUY_BUTTON, "Buy", {-315.0f, -220.0f}, BUY, answer(StoreAnswer::Buy));
    AddButton(sheet, PAY_LATER_BUTTON, "Pay later", {-105.0f, -220.0f}, LATER, answer(StoreAnswer::PayLater));
    AddButton(sheet, CANCEL_BUTTON, "Cancel", {105.0f, -220.0f}, CANCEL, answer(StoreAnswer::Cancel));
    AddButton(sheet, DECLINE_BUTTON, "Decline", {315.0f, -220.0f}, DECLINE, answer(StoreAnswer::Decline));
    _dialog = Ref<GameObject>(root);
}

void TestStore::CloseDialog() {
    // Does nothing when no dialog is open, so OpenDialog, Answer and the destructor can call it
    // without asking first. It leaves _asking alone; clearing that is up to Answer.
    if (GameObject* dialog = _dialog.Get()) {
        if (Engine* engine = Engine::TryCurrent()) engine->GetWorld().Destroy(*dialog);
    }
    _dialog.Reset();
}

}  // namespace bramblewick
