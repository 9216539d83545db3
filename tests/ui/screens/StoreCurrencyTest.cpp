// The points store and the skill-point store: the offer and price rules, the confirmation with its
// middle block, the gem shop when gems are short, and a quick double press on a buy button.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/core/CoreFixture.h"
#include "base/MessageNames.h"
#include "tests/ui/screens/StoreTestFixture.h"
#include "base/Messenger.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/stores/UIPointsStore.h"
#include "ui/screens/stores/UISkillPointsStore.h"

namespace bramblewick::testing {
namespace {

// Drives the two currency stores the way a player would: a test puts gems and a player level into
// the core, opens a store popup, presses its buttons and reads back balances, texts and the save
// and upload counters. A purchase takes two steps. The buy button opens a confirmation whose data
// map carries the accept callback, and the balances move when that callback runs. Confirmation has
// to follow a buy press, because it settles the transition before it reads the top popup, and
// Accept settles again so that the checks after it see the finished purchase.
class CurrencyStoreTest : public StoreFixture {
protected:
    // With 0 the random part of the offer disappears and an exact amount can be compared. Call it
    // before the store opens, because the offer is already drawn when OpenStore returns.
    void SetVariation(float variation) {
        Singleton<DataBase>::Get()->_levelsDB._storePointsRewardPercentVariation = variation;
    }

    UIPointsStore& PointsStore() { return OpenStore<UIPointsStore>(UIPointsStore::PREFAB_PATH); }
    UISkillPointsStore& SkillStore() { return OpenStore<UISkillPointsStore>(UISkillPointsStore::PREFAB_PATH); }

