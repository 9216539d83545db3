// The element store strip on the shipped data: card states and prices, purchases through the
// cards, the full warehouse, the remembered scroll position and the creature pictures. The shipped
// tuning prices levels 0 to 2 at 100, 1,500 and 3,900 points and levels 3 and 4 at 2 gems each.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ImageLibrary.h"
#include "platform/listview/HorizontalListView.h"
#include "tests/ui/screens/StoreTestFixture.h"
#include "ui/popups/UIElementDynamic.h"
#include "ui/screens/stores/UIStorePurchaseElement.h"
#include "ui/screens/stores/UIStorePurchaseElementsScroller.h"

namespace bramblewick::testing {
namespace {

using State = UIStorePurchaseElement::State;

// Exercises the element strip from the core's state through the list's cells to what each card
// shows, and back from a tap to the balances and the board. Cards are looked up by level and must
// be scrolled into view first. They follow the core on the next frame, so a frame runs between a
// change and a check of a card, while balances can be read straight after a tap. A second fixture
// further down tests the creature picture widget on its own, without a strip.
class StoreStripTest : public StoreFixture {
protected:
    GameObject& BuildStrip() {
        BuildStoreStrip(*canvas);
        Frames(2);
        GameObject* strip = canvas->FindDescendant("StoreStrip");
        EXPECT_NE(strip, nullptr);
        return *strip;
    }
    HorizontalListView& List() { return *canvas->FindDescendant("StoreList")->GetComponent<HorizontalListView>(); }
    // The cell's name is derived from its level, so this also checks that a cell has been renamed
    // for the level it now shows. Scroll the level into view before asking for it.
    GameObject* Cell(int32_t level) {
        return canvas->FindDescendant(UIStorePurchaseElementScrollerItem::CellName(level));
    }
    UIStorePurchaseElement& Card(int32_t level) {
        GameObject* cell = Cell(level);
        EXPECT_NE(cell, nullptr) << level;
        return *cell->GetComponentInChildren<UIStorePurchaseElement>();
    }
    // The names of the card's parts that are shown.
    std::set<std::string> Shown(int32_t level) {
        // Looks only at direct children and their own active flag, so labels nested inside a
        // button are not listed and need a lookup of their own.
        std::set<std::string> shown;
        GameObject& card = Card(level).GetGameObject();
        for (std::size_t i = 0; i < card.GetChildCount(); ++i) {
            const GameObject* part = card.GetChild(i);
            if (part->ActiveSelf()) shown.insert(part->GetName());
        }
        return shown;
    }
    // Point prices come back with a dot between thousands and a trailing space, as in "1.500 ",
    // while gem prices are bare numbers.
    std::string Amount(int32_t level) { return TextOf(*Card(level).GetGameObject().FindDescendant("AmountText")); }
    // Puts elements straight onto the board instead of buying them, so the purchase counters and
    // the point prices do not move.
    void FillWarehouse() {
        MergeElementsController& warehouse = core->GetElementsController();
        while (warehouse.HasEmptySlot()) warehouse.AddGameElement(MergeElementDescriptor::Element, 0);
    }
};

const std::set<std::string> ALWAYS = {"LevelLabel", "LevelText"};

// Takes its set by value and adds the two parts that the listed card states all show, so a case
// names only what sets its state apart.
std::set<std::string> With(std::set<std::string> parts) {
    parts.insert(ALWAYS.begin(), ALWAYS.end());
    return parts;
}

TEST_F(StoreStripTest, ANewGameShowsPointPricesThenGemPricesThenLocks) {
    BuildStrip();
    // Scrolling one card on and back again takes level 0 out of view and brings the locked level 5
    // in. The checks below then cover cards that were filled anew, where a leftover look from
    // another level would show.
    List().SetScrollOffset(264.0f);  // levels 1 to 5 in view, the locked level 5 included
    Frames(1);
    List().SetScrollOffset(0.0f);
    Frames(1);
    struct Case {
        int32_t level;
        State state;
        std::string amount;
        std::set<std::string> parts;
    };
    const std::vector<Case> cases = {
        {0, State::PointsNotEnough, "100 ", With({"Background", "Element", "ButtonNotEnough", "AmountText", "IconSC"})},
        {1, State::PointsNotEnough, "1.500 ",
         With({"Background", "Element", "ButtonNotEnough", "AmountText", "IconSC"})},
        {2, State::PointsNotEnough, "3.900 ",
         With({"Background", "Element", "ButtonNotEnough", "AmountText", "IconSC"})},
        {3, State::HardCurrencyNotEnough, "2",
         With({"Background", "Element", "ButtonNotEnough", "AmountText", "IconHC"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Card(c.level).GetState(), c.state) << c.level;
        EXPECT_EQ(Amount(c.level), c.amount) << c.level;
        EXPECT_EQ(Shown(c.level), c.parts) << c.level;
        // Levels count from 0 in the code but from 1 on the card, so level 0 reads "1".
        EXPECT_EQ(TextOf(*Cell(c.level)->FindDescendant("LevelText")), std::to_string(c.level + 1));
    }
    List().SetScrollOffset(264.0f);
    Frames(1);
    EXPECT_EQ(Card(4).GetState(), State::HardCurrencyNotEnough);
    EXPECT_EQ(Amount(4), "3");
    EXPECT_EQ(Card(5).GetState(), State::Locked);
    EXPECT_EQ(Shown(5), With({"BackgroundDisabled", "ElementDisabled", "ButtonLocked"}));
    // The list counts all the levels, not just the few cells in view.
    EXPECT_EQ(List().GetItemCount(), 60u);
}

TEST_F(StoreStripTest, PayableCardsBuyWithTheirCurrencyAndThePointPriceRises) {
    BuildStrip();
    // 250 points pay for level 0 at 100 but not level 1 at 1,500, and 2 gems pay for level 3 but
    // not level 4 at 3.
    core->GetSoftCurrencyController().AddAmount(LInt(250));
    core->GetHardCurrencyController().AddAmount(2);
    Frames(1);
    EXPECT_EQ(Card(0).GetState(), State::PointsBuy);
    EXPECT_EQ(Card(1).GetState(), State::PointsNotEnough);
    EXPECT_EQ(Card(3).GetState(), State::HardCurrencyBuy);
    EXPECT_EQ(Card(4).GetState(), State::HardCurrencyNotEnough);  // 3 gems

    TapObject(*Cell(0)->FindDescendant("ButtonBuySC"));
    EXPECT_EQ(core->GetSoftCurrencyController().GetAmount(), LInt(150));
    EXPECT_EQ(core->GetElementsController().GetElementsCount(), 1);
    Frames(1);
    // The first purchase raises the price of level 0 from 100 to 117, and the card shows it one
    // frame later.
    EXPECT_EQ(Amount(0), "117 ");

    TapObject(*Cell(3)->FindDescendant("ButtonBuyHC"));
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 0);
    // The board held only a level 0 element before, so a maximum of 3 shows that the gem purchase
    // delivered the right one.
    EXPECT_EQ(core->GetElementsController().GetCurrentMaxElementLevel(), 3);
    Frames(1);
    EXPECT_EQ(Card(3).GetState(), State::HardCurrencyNotEnough);
    EXPECT_EQ(Card(4).GetState(), State::HardCurrencyNotEnough);
}

// A full board keeps the "not enough" look, but the button says the board is full rather than
// that the player is short of points or gems; nothing is bought or spent.
TEST_F(StoreStripTest, AFullWarehouseShowsNotEnoughSaysTheBoardIsFullAndBuysNothing) {
    BuildStrip();
    FillWarehouse();
    // More than enough of both currencies, so the full board is the only possible reason for a
    // refusal.
    core->GetSoftCurrencyController().AddAmount(LInt(100000));
    core->GetHardCurrencyController().AddAmount(50);
    Frames(1);
    const auto labelShown = [this](int32_t level, const char* label) {
        return Cell(level)->FindDescendant("ButtonNotEnough")->FindDescendant(label)->ActiveSelf();
    };
    for (int32_t level : {0, 1, 3}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(Shown(level).count("ButtonNotEnough"));
        EXPECT_TRUE(Card(level).IsBoardFull());
        EXPECT_TRUE(labelShown(level, "LabelBoardFull"));
        EXPECT_FALSE(labelShown(level, "Label"));
        TapObject(*Cell(level)->FindDescendant("ButtonNotEnough"));
        // The tap shows that the button on view buys nothing. Calling the purchase handler
        // directly shows that it refuses by itself as well, whichever button is visible.
        Card(level).OnElementPurchaseClick();
    }
    EXPECT_EQ(core->GetSoftCurrencyController().GetAmount(), LInt(100000));
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 50);
    // The counters must stay at 0, because a counted purchase would raise the next point price
    // even though nothing was delivered.
    EXPECT_EQ(core->GetStore()._mergeElementPurchases[0]._amountPurchased, 0);
    EXPECT_EQ(core->GetStore()._mergeElementPurchases[3]._amountPurchased, 0);

    // A free tile: the cards the player can pay buy again, and one too dear says "not enough".
    MergeElementsController& warehouse = core->GetElementsController();
    warehouse.RemoveGameElement(warehouse.GetSlot(0)._element.get());
    // Leaves 200 points, enough for level 0 at 100 and too few for level 1 at 1,500, so both
    // outcomes appear once a tile is free.
    core->GetSoftCurrencyController().SpendAmount(LInt(100000 - 200));
    Frames(1);
    EXPECT_EQ(Card(0).GetState(), State::PointsBuy);
    EXPECT_EQ(Card(1).GetState(), State::PointsNotEnough);
    EXPECT_FALSE(Card(1).IsBoardFull());
    EXPECT_TRUE(labelShown(1, "Label"));
    EXPECT_FALSE(labelShown(1, "LabelBoardFull"));
    EXPECT_EQ(Card(3).GetState(), State::HardCurrencyBuy);
}

TEST_F(StoreStripTest, LockedCardsBuyNothing) {
    BuildStrip();
    // Gems in plenty, so only the lock can stop the purchase.
    core->GetHardCurrencyController().AddAmount(1000);
    List().SetScrollOffset(264.0f);
    Frames(1);
    TapObject(*Cell(5)->FindDescendant("ButtonLocked"));
    EXPECT_EQ(core->GetHardCurrencyController().GetAmount(), 1000);
    EXPECT_EQ(core->GetElementsController().GetElementsCount(), 0);
}

TEST_F(StoreStripTest, DraggingAcrossABuyButtonScrollsTheStripWithoutBuying) {
    BuildStrip();
    core->GetSoftCurrencyController().AddAmount(LInt(250));
    Frames(1);
    const Vector2 start = CenterOf(*Cell(1)->FindDescendant("ButtonBuySC"));
    engine.GetInput().InjectTouchDown(1, start);
    Frames(1);
    // Six steps of 50 with a frame after each make a slow drag of 300 to the left instead of a
    // single jump between press and release.
    for (int i = 1; i <= 6; ++i) {
        engine.GetInput().InjectTouchMove(1, {start.x - 50.0f * static_cast<float>(i), start.y});
        Frames(1);
    }
    engine.GetInput().InjectTouchUp(1, {start.x - 300.0f, start.y});
    Frames(1);
    // The finger moves 300, and asking for more than 250 leaves some slack in how much of it the
    // list follows.
    EXPECT_GT(List().GetScrollOffset(), 250.0f);
    EXPECT_EQ(core->GetElementsController().GetElementsCount(), 0);
}

// A position that is not a number (no save can hold one any more, but the record lives in memory)
// shows the strip from its start and is not kept.
TEST_F(StoreStripTest, AScrollPositionThatIsNotANumberShowsTheStripFromItsStart) {
    // NaN compares false with every number, so a range check made of comparisons can let it
    // through. It needs handling of its own before it reaches the scroll arithmetic.
    Misc()._storeScrollerXNormalizedPosition = std::numeric_limits<float>::quiet_NaN();
    BuildStrip();
    const std::vector<std::size_t> shown = List().GetShownIndexes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0u);
    EXPECT_NE(Cell(0), nullptr);
    Frames(1);
    // After a frame the record holds the strip's real position, so the bad value does not come
    // back the next time a strip is built.
    EXPECT_EQ(Misc()._storeScrollerXNormalizedPosition, 0.0f);
}

TEST_F(StoreStripTest, TheStripReturnsToTheScrollPositionOfTheSaveAndKeepsItThere) {
    Misc()._storeScrollerXNormalizedPosition = 0.5f;
    GameObject& strip = BuildStrip();
    EXPECT_NEAR(List().GetHorizontalNormalizedPosition(), 0.5f, 1e-4f);
    const std::vector<std::size_t> shown = List().GetShownIndexes();
    ASSERT_FALSE(shown.empty());
    // Checks the cells as well as the number: halfway along 60 levels the first one shown must be
    // well past the start.
    EXPECT_GT(shown.front(), 20u);
    EXPECT_NE(Cell(static_cast<int32_t>(shown.front())), nullptr);  // cells carry their level's name

    List().SetHorizontalNormalizedPosition(0.25f);
    Frames(1);
    EXPECT_NEAR(Misc()._storeScrollerXNormalizedPosition, 0.25f, 1e-4f);

    // With the old list gone, the rebuilt strip can only learn 0.25 from the saved record. The
    // frame in between keeps the old list out of the lookup by name.
    engine.Destroy(strip);
    Frames(1);
    BuildStrip();
    EXPECT_NEAR(List().GetHorizontalNormalizedPosition(), 0.25f, 1e-4f);
}

// Builds a bare picture widget in code, so the picture, scale and offset rules are tested without
// a card or a list around it.
class ElementPictureTest : public StoreFixture {
protected:
    UIElementDynamic& Widget() {
        GameObject& object = canvas->AddChild("Widget");
        // The starting position is not zero, so an offset that replaced the position instead of
        // being added to it would be noticed.
        object.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, 20.0f}, {200.0f, 200.0f});
        GameObject& picture = object.AddChild("Picture");
        picture.AddComponent<RectTransform>();
        auto& widget = object.AddComponent<UIElementDynamic>();
        // No prefab fills this field here, so it is linked by hand before the first frame or level
        // change uses it.
        widget._image = picture.AddComponent<Image>();
        return widget;
    }
    // The tests compare sprites by handle, which relies on the image library returning the same
    // one each time a path is loaded.
    SpritePtr Sprite(const std::string& path) {
        SpritePtr sprite = engine.GetImages().LoadSprite(path);
        EXPECT_NE(sprite, nullptr) << path;
        return sprite;
    }
    // Returns the database's own list, so edits made through it are what the widget reads.
    std::vector<LevelResourceElementDB>& Resources() {
        return Singleton<DataBase>::Get()->_levelsResourcesDB._levelsResources;
    }
};

