/*
 * Simulates an app store: a purchase request either queues a failure or becomes the pending
 * purchase with a dialog, and the dialog's answer queues the outcome. Update is the only place
 * that calls the listener, so no request or answer reports from inside its own call. _pending and
 * _dialog belong together: they are set together when a purchase starts and cleared together when
 * it is answered, abandoned or the component is destroyed.
 */
#include "platform/store/TestStore.h"

#include <functional>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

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
constexpr Color CANCEL{0.55f, 0.57f, 0.60f, 1.0f};
constexpr Color DECLINE{0.80f, 0.26f, 0.24f, 1.0f};

// Both anchors sit at the parent's middle, so the positions in this dialog are offsets from there.
GameObject& Box(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& child = parent.AddChild(name);
    child.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return child;
}

// The image is returned so that AddButton can use it as the button's target graphic.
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
    // The text lies over the button's face and must not catch the touch meant for it.
    caption.SetRaycastTarget(false);
    return caption;
}

void AddButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 position, Color color,
               std::function<void()> onClick) {
    GameObject& object = Box(parent, name, position, {230.0f, 110.0f});
    Image& face = Fill(object, color);
    Caption(object, "Label", label, {0.0f, 0.0f}, {220.0f, 100.0f}, 44.0f, WHITE);
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    button.OnClick().AddListener(std::move(onClick));
}

}  // namespace

std::optional<StoreProduct> TestStore::FindProduct(const std::string& productId) const {
    return _catalog.Find(productId, _language);
}

// The order of the checks decides the reason when several apply: an unavailable store wins over a
// pending purchase, and that over an unknown product.
void TestStore::InitiatePurchase(const std::string& productId) {
    std::optional<StoreProduct> product = FindProduct(productId);
    if (!_available) {
        _results.push_back({product, PurchaseFailureReason::PurchasingUnavailable});
        return;
    }
    if (_pending) {
        // The product may be empty here, since an unknown id is tested only afterwards. The
        // purchase already waiting is left untouched.
        _results.push_back({product, PurchaseFailureReason::ExistingPurchasePending});
        return;
    }
    if (!product) {
        _results.push_back({std::nullopt, PurchaseFailureReason::ProductUnavailable});
        return;
    }
    _pending = product;
    OpenDialog(*product);
}

void TestStore::Answer(StoreAnswer answer) {
    // A late or repeated answer finds nothing pending and does nothing, so one purchase yields at
    // most one result.
    if (!_pending) return;
    // Buy leaves the failure empty, which Update reads as completed. The product is copied first
    // because the reset below clears _pending.
    Result result{_pending, std::nullopt};
    if (answer == StoreAnswer::Cancel) result.failure = PurchaseFailureReason::UserCancelled;
    if (answer == StoreAnswer::Decline) result.failure = PurchaseFailureReason::PaymentDeclined;
    _pending.reset();
    CloseDialog();
    _results.push_back(std::move(result));
}

// Results already queued are not removed, so an earlier refusal still reaches the listener.
void TestStore::AbandonPendingPurchase() {
    _pending.reset();
    CloseDialog();
}

void TestStore::Update() {
    // Results queued during this delivery (a listener buying again) wait for the next frame.
    std::deque<Result> ready;
    // The swap empties _results before any callback runs, so a listener can queue new results
    // without disturbing the loop.
    ready.swap(_results);
    for (Result& result : ready) {
        // The listener is read anew for each result, since a callback may clear it. Results that
        // come up while there is none are dropped.
        if (_listener == nullptr) continue;
        if (result.failure) {
            _listener->OnStorePurchaseFailed(result.product, *result.failure);
        } else {
            // The product is present here: a result without a failure comes only from Answer,
            // which copies a non-empty _pending.
            _listener->OnStorePurchaseCompleted(*result.product);
        }
    }
}

void TestStore::OnDestroy() {
    _pending.reset();
    _results.clear();
    CloseDialog();
}

void TestStore::OpenDialog(const StoreProduct& product) {
    // Keeps at most one dialog alive, as _dialog can track only one.
    CloseDialog();
    Engine& engine = Engine::Current();
    GameObject& root = engine.CreateObject(DIALOG_NAME);
    engine.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().SetSortingOrder(DIALOG_SORTING_ORDER);

    // The shade takes every touch, so the game below cannot be played while the store asks.
    GameObject& shade = root.AddChild("Shade");
    shade.AddComponent<RectTransform>().SetStretch();
    Fill(shade, SHADE);

    const Vector2 size{860.0f, 640.0f};
    GameObject& sheet = Box(root, "Sheet", {0.0f, 0.0f}, size);
    Fill(sheet, SHEET);
    // The vertical offset is half the sheet's height less half the header's: 640 / 2 - 55 = 265.
    GameObject& header = Box(sheet, "Header", {0.0f, size.y / 2.0f - 55.0f}, {size.x, 110.0f});
    Fill(header, HEADER);
    Caption(header, "Title", "Test Store", {0.0f, 0.0f}, {size.x - 40.0f, 100.0f}, 52.0f, WHITE);

    Caption(sheet, "Question", "Buy this product?", {0.0f, 150.0f}, {size.x - 80.0f, 70.0f}, 46.0f, TEXT);
    Caption(sheet, "Product", product.id, {0.0f, 75.0f}, {size.x - 80.0f, 70.0f}, 50.0f, TEXT);
    Caption(sheet, "Price", product.localizedPriceString, {0.0f, 0.0f}, {size.x - 80.0f, 70.0f}, 50.0f, BUY);
    Caption(sheet, "Note", "Simulated purchase: no money is charged.", {0.0f, -80.0f}, {size.x - 80.0f, 60.0f},
            34.0f, NOTE);

    // The buttons hold a Ref instead of a plain this pointer and test it at each click, so a click
    // after the store is gone does nothing.
    Ref<TestStore> self(*this);
    // Calling this with an answer yields the click handler for one button; both captures are
    // copies, so the handler does not depend on this function's locals.
    auto answer = [self](StoreAnswer a) {
        return [self, a] {
            if (TestStore* store = self.Get()) store->Answer(a);
        };
    };
    // The centres are 270 apart and each button is 230 wide, which leaves gaps of 40.
    AddButton(sheet, BUY_BUTTON, "Buy", {-270.0f, -220.0f}, BUY, answer(StoreAnswer::Buy));
    AddButton(sheet, CANCEL_BUTTON, "Cancel", {0.0f, -220.0f}, CANCEL, answer(StoreAnswer::Cancel));
    AddButton(sheet, DECLINE_BUTTON, "Decline", {270.0f, -220.0f}, DECLINE, answer(StoreAnswer::Decline));
    _dialog = Ref<GameObject>(root);
}

void TestStore::CloseDialog() {
    if (GameObject* dialog = _dialog.Get()) {
        // Also runs from OnDestroy, when there may be no current engine left; then only the
        // reference is dropped.
        if (Engine* engine = Engine::TryCurrent()) engine->GetWorld().Destroy(*dialog);
    }
    _dialog.Reset();
}

}  // namespace bramblewick