    // GoogleTest's fatal assertions need a function that returns void, so a wrong name is only
    // recorded here. Callers must pass a name the store's prefab has.
    GameObject& StoreButton(Component& store, const std::string& name) {
        GameObject* button = store.GetGameObject().FindDescendant(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // The lookup goes through the parent because text names repeat inside a store: "Amount" sits
    // under both "Offer" and "Count", and "Value" under each balance.
    std::string StoreText(Component& store, const std::string& parent, const std::string& name) {
        return TextOf(*store.GetGameObject().FindDescendant(parent)->FindDescendant(name));
    }
    // The confirmation on top, after its opening transition.
    UIPopup& Confirmation() {
        Settle();
        UIPopup* popup = TopPopup();
        EXPECT_EQ(TopContent(), UIConfirm::PREFAB_PATH);
        return *popup;
    }
    std::string BlockText(UIPopup& confirm, const std::string& name) { return TextOf(Find(confirm, name)); }
    // Taps the real button instead of calling the callback, so the popup's own wiring and closing
    // are covered too.
    void Accept(UIPopup& confirm) {
        TapObject(Find(confirm, "AcceptButton"));
        Settle();
    }
    // Counts matching popups among the canvas's direct children. TopPopup would hide a duplicate
    // lying underneath, and since nothing settles here, a confirmation still in its opening
    // transition counts as well.
    int ConfirmationsOpen() {
        int count = 0;
        for (std::size_t i = 0; i < canvas->GetChildCount(); ++i) {
            const auto* popup = canvas->GetChild(i)->GetComponent<UIPopup>();
            if (popup != nullptr && popup->GetPrefabContentName() == UIConfirm::PREFAB_PATH) ++count;
        }
        return count;
    }
};

// ---- points store ----

TEST_F(CurrencyStoreTest, ThePointsOfferIsEightyPercentOfOneGemsWorthOfTheFirstGemEgg) {
    SetVariation(0.0f);
    struct Case {
        const char* tuning;
        Data data;
        LInt offer;
    };
    // Default tuning: level 3 costs 14,415 points or 2 gems; 14,415 / 2 gives 7,205 and 80 % of it
    // 5,760 (each step drops a digit before it multiplies). Shipped: 10,140 / 2 = 5,070, then 4,056.
    const std::vector<Case> cases = {
        {"default", Data{}, LInt(5760)},
        {"shipped", Singleton<DataBase>::Get()->_mergeElementsDescriptorsDB._data, LInt(4056)}};
    for (const Case& c : cases) {
        // Restarting the core comes before opening the store, so that the offer is worked out from
        // this case's prices.
        StartCore(c.data);
        UIPointsStore& store = PointsStore();
        EXPECT_EQ(store.GetOffer(), c.offer) << c.tuning;
        EXPECT_EQ(StoreText(store, "Offer", "Amount"), c.offer.GetStringValue(false, false)) << c.tuning;
        EXPECT_EQ(StoreText(store, "ButtonBuy", "Price"), "1") << c.tuning;
        Manager().HideAll();
        Frames(1);
    }
}

// The shipped base is 4,056, and one percent of it is about 41. The bounds lie 51 to either side
// (4,005 and 4,107), which leaves some room for the digits dropped in the arithmetic.
TEST_F(CurrencyStoreTest, ThePointsOfferVariesWithinOnePercentEitherWay) {
    UIPointsStore& store = PointsStore();
    std::set<uint64_t> offers;
    for (int i = 0; i < 60; ++i) {
        const LInt offer = store.GetCurrentReward();
        EXPECT_TRUE(offer >= LInt(4005) && LInt(4107) >= offer) << offer.GetStringValue(false, false);
        offers.insert(offer._value);
    }
    // A reward that never varied would leave one value in the set. GetCurrentReward therefore has
    // to draw afresh on repeated calls, unlike GetOffer, which returns the amount the purchase
    // will give.
    EXPECT_GT(offers.size(), 5u);
}

TEST_F(CurrencyStoreTest, WithNoLevelSoldForGemsTheOfferIsZeroAndStillCostsAGem) {
    Data data = Singleton<DataBase>::Get()->_mergeElementsDescriptorsDB._data;
    // Moves the first gem-priced level past the end of the level list, so there is no gem price
    // from which an offer could be derived.
    data._storeProperties._minLevelPurchasableWithHC = CoreConstants::MAX_LEVELS;
    StartCore(data);
    core->GetHardCurrencyController().AddAmount(1);
    UIPointsStore& store = PointsStore();
    EXPECT_EQ(store.GetOffer(), LInt());
    store.OnPurchaseButtonClick();
    Accept(Confirmation());
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 0);
    EXPECT_EQ(core->GetSoftCurrencyController().GetAmount(), LInt());
}

TEST_F(CurrencyStoreTest, AcceptingThePointsConfirmationPaysGivesSavesUploadsAndDrawsANewOffer) {
    core->GetHardCurrencyController().AddAmount(2);
    UIPointsStore& store = PointsStore();
    // A fixed seed makes the draws repeatable. Without it the offer drawn after the purchase could
    // now and then equal the old one, and the check that they differ would fail by chance. The
    // offer is read only after seeding and refreshing.
    store.SetRandomSeed(11);
    store.RefreshVisuals();
    const LInt offer = store.GetOffer();
    EXPECT_EQ(TextOf(*StoreButton(store, "CurrentHC").FindDescendant("Value")), "2");

    TapObject(StoreButton(store, "ButtonBuy"));
    UIPopup& confirm = Confirmation();
    const DataMap& map = *confirm.GetDataMap();
    EXPECT_EQ(map.GetString("DynamicDescriptionPrefab"), UIPointsStore::CONFIRM_CONTENT_PATH);
    EXPECT_EQ(map.GetString("HC"), "1");
    // The map carries the points in packed form while the block shows formatted text, so each is
    // compared with its own conversion of the same offer.
    EXPECT_EQ(map.GetString("SC"), offer.ToPackedString());
    EXPECT_EQ(BlockText(confirm, "PaidAmount"), "1");
    EXPECT_EQ(BlockText(confirm, "ReceivedAmount"), offer.GetStringValue(false, true));

    Accept(confirm);
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 1);
    // The point balance started at zero, so it must now equal exactly the offer read before the
    // press, not the new one drawn afterwards.
    EXPECT_EQ(core->GetSoftCurrencyController().GetAmount(), offer);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(uploadsAllowed, 1);
    EXPECT_EQ(PurchaseSoundsPlaying(), 1);
    EXPECT_FALSE(store.GetOffer() == offer);
    EXPECT_EQ(StoreText(store, "CurrentSC", "Value"), offer.GetStringValue(false, false));
}

TEST_F(CurrencyStoreTest, CancellingThePointsConfirmationChangesNothing) {
    core->GetHardCurrencyController().AddAmount(1);
    UIPointsStore& store = PointsStore();
    store.OnPurchaseButtonClick();
    TapObject(Find(Confirmation(), "CancelButton"));
    Settle();
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 1);
    EXPECT_EQ(core->GetSoftCurrencyController().GetAmount(), LInt());
    EXPECT_EQ(saves, 0);
}

// Two presses before the confirmation catches the screen used to open two confirmations, and each
// accept added points whether or not the gem was still there.
TEST_F(CurrencyStoreTest, ADoublePressOnThePointsBuyButtonBuysOnceAndAStaleAcceptGivesNothing) {
    // One gem pays for exactly one purchase, so a second grant would show up as extra points.
    core->GetHardCurrencyController().AddAmount(1);
    UIPointsStore& store = PointsStore();
    const LInt offer = store.GetOffer();
    store.OnPurchaseButtonClick();
    store.OnPurchaseButtonClick();
    EXPECT_EQ(ConfirmationsOpen(), 1);

    UIPopup& confirm = Confirmation();
    // The callback is copied out before the accept, because the confirmation that holds the map
    // closes during it.
    const Callback<> accept = confirm.GetDataMap()->GetCallback("OnAccept");
    Accept(confirm);
    accept();  // a second confirmation accepted after the gem is gone
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 0);
    EXPECT_EQ(core->GetSoftCurrencyController().GetAmount(), offer);
    EXPECT_EQ(saves, 1);

