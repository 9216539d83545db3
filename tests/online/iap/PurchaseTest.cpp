// Purchases through the test store: its dialog clicked headless, the outcomes, the time-out and
// the gem shop popup.
#include "tests/online/iap/IapFixture.h"
#include <string>
#include <utility>
#include "platform/store/StoreCatalog.h"

namespace bramblewick::testing {
namespace {

// Drives purchases from the request to the payout, with the test store's dialog standing in for
// the player's choice. A request opens the dialog, a tap or Answer makes the choice, and a later
// frame hands the result to the controller, which pays, saves and shows an alert. Tests therefore
// have to run frames between the steps, and use Wait to move the clock that the time-out follows.
// The closing tests turn to the shop popup, its rows and the language of the prices.
class PurchaseTest : public IapFixture {};

TEST_F(PurchaseTest, BuyingInTheStoreDialogPaysSavesAndThanksWithTheQuantity) {
    // A balance other than zero shows that the payout is added, not written over: 7 + 100 = 107.
    core->GetHardCurrencyController().AddAmount(7);
    // Taken after the seven gems are added, so only saves made by the purchase itself are counted.
    const int savesBefore = saves;
    iap->InitiatePurchase(POUCH);
    Frames(1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(DialogPart("Price").GetComponent<Text>()->GetText(), "$0.99");
    EXPECT_EQ(DialogPart("Note").GetComponent<Text>()->GetText(), "Test store: no money is charged.");
    // The store's dialog is not one of the UIManager's popups, so the count stays at zero until
    // the thanks appear.
    EXPECT_EQ(Popups(), 0u);
    Screenshot("store_dialog");

    Tap(DialogPart(TestStore::BUY_BUTTON));
    Frames(1);
    Settle();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Gems(), 107);
    EXPECT_EQ(saves, savesBefore + 1);
    // Read back from the file on the disk, so gems that were paid only in memory would fail here.
    EXPECT_EQ(SavedGems(), 107);
    EXPECT_EQ(Popups(), 1u);
    const std::string thanks = TopAlertText();
    EXPECT_NE(thanks.find("100"), std::string::npos) << thanks;
    // The localized text carries a [value] placeholder, which has to be replaced by the quantity.
    EXPECT_EQ(thanks.find("[value]"), std::string::npos) << thanks;
    Screenshot("purchase_success");
    // Nobody is signed in: once on the disk the purchase is delivered, and the store forgets it.
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
    EXPECT_EQ(iap->GetUnfinishedPurchaseCount(), 0u);

    // The answer was given in time: the time-out has nothing left to report.
    Wait(IAPController::PURCHASE_TIMEOUT_SECONDS + 1.0);
    // The one popup is still the thanks alert, left open since the purchase.
    EXPECT_EQ(Popups(), 1u);
}

TEST_F(PurchaseTest, TheStoreAnswersOnALaterFrameNotInsideTheClick) {
    iap->InitiatePurchase(POUCH);
    Frames(1);
    Store().Answer(StoreAnswer::Buy);
    // Answer only records the choice. Paying inside the call would already show 100 gems here;
    // they arrive with the next frame.
    EXPECT_EQ(Gems(), 0);
    Frames(1);
    EXPECT_EQ(Gems(), 100);
}

TEST_F(PurchaseTest, CancelAndDeclineInTheDialogFailWithTheirReasonAndPayNothing) {
    struct Case {
        const char* button;
        const char* key;
    };
    // One baseline serves both rounds, since neither outcome may save.
    const int savesBefore = saves;
    for (const Case& c : {Case{TestStore::CANCEL_BUTTON, "IAPStore_failed_user_cancelled"},
                          Case{TestStore::DECLINE_BUTTON, "IAPStore_failed_payment_declined"}}) {
        iap->InitiatePurchase(POUCH);
        Frames(1);
        Tap(DialogPart(c.button));
        Frames(1);
        Settle();
        EXPECT_EQ(Dialog(), nullptr) << c.button;
        EXPECT_EQ(TopAlertText(), Localized(c.key)) << c.button;
        EXPECT_EQ(Popups(), 1u) << c.button;
        EXPECT_EQ(Gems(), 0) << c.button;
        EXPECT_EQ(saves, savesBefore) << c.button;
        EXPECT_TRUE(Store().GetUnfinishedTransactions().empty()) << c.button;
        // The alert has to go before the next round, or that round's popup count would include it.
        CloseTopPopup();
        ASSERT_EQ(Popups(), 0u);
    }
}

TEST_F(PurchaseTest, EveryFailureReasonEndsInOneAlertWithItsText) {
    // Three reasons have a text of their own; the other five share this one and append their name,
    // as in "error_code: DuplicateTransaction".
    const std::string unknown = Localized("IAPStore_failed_unknown") + " error_code: ";
    struct Case {
        PurchaseFailureReason reason;
        std::string text;
    };
    const int savesBefore = saves;
    for (const Case& c : {Case{PurchaseFailureReason::ExistingPurchasePending, Localized("IAPStore_failed_already_pending")},
                          Case{PurchaseFailureReason::UserCancelled, Localized("IAPStore_failed_user_cancelled")},
                          Case{PurchaseFailureReason::PaymentDeclined, Localized("IAPStore_failed_payment_declined")},
                          Case{PurchaseFailureReason::DuplicateTransaction, unknown + "DuplicateTransaction"},
                          Case{PurchaseFailureReason::ProductUnavailable, unknown + "ProductUnavailable"},
                          Case{PurchaseFailureReason::PurchasingUnavailable, unknown + "PurchasingUnavailable"},
                          Case{PurchaseFailureReason::SignatureInvalid, unknown + "SignatureInvalid"},
                          Case{PurchaseFailureReason::Unknown, unknown + "Unknown"}}) {
        // Calls the controller's failure handler directly, which also reaches reasons that no
        // button of the dialog gives.
        iap->OnPurchaseFailed(std::nullopt, c.reason);
        Settle();
        EXPECT_EQ(Popups(), 1u) << c.text;
        EXPECT_EQ(TopAlertText(), c.text);
        EXPECT_EQ(IAPController::FailureText(c.reason), c.text);
        CloseTopPopup();
    }
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(saves, savesBefore);
}

TEST_F(PurchaseTest, AnUnknownProductAndAnUnavailableStoreFailWithoutADialog) {
    iap->InitiatePurchase("bramblewick.gems.none");
    Settle();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(TopAlertText(), Localized("IAPStore_failed_unknown") + " error_code: ProductUnavailable");
    CloseTopPopup();

    // The product is a known one this time, so the refusal comes from the state of the store
    // alone.
    Store().SetAvailable(false);
    iap->InitiatePurchase(POUCH);
    Frames(2);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(TopAlertText(), Localized("IAPStore_failed_unknown") + " error_code: PurchasingUnavailable");
}

TEST_F(PurchaseTest, ASecondPurchaseWhileOneWaitsIsRefusedAndLeavesTheFirstsClockAlone) {
    iap->InitiatePurchase(POUCH);
    Frames(1);
    // The two waits of 30 seconds tell a kept clock from a restarted one only while the time-out
    // lies above 30 and at most at 60 seconds. At the second check the first purchase is 60
    // seconds old, the refused one only 30.
    Wait(30.0);
    iap->InitiatePurchase("bramblewick.gems.chest");
    Frames(2);
    EXPECT_EQ(TopAlertText(), Localized("IAPStore_failed_already_pending"));
    CloseTopPopup();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(DialogPart("Product").GetComponent<Text>()->GetText(), POUCH);
    // The refusal did not restart the waiting purchase's clock.
    Wait(30.0);
    Settle();
    EXPECT_EQ(TopAlertText(), Localized("IAPStore_pending"));
}

TEST_F(PurchaseTest, AnAnswerAfterTheTimeOutIsStillPaidOnce) {
    iap->InitiatePurchase(POUCH);
    Frames(1);
    // Stops half a second short of the limit; the next wait lands exactly on it, so reaching the
    // limit is enough to raise the alert.
    Wait(IAPController::PURCHASE_TIMEOUT_SECONDS - 0.5);
    EXPECT_NE(Dialog(), nullptr);
    EXPECT_EQ(Popups(), 0u);

    // The player hears that the purchase is on its way; the store still asks.
    Wait(0.5);
    Settle();
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(TopAlertText(), Localized("IAPStore_pending"));
    EXPECT_NE(Dialog(), nullptr);
    // The time-out only informs the player. The purchase stays open in the store, which is why a
    // late answer can still be paid.
    EXPECT_TRUE(Store().HasPendingPurchase());
    CloseTopPopup();

    Store().Answer(StoreAnswer::Buy);
    Settle();
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(SavedGems(), 100);
    EXPECT_EQ(Popups(), 1u);
    EXPECT_NE(TopAlertText().find("100"), std::string::npos);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
    Wait(IAPController::PURCHASE_TIMEOUT_SECONDS);
    // Another full time-out period must neither pay a second time nor take anything back.
    EXPECT_EQ(Gems(), 100);
}

TEST_F(PurchaseTest, TheShopListsTheProductsAndItsCounterFollowsTheHardCurrency) {
    core->GetHardCurrencyController().AddAmount(250);
    IAPStoreWidget& widget = canvas->AddChild("ShopWidget").AddComponent<IAPStoreWidget>();
    widget.OnUiElementClick();
    Settle();
    UIPopup* shop = UIManager::Instance().GetTopPopup();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->GetPrefabContentName(), IAPStoreController::PREFAB_PATH);
    GameObject& root = shop->GetGameObject();
    GameObject* counter = root.FindDescendant("HCCounter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->FindDescendant("Value")->GetComponent<Text>()->GetText(), "250");
    EXPECT_FALSE(root.FindDescendant("UnavailableNotice")->ActiveSelf());

    struct Row {
        const char* id;
        const char* amount;
        const char* price;
    };
    // The row objects carry the product id as their name, which is how they are found here.
    for (const Row& row : {Row{"bramblewick.gems.pouch", "100", "$0.99"}, Row{"bramblewick.gems.basket", "550", "$4.99"},
                           Row{"bramblewick.gems.chest", "1200", "$9.99"}, Row{"bramblewick.gems.hoard", "6500", "$49.99"}}) {
        GameObject* element = root.FindDescendant(row.id);
        ASSERT_NE(element, nullptr) << row.id;
        EXPECT_TRUE(element->ActiveInHierarchy()) << row.id;
        EXPECT_EQ(element->FindDescendant("Amount")->GetComponent<Text>()->GetText(), row.amount);
        EXPECT_EQ(element->FindDescendant("Price")->GetComponent<Text>()->GetText(), row.price);
    }
    Screenshot("shop");

    // The shop stays open, so the counter has to follow the change by itself within a frame.
    core->GetHardCurrencyController().AddAmount(5);
    Frames(1);
    EXPECT_EQ(counter->FindDescendant("Value")->GetComponent<Text>()->GetText(), "255");

    // A row's buy button asks the store, whose dialog names that product.
    Tap(*root.FindDescendant("bramblewick.gems.chest")->FindDescendant("BuyButton"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(DialogPart("Product").GetComponent<Text>()->GetText(), "bramblewick.gems.chest");
    Screenshot("shop_with_store_dialog");
    Tap(DialogPart(TestStore::BUY_BUTTON));
    Frames(1);
    Settle();
    // 250 at the start, 5 added by hand and 1200 from the chest make 1455.
    EXPECT_EQ(counter->FindDescendant("Value")->GetComponent<Text>()->GetText(), "1455");
    Screenshot("shop_after_purchase");
}

TEST_F(PurchaseTest, ARowForAProductTheCatalogLacksStaysEmpty) {
    GameObject& row = canvas->AddChild("Row");
    auto& element = row.AddComponent<IAPStoreElement>();
    auto& amount = row.AddChild("Amount").AddComponent<Text>();
    auto& price = row.AddChild("Price").AddComponent<Text>();
    // Old text is put in first, so an empty result proves that the row cleared it and did not
    // merely leave it alone.
    amount.SetText("stale");
    price.SetText("stale");
    element._IAPProduct = "bramblewick.gems.none";
    // The product and text fields are set before the first frame, because the row fills its texts
    // while that frame runs.
    element._amount = amount;
    element._price = price;
    Frames(1);
    EXPECT_FALSE(element.GetProduct().has_value());
    EXPECT_EQ(amount.GetText(), "");
    EXPECT_EQ(price.GetText(), "");
}

// The catalogue's payouts are numbers of any size; a row shows what the purchase pays, the whole
// part up to the largest amount the hard currency takes.
TEST_F(PurchaseTest, ARowShowsThePayoutThePurchaseGives) {
    Store().SetCatalog(StoreCatalog::Parse(R"({"products": [
        {"id": "a", "payout": 12.75, "price": {"en": "$1"}},
        {"id": "b", "payout": 1e20, "price": {"en": "$2"}},
        {"id": "c", "payout": 1e300, "price": {"en": "$3"}}]})"));
    // 12.75 loses its fraction and shows 12. 1e20 and 1e300 are too large even for 64 bits, and
    // C++ leaves converting such a double to an integer undefined, so the limit of 2147483647 has
    // to be applied before the conversion.
    for (const auto& [id, shown] : {std::pair{"a", "12"}, std::pair{"b", "2147483647"}, std::pair{"c", "2147483647"}}) {
        GameObject& row = canvas->AddChild(std::string("Row_") + id);
        auto& element = row.AddComponent<IAPStoreElement>();
        auto& amount = row.AddChild("Amount").AddComponent<Text>();
        element._IAPProduct = id;
        element._amount = amount;
        Frames(1);
        EXPECT_EQ(amount.GetText(), shown) << id;
    }
}

TEST_F(PurchaseTest, PriceTextsFollowThePlayersLanguage) {
    // The controller is already running when the language changes, so the price has to be chosen
    // at the lookup and not kept from the start.
    Singleton<GameSettings>::Get()->SetLanguage(SystemLanguage::FRENCH);
    const auto product = iap->GetProductFromStore(POUCH);
    ASSERT_TRUE(product.has_value());
    EXPECT_EQ(product->localizedPriceString, "0,99 €");
}

}  // namespace
}  // namespace bramblewick::testing