TEST_F(ElementPictureTest, ALevelShowsItsStorePictureAtItsScaleMovedByItsOffset) {
    // Only level 4 gets an offset. Stepping through 3, 4 and 5 then moves the widget by (6, -8)
    // and back to its start, which fails if offsets pile up.
    Resources()[4]._storeOffset = {6.0f, -8.0f};
    UIElementDynamic& widget = Widget();
    const Vector3 start = widget.GetGameObject().GetLocalPosition();
    struct Case {
        int32_t level;
        float scale;
    };
    for (const Case c : {Case{3, 0.9f}, Case{4, 0.85f}, Case{5, 0.8f}}) {
        widget.SetElementLevel(c.level);
        const Image& image = *widget._image;
        EXPECT_EQ(image.GetSprite(), Sprite(Resources()[static_cast<std::size_t>(c.level)]._sprite)) << c.level;
        EXPECT_EQ(image.GetGameObject().GetLocalScale(), Vector3(c.scale, c.scale, 1.0f)) << c.level;
        EXPECT_EQ(image.GetRectTransform()->GetSize(), Vector2(256.0f, 256.0f));
        const Vector2 offset = c.level == 4 ? Vector2{6.0f, -8.0f} : Vector2{};
        EXPECT_EQ(widget.GetGameObject().GetLocalPosition(), Vector3(start.x + offset.x, start.y + offset.y, start.z));
    }
}

