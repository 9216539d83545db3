/*
 * Builds the shop interface: the strip of element cards at the bottom of the canvas, the two
 * popups that sell coins and skill points, and the contents of their purchase confirmations. Each
 * builder adds a component to the root it receives, creates the visible parts and stores
 * references to them in that component's fields. Clicks travel back the same way, through
 * callbacks bound to the component. Popups and confirmations are reached through the registry,
 * while BuildStoreStrip is called directly and gives its list a factory for cards. Amounts are
 * created as empty texts, and no price or balance is worked out here.
 */
#include "content/templates/screens/StoreTemplates.h"

#include <memory>
#include <string>
#include "content/templates/ui/UiLayout.h"
#include "platform/listview/HorizontalListView.h"
#include "ui/screens/stores/ConfirmPointsDynamicContent.h"
#include "ui/popups/UIElementDynamic.h"
#include "ui/screens/stores/UIPointsStore.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/stores/UISkillPointsStore.h"
#include "ui/screens/stores/UIStorePurchaseElement.h"
#include "ui/screens/stores/UIStorePurchaseElementsScroller.h"

namespace bramblewick {

using namespace ui_layout;

namespace {

// The heights depend on each other: the list is 390 + 6 = 396 high and begins 8 units above the
// bottom, so it ends at 404, inside the 420 of the strip. Across, a padding of 22, four cards and
// three gaps come to 1064 of the 1080 units.
constexpr float STRIP_HEIGHT = 420.0f;
constexpr Vector2 CARD_CELL{250.0f, 390.0f};
constexpr float CARD_SPACING = 14.0f;
constexpr float STRIP_PADDING = 22.0f;
constexpr Color GREEN_TEXT{0.24f, 0.42f, 0.12f, 1.0f};

constexpr const char* COIN_ICON = "Images/Icons/icon_coin";
constexpr const char* GEM_ICON = "Images/Icons/icon_gem";
constexpr const char* SKILL_POINT_ICON = "Images/Icons/icon_skill_point";

// Calls a member of a component made in the same template once it is clicked.
template <class T, class Fn>
std::function<void()> Bind(T& component, Fn fn) {
    // The Ref is captured by value and resolved at the click, so a component that can no longer be
    // reached turns the click into nothing.
    Ref<T> ref(component);
    return [ref, fn] {
        if (T* c = ref.Get()) (c->*fn)();
    };
}

GameObject& Icon(GameObject& parent, const std::string& name, const std::string& path, Vector2 position, float size) {
    GameObject& icon = Node(parent, name, CENTER, position, {size, size});
    Picture(icon, path).SetRaycastTarget(false);
    return icon;
}

// ---- the element store strip ----

// One cell of the strip: a card with every look it can take; the card switches between them.
void BuildStoreCard(GameObject& root) {
    // The root arrives without a place in a parent, unlike objects made with Node, so it gets its
    // own transform with the size of a list cell.
    root.AddComponent<RectTransform>().Set(CENTER, CENTER, {0.0f, 0.0f}, CARD_CELL);
    auto& item = root.AddComponent<UIStorePurchaseElementScrollerItem>();
    GameObject& cardObject = Fill(root, "Card");
    auto& card = cardObject.AddComponent<UIStorePurchaseElement>();
    item._uiElement = card;

    // The background reaches from -165 to 195, the top edge of the cell. The buttons, centred at
    // -158, cover -194 to -122, so they hang 29 units below the card but stay within the cell's
    // lower edge at -195.
    const Vector2 cardPosition{0.0f, 15.0f};
    const Vector2 cardSize{CARD_CELL.x, 360.0f};
    GameObject& background = Node(cardObject, "Background", CENTER, cardPosition, cardSize);
    Picture(background, "Images/UI/store_card").SetPreserveAspect(false);
    background.GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& backgroundDisabled = Node(cardObject, "BackgroundDisabled", CENTER, cardPosition, cardSize);
    Picture(backgroundDisabled, "Images/UI/store_card_disabled").SetPreserveAspect(false);
    backgroundDisabled.GetComponent<Image>()->SetRaycastTarget(false);

    // The picture of the card's window; its own scale follows the level, the holder's fits the window.
    const Vector2 windowCentre{0.0f, 62.0f};
    GameObject& element = Node(cardObject, "Element", CENTER, windowCentre, {200.0f, 186.0f});
    // The scale sits on the holder and also applies to its child, so the 256-unit picture shows at
    // about 235 units here. Setting a scale on the picture multiplies with this one instead of
    // replacing it.
    element.SetLocalScale({0.92f, 0.92f, 1.0f});
    auto& dynamic = element.AddComponent<UIElementDynamic>();
    GameObject& picture = Node(element, "Picture", CENTER, {0.0f, 0.0f}, {256.0f, 256.0f});
    Image& image = Picture(picture, UIElementDynamic::EGG_IMAGE_PATH);
    image.SetRaycastTarget(false);
    dynamic._image = image;
    // A plain picture next to the scaled holder, not inside it, so its 205 units are its real size
    // and a change to the holder does not reach it.
    GameObject& elementDisabled = Node(cardObject, "ElementDisabled", CENTER, windowCentre, {205.0f, 205.0f});
    Picture(elementDisabled, UIElementDynamic::EGG_IMAGE_PATH).SetRaycastTarget(false);

    // Word and number are aligned towards each other: the word ends at x = 15 and the number
    // starts at 25, so the pair stays together however short either is.
    Label(cardObject, "LevelLabel", "UIStore_level", {-50.0f, -62.0f}, {130.0f, 50.0f}, 34.0f, INK,
          Text::Anchor::MiddleRight);
    Text& level =
        Label(cardObject, "LevelText", "", {68.0f, -62.0f}, {86.0f, 50.0f}, 38.0f, INK, Text::Anchor::MiddleLeft);
    level.SetWrap(false);

    // The price beside its coin or gem, as wide as the card's frame lets it be: a mid-game price
    // ("676.794 M") shows at full size, a longer one smaller, never over the frame.
    GameObject& iconSC = Icon(cardObject, "IconSC", COIN_ICON, {-84.0f, -104.0f}, 46.0f);
    // Shares its place with the coin, so the price text needs no shifting when the currency
    // changes.
    GameObject& iconHC = Icon(cardObject, "IconHC", GEM_ICON, {-84.0f, -104.0f}, 46.0f);
    Text& amount =
        Label(cardObject, "AmountText", "", {27.0f, -104.0f}, {164.0f, 50.0f}, 38.0f, INK, Text::Anchor::MiddleLeft);
    amount.SetWrap(false);

    const Vector2 buttonPosition{0.0f, -158.0f};
    const Vector2 buttonSize{222.0f, 72.0f};
    ButtonStyle buy;
    buy.labelKey = "UIStore_buy";
    buy.fontSize = 38.0f;
    // All four buttons get this one handler, the grey ones included, so a click does not say which
    // button was pressed; the component has to tell from its own state.
    const auto onClick = Bind(card, &UIStorePurchaseElement::OnElementPurchaseClick);
    Button& buySC = MakeButton(cardObject, "ButtonBuySC", CENTER, buttonPosition, buttonSize, buy, onClick);
    Button& buyHC = MakeButton(cardObject, "ButtonBuyHC", CENTER, buttonPosition, buttonSize, buy, onClick);
    ButtonStyle notEnough;
    notEnough.sprite = "Images/UI/button_grey";
    notEnough.labelKey = "UIStore_not_enough";
    notEnough.fontSize = 27.0f;
    Button& short_ = MakeButton(cardObject, "ButtonNotEnough", CENTER, buttonPosition, buttonSize, notEnough, onClick);
    ButtonStyle locked;
    locked.sprite = "Images/UI/button_grey";
    locked.icon = "Images/Icons/icon_lock";
    locked.labelKey = "UIStore_locked";
    locked.fontSize = 24.0f;
    Button& lock = MakeButton(cardObject, "ButtonLocked", CENTER, buttonPosition, buttonSize, locked, onClick);
    // One line whatever the language: the words are short, the buttons narrow.
    for (Button* button : {&buySC, &buyHC, &short_, &lock}) {
        if (GameObject* label = button->GetGameObject().FindDescendant("Label"))
            label->GetComponent<Text>()->SetWrap(false);
    }

    card._background = background;
    card._backgroundDisabled = backgroundDisabled;
    card._levelText = level;
    card._elementImage = dynamic;
    card._elementDisabled = elementDisabled;
    card._buttonSC = buySC.GetGameObject();
    card._buttonHC = buyHC.GetGameObject();
    card._buttonNotEnough = short_.GetGameObject();
    // The same grey button says why nothing can be bought when the board has no free tile.
    GameObject& notEnoughLabel = *short_.GetGameObject().FindDescendant("Label");
    const RectTransform& labelRect = *notEnoughLabel.GetComponent<RectTransform>();
    // Takes position, size and font size from the label it replaces, so the two can be swapped
    // without any visible shift. It is made after the loop above and under another name, so its
    // wrapping has to be turned off separately.
    Text& boardFull = Label(short_.GetGameObject(), "LabelBoardFull", "UIStore_board_full",
                            labelRect.GetAnchoredPosition(), labelRect.GetSize(), notEnough.fontSize, CREAM,
                            Text::Anchor::MiddleCenter, 3.0f);
    boardFull.SetWrap(false);
    // Both texts lie in the same spot of one button, so one of them must be inactive; a new card
    // starts with the "not enough" text.
    boardFull.GetGameObject().SetActive(false);
    card._labelNotEnough = notEnoughLabel;
    card._labelBoardFull = boardFull.GetGameObject();
    card._buttonLocked = lock.GetGameObject();
    card._amountText = amount;
    card._iconSC = iconSC;
    card._iconHC = iconHC;
}

// Cell factory for the strip. The card is built completely while detached, and the caller receives
// ownership along with the duty to attach it.
std::unique_ptr<GameObject> MakeStoreCard() {
    auto root = GameObject::CreateDetached("StoreCard");
    BuildStoreCard(*root);
    return root;
}

// ---- popups ----

void AddClosePivot(GameObject& panel, Vector2 panelSize) {
    // An empty marker 30 units in from the top right corner, looked up by the name UIPopup
    // defines. A panel of 880 by 1040 puts it at (410, 490), so the size passed must be the
    // panel's real one.
    Node(panel, UIPopup::CLOSE_PIVOT_NAME, CENTER, {panelSize.x / 2.0f - 30.0f, panelSize.y / 2.0f - 30.0f},
         {10.0f, 10.0f});
}

// A pill with an icon and a number: a balance at the top of a store.
Text& Balance(GameObject& panel, const std::string& name, const std::string& icon, Vector2 position) {
    // Two pills at x = -190 and 190 leave 80 units between them. The returned text is the part
    // that the caller stores in its component.
    GameObject& pill = Node(panel, name, CENTER, position, {300.0f, 84.0f});
    Picture(pill, "Images/HUD/hud_pill", 38.0f).SetRaycastTarget(false);
    Icon(pill, "Icon", icon, {-112.0f, 2.0f}, 64.0f);
    Text& text =
        Label(pill, "Value", "", {30.0f, 2.0f}, {200.0f, 70.0f}, 42.0f, CREAM, Text::Anchor::MiddleCenter, 3.0f);
    text.SetWrap(false);
    return text;
}

// The green buy button with its label, a gem and the price in gems.
Text& BuyButton(GameObject& panel, const std::string& labelKey, float y, std::function<void()> onClick) {
    // The style has no labelKey because the text must sit left of the centre to leave room for the
    // gem and the price. From left to right the parts cover -217 to 33, 44 to 120 and 130 to 240,
    // inside the button's half width of 250.
    ButtonStyle style;
    Button& button = MakeButton(panel, "ButtonBuy", CENTER, {0.0f, y}, {500.0f, 140.0f}, style, std::move(onClick));
    GameObject& object = button.GetGameObject();
    Text& label = Label(object, "Label", labelKey, {-92.0f, 6.0f}, {250.0f, 110.0f}, 56.0f, CREAM,
                        Text::Anchor::MiddleCenter, 3.0f);
    label.SetWrap(false);
    Icon(object, "Icon", GEM_ICON, {82.0f, 6.0f}, 76.0f);
    Text& price =
        Label(object, "Price", "", {185.0f, 6.0f}, {110.0f, 110.0f}, 56.0f, CREAM, Text::Anchor::MiddleLeft, 3.0f);
    price.SetWrap(false);
    return price;
}

void BuildPointsStore(GameObject& root) {
    FillRoot(root);
    auto& store = root.AddComponent<UIPointsStore>();
    const Vector2 size{880.0f, 1040.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UIPointsStore_title");
    AddClosePivot(panel, size);

    store._currentSCText = Balance(panel, "CurrentSC", COIN_ICON, {-190.0f, 330.0f});
    store._currentHCText = Balance(panel, "CurrentHC", GEM_ICON, {190.0f, 330.0f});
    Label(panel, "Description", "UIPointsStore_description", {0.0f, 210.0f}, {size.x - 160.0f, 110.0f}, 42.0f, INK);

    // Made before the pack so that the rays lie behind it.
    GameObject& rays = Node(panel, "Rays", CENTER, {0.0f, 20.0f}, {340.0f, 340.0f});
    Picture(rays, "Images/UI/rays").SetRaycastTarget(false);
    rays.GetComponent<Image>()->SetColor({1.0f, 0.92f, 0.6f, 0.55f});
    Icon(panel, "Pack", "Images/Shop/pack_coins", {0.0f, 30.0f}, 240.0f);

    GameObject& offer = Node(panel, "Offer", CENTER, {0.0f, -170.0f}, {560.0f, 110.0f});
    Picture(offer, "Images/HUD/hud_pill", 38.0f).SetRaycastTarget(false);
    Icon(offer, "Icon", COIN_ICON, {-210.0f, 2.0f}, 80.0f);
    // Keeps to one line in a field of 400 units, far wider than the 180 of the skill point popup's
    // amount.
    Text& amount =
        Label(offer, "Amount", "", {40.0f, 2.0f}, {400.0f, 100.0f}, 64.0f, CREAM, Text::Anchor::MiddleCenter, 4.0f);
    amount.SetWrap(false);
    store._amount = amount;

    store._price = BuyButton(panel, "UIPointsStore_buy", -350.0f, Bind(store, &UIPointsStore::OnPurchaseButtonClick));
}

void BuildSkillPointsStore(GameObject& root) {
    FillRoot(root);
    auto& store = root.AddComponent<UISkillPointsStore>();
    const Vector2 size{880.0f, 1080.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UISkillPointsStore_title");
    AddClosePivot(panel, size);

    store._currentSkillPointsText = Balance(panel, "CurrentSkillPoints", SKILL_POINT_ICON, {-190.0f, 350.0f});
    store._currentHCText = Balance(panel, "CurrentHC", GEM_ICON, {190.0f, 350.0f});
    Label(panel, "Description", "UISkillPointsStore_description", {0.0f, 235.0f}, {size.x - 160.0f, 110.0f}, 42.0f,
          INK);

    GameObject& rays = Node(panel, "Rays", CENTER, {0.0f, 60.0f}, {300.0f, 300.0f});
    Picture(rays, "Images/UI/rays").SetRaycastTarget(false);
    rays.GetComponent<Image>()->SetColor({1.0f, 0.92f, 0.6f, 0.55f});
    Icon(panel, "Pack", "Images/Shop/pack_skill_points", {0.0f, 65.0f}, 210.0f);

    // One height for both round buttons and the counter between them. The buttons' inner edges are
    // at 190 and the counter ends at 150, which leaves 40 units on either side.
    const float rowY = -135.0f;
    ButtonStyle minus;
    minus.sprite = "Images/UI/button_round_red";
    // Slicing is turned off because the sprite is a whole circle that has to scale evenly, with no
    // border to keep.
    minus.slice = 0.0f;
    minus.icon = "Images/Icons/icon_minus";
    MakeButton(panel, "ButtonDecrease", CENTER, {-250.0f, rowY}, {120.0f, 120.0f}, minus,
               Bind(store, &UISkillPointsStore::OnDecreaseAmountClick));
    ButtonStyle plus;
    plus.sprite = "Images/UI/button_round_green";
    plus.slice = 0.0f;
    plus.icon = "Images/Icons/icon_plus";
    MakeButton(panel, "ButtonIncrease", CENTER, {250.0f, rowY}, {120.0f, 120.0f}, plus,
               Bind(store, &UISkillPointsStore::OnIncreaseAmountClick));
    // Shows the amount between the buttons. No lower or upper limit is set while building, so the
    // two click handlers must keep the amount in range.
    GameObject& count = Node(panel, "Count", CENTER, {0.0f, rowY}, {300.0f, 110.0f});
    Picture(count, "Images/HUD/hud_pill", 38.0f).SetRaycastTarget(false);
    Icon(count, "Icon", SKILL_POINT_ICON, {-100.0f, 2.0f}, 76.0f);
    Text& amount =
        Label(count, "Amount", "", {30.0f, 2.0f}, {180.0f, 100.0f}, 64.0f, CREAM, Text::Anchor::MiddleCenter, 4.0f);
    amount.SetWrap(false);
    store._amount = amount;

    store._HCCost =
        BuyButton(panel, "UISkillPointsStore_buy", -345.0f, Bind(store, &UISkillPointsStore::OnPurchaseButtonClick));
}

// The middle block of a purchase confirmation: what is paid, an arrow, what is received.
struct ExchangeTexts {
    // Plain pointers to texts that belong to the object tree under the root. They are meant for
    // passing on at once: the callers copy them into their component's fields and let the struct
    // go.
    Text* paid;
    Text* received;
};

// The paid side has the gem built in, so just the received icon varies. The received text is 220
// units wide against 140 for the paid one. The root is stretched here, which spares both callers
// from doing it.
ExchangeTexts BuildExchange(GameObject& root, const std::string& receivedIcon) {
    FillRoot(root);
    Icon(root, "PaidIcon", GEM_ICON, {-240.0f, 0.0f}, 84.0f);
    Text& paid = Label(root, "PaidAmount", "", {-125.0f, 0.0f}, {140.0f, 100.0f}, 60.0f, INK, Text::Anchor::MiddleLeft);
    paid.SetWrap(false);
    Icon(root, "Arrow", "Images/Icons/icon_arrow_right", {0.0f, 0.0f}, 72.0f);
    Icon(root, "ReceivedIcon", receivedIcon, {100.0f, 0.0f}, 84.0f);
    Text& received = Label(root, "ReceivedAmount", "", {250.0f, 0.0f}, {220.0f, 100.0f}, 60.0f, GREEN_TEXT,
                           Text::Anchor::MiddleLeft);
    received.SetWrap(false);
    return {&paid, &received};
}

void BuildConfirmPoints(GameObject& root) {
    auto& content = root.AddComponent<ConfirmPointsDynamicContent>();
    const ExchangeTexts texts = BuildExchange(root, COIN_ICON);
    content._amountHCText = texts.paid;
    content._amountSCText = texts.received;
}

void BuildConfirmSkillPoints(GameObject& root) {
    auto& content = root.AddComponent<ConfirmSkillPointsDynamicContent>();
    const ExchangeTexts texts = BuildExchange(root, SKILL_POINT_ICON);
    content._amountHCText = texts.paid;
    content._amountSPText = texts.received;
}

}  // namespace

// The card is registered with the same builder that MakeStoreCard uses, so a change to
// BuildStoreCard reaches both ways of making one.
void RegisterStoreTemplates(TemplateRegistry& registry) {
    registry.Register(UIPointsStore::PREFAB_PATH, BuildPointsStore);
    registry.Register(UISkillPointsStore::PREFAB_PATH, BuildSkillPointsStore);
    registry.Register(ConfirmPointsDynamicContent::PREFAB_PATH, BuildConfirmPoints);
    registry.Register(ConfirmSkillPointsDynamicContent::PREFAB_PATH, BuildConfirmSkillPoints);
    registry.Register(STORE_CARD_PREFAB_PATH, BuildStoreCard);
}

void BuildStoreStrip(GameObject& canvas) {
    // The point {0.5, 0} is passed both as anchor and as pivot, so the strip rests on the middle
    // of the canvas's lower edge and grows upwards when its height changes.
    GameObject& strip = Node(canvas, "StoreStrip", {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, STRIP_HEIGHT}, {0.5f, 0.0f});
    Picture(strip, "Images/HUD/hud_bar", 64.0f);
    auto& scroller = strip.AddComponent<UIStorePurchaseElementsScroller>();

    GameObject& listObject =
        Node(strip, "StoreList", {0.5f, 0.0f}, {0.0f, 8.0f}, {1080.0f, CARD_CELL.y + 6.0f}, {0.5f, 0.0f});
    auto& list = listObject.AddComponent<HorizontalListView>();
    // The list is given the function and not finished cards, so it makes cells itself. The size
    // set next has to match the one BuildStoreCard gives its root, which is why both use
    // CARD_CELL.
    list.SetCellFactory(MakeStoreCard);
    list.SetCellSize(CARD_CELL);
    list.SetSpacing(CARD_SPACING);
    list.SetPadding(STRIP_PADDING, STRIP_PADDING);
    scroller._listView = list;
}

}  // namespace bramblewick