    store.OnPurchaseButtonClick();  // the confirmation has closed: the button works again
    Frames(1);
    // With no gem left, a working buy button leads to the gem shop. A button still blocked by the
    // earlier double press guard would leave the store on top.
    EXPECT_EQ(TopContent(), currency_store::IAP_SHOP_PREFAB_PATH);
}

TEST_F(CurrencyStoreTest, WithoutEnoughGemsBothBuyButtonsOpenTheGemShop) {
    // Only the skill-point price depends on this level: at 5 one point costs 8 gems. The test adds
    // no gems, so both stores fall short.
    core->GetElementsController()._playerLevel = 5;
    for (const std::string path : {UIPointsStore::PREFAB_PATH, UISkillPointsStore::PREFAB_PATH}) {
        UIPopup& popup = Manager().DisplayUIPopup(path);
        Settle();
        TapObject(Find(popup, "ButtonBuy"));
        EXPECT_EQ(TopContent(), currency_store::IAP_SHOP_PREFAB_PATH) << path;
        // The balance is checked before a confirmation is opened, so none may be left under the
        // shop.
        EXPECT_EQ(ConfirmationsOpen(), 0) << path;
        Manager().HideAll();
        Frames(1);
    }
}

TEST_F(CurrencyStoreTest, BothStoresCloseWithTheFramesCloseButton) {
    for (const std::string path : {UIPointsStore::PREFAB_PATH, UISkillPointsStore::PREFAB_PATH}) {
        UIPopup& popup = Manager().DisplayUIPopup(path);
        Settle();
        GameObject& close = Find(popup, "CloseButton");
        EXPECT_TRUE(close.ActiveInHierarchy()) << path;
        TapObject(close);
        Settle();
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << path;
    }
}

// ---- skill-point store ----

TEST_F(CurrencyStoreTest, SkillPointsCostTwiceTheGemPricesOfTheLevelsFromThePlayersLevelUp) {
    // Default tuning: gem prices 4, 4, 5 at levels 5 to 7, 1 at level 1 and 41 at levels 58 and 59.
    struct Case {
        int32_t playerLevel;
        int32_t count;
        int32_t price;
    };
    // At level 5 three points cost 2 x (4 + 4 + 5) = 26. Level -1 is priced like level 1, giving 2
    // x 1 = 2. From level 58 the third point would need level 60, past the end, and takes the last
    // price again: 2 x (41 + 41 + 41) = 246.
    const std::vector<Case> cases = {{5, 1, 8}, {5, 2, 16}, {5, 3, 26}, {-1, 1, 2}, {0, 2, 4}, {58, 3, 246}};
    StartCore(Data{});
    for (const Case& c : cases) {
        core->GetElementsController()._playerLevel = c.playerLevel;
        UISkillPointsStore& store = SkillStore();
        // The store opens with one point chosen, so count - 1 presses reach the wanted count.
        for (int i = 1; i < c.count; ++i) TapObject(StoreButton(store, "ButtonIncrease"));
        EXPECT_EQ(store.GetCurrentSkillPoints(), c.count);
        EXPECT_EQ(store.GetCurrentHCCost(), c.price) << c.playerLevel << " x" << c.count;
        EXPECT_EQ(StoreText(store, "ButtonBuy", "Price"), std::to_string(c.price));
        EXPECT_EQ(StoreText(store, "Count", "Amount"), std::to_string(c.count));
        Manager().HideAll();
        Frames(1);
    }
}