TEST_F(ElementPictureTest, ALevelWithoutPictureShowsTheEggAtScaleOne) {
    Resources()[7]._sprite.clear();
    Resources()[8]._sprite = "Images/Gameplay_store/not_drawn_yet";
    UIElementDynamic& widget = Widget();
    // Covers four ways to have no picture: an empty path at 7, a path without an image at 8, and
    // levels just past either end of the list, 60 and -1.
    for (int32_t level : {7, 8, 60, -1}) {
        // Level 4 first gives the widget a real picture at scale 0.85, so the egg and the scale of
        // 1 must be set again and cannot simply be the initial state.
        widget.SetElementLevel(4);
        widget.SetElementLevel(level);
        EXPECT_EQ(widget._image->GetSprite(), Sprite(UIElementDynamic::EGG_IMAGE_PATH)) << level;
        EXPECT_EQ(widget._image->GetGameObject().GetLocalScale(), Vector3(1.0f, 1.0f, 1.0f)) << level;
        EXPECT_EQ(widget.GetElementLevel(), level);
    }
}

TEST_F(ElementPictureTest, TheWidgetShowsItsLevelWhenItFirstBecomesActive) {
    UIElementDynamic& widget = Widget();
    // Writes the field directly, without SetElementLevel, so the picture can only come from the
    // widget's first active frame.
    widget._elementLevel = 12;
    Frames(1);
    EXPECT_EQ(widget._image->GetSprite(), Sprite(Resources()[12]._sprite));
}

TEST_F(ElementPictureTest, TheLevelNumberIsPlainDecimal) {
    GameObject& object = canvas->AddChild("Level");
    auto& level = object.AddComponent<UIElementLevel>();
    level._level = object.AddComponent<Text>();
    level.SetLevel(42);
    // The widget writes the number it is given. Adding one for the player, as on the strip's
    // cards, does not happen here.
    EXPECT_EQ(level._level->GetText(), "42");
}

}  // namespace
}  // namespace bramblewick::testing