TEST_F(CurrencyStoreTest, DecreasingStopsAtOneSkillPoint) {
    core->GetElementsController()._playerLevel = 5;
    UISkillPointsStore& store = SkillStore();
    const int32_t one = store.GetCurrentHCCost();
    TapObject(StoreButton(store, "ButtonDecrease"));
    EXPECT_EQ(store.GetCurrentSkillPoints(), 1);
    EXPECT_EQ(store.GetCurrentHCCost(), one);
    // Goes from 1 to 2 to 3 and back to 2, so the refused press at the lower limit has left no
    // trace in the count.
    TapObject(StoreButton(store, "ButtonIncrease"));
    TapObject(StoreButton(store, "ButtonIncrease"));
    TapObject(StoreButton(store, "ButtonDecrease"));
    EXPECT_EQ(store.GetCurrentSkillPoints(), 2);
    EXPECT_EQ(StoreText(store, "Count", "Amount"), "2");
}

TEST_F(CurrencyStoreTest, AcceptingTheSkillPointConfirmationPaysGivesAndKeepsTheChoice) {
    core->GetElementsController()._playerLevel = 5;  // shipped gem prices: 4 at level 5, 4 at level 6
    core->GetHardCurrencyController().AddAmount(25);
    // The counter has to exist before the purchase in order to hear it. One message is expected
    // for the whole purchase, although two points are given.
    testing_support::MessageCounter added(Messages::ON_SKILL_POINT_ADDED);
    UISkillPointsStore& store = SkillStore();
    TapObject(StoreButton(store, "ButtonIncrease"));
    EXPECT_EQ(store.GetCurrentHCCost(), 16);

    TapObject(StoreButton(store, "ButtonBuy"));
    UIPopup& confirm = Confirmation();
    EXPECT_EQ(confirm.GetDataMap()->GetString("DynamicDescriptionPrefab"), UISkillPointsStore::CONFIRM_CONTENT_PATH);
    EXPECT_EQ(BlockText(confirm, "PaidAmount"), "16");
    EXPECT_EQ(BlockText(confirm, "ReceivedAmount"), "2");
    Accept(confirm);

    // 25 gems less 16 leaves 9. That no longer pays for the two points still chosen, yet the count
    // and its price must stay as they were.
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 9);
    EXPECT_EQ(core->GetSkillPointsController().GetAmount(), 2);
    EXPECT_EQ(added.Count(), 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(uploadsAllowed, 1);
    EXPECT_EQ(PurchaseSoundsPlaying(), 1);
    EXPECT_EQ(StoreText(store, "ButtonBuy", "Price"), "16");
    EXPECT_EQ(StoreText(store, "Count", "Amount"), "2");
    // The point total is given one more frame to catch up before its text is read.
    Frames(1);
    EXPECT_EQ(StoreText(store, "CurrentSkillPoints", "Value"), "2");
}

TEST_F(CurrencyStoreTest, ADoublePressOnTheSkillPointBuyButtonBuysOnceAndAStaleAcceptGivesNothing) {
    core->GetElementsController()._playerLevel = 5;
    core->GetHardCurrencyController().AddAmount(8);  // one skill point's worth (2 x 4 gems)
    UISkillPointsStore& store = SkillStore();
    store.OnPurchaseButtonClick();
    store.OnPurchaseButtonClick();
    EXPECT_EQ(ConfirmationsOpen(), 1);
    UIPopup& confirm = Confirmation();
    const Callback<> accept = confirm.GetDataMap()->GetCallback("OnAccept");
    Accept(confirm);
    // The balance is now 0 against a cost of 8, so the copied callback must give up before it
    // touches the gems, the points or the save counter.
    accept();
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 0);
    EXPECT_EQ(core->GetSkillPointsController().GetAmount(), 1);
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace bramblewick::testing
