/*
 * Builds the gem shop popup in code: a panel with a gem counter, the product rows and a notice,
 * wired into the fields of the shop controller. Registration ties the builder to the controller's
 * prefab path, and the builder fills the root object it is given. Each row has its own element,
 * which holds the product id, the shop and the amount and price labels. Those labels start empty,
 * as the layout knows only ids.
 */
#include "content/templates/online/IapTemplates.h"

#include <array>

#include "content/templates/ui/UiLayout.h"
#include "online/iap/IAPStore.h"
#include "ui/popups/UIPopup.h"

namespace bramblewick {

using namespace ui_layout;

namespace {

// The rows of the shop, cheapest first; the ids are those of the store catalog.
constexpr std::array<const char*, 4> SHOP_PRODUCTS = {"bramblewick.gems.pouch", "bramblewick.gems.basket",
                                                      "bramblewick.gems.chest", "bramblewick.gems.hoard"};

// The product id also becomes the row's node name, so ids should stay unique within the list.
void BuildProductRow(GameObject& list, IAPStoreController& shop, const char* productId, float y) {
    const Vector2 size{780.0f, 170.0f};
    GameObject& row = Node(list, productId, CENTER, {0.0f, y}, size);
    Picture(row, "Images/UI/store_card", 40.0f).SetRaycastTarget(false);
    auto& element = row.AddComponent<IAPStoreElement>();
    element._IAPProduct = productId;
    element._parent = shop;

    GameObject& gem = Node(row, "Gem", CENTER, {-300.0f, 0.0f}, {120.0f, 120.0f});
    Picture(gem, "Images/Icons/icon_gem").SetRaycastTarget(false);
    element._amount = Label(row, "Amount", "", {-110.0f, 0.0f}, {250.0f, 120.0f}, 64.0f, INK, Text::Anchor::MiddleLeft);

    ButtonStyle buy;
    buy.sprite = "Images/UI/button_gold";
    // The click handler keeps a Ref and asks it for the element at each click, so a tap after the
    // row is gone does nothing.
    Ref<IAPStoreElement> ref(element);
    Button& button = MakeButton(row, "BuyButton", CENTER, {220.0f, 0.0f}, {300.0f, 120.0f}, buy, [ref] {
        if (IAPStoreElement* e = ref.Get()) e->OnPurchaseClicked();
    });
    element._price = Label(button.GetGameObject(), "Price", "", {0.0f, 6.0f}, {270.0f, 110.0f}, 50.0f, CREAM,
                           Text::Anchor::MiddleCenter, 3.0f);
}

void BuildShop(GameObject& root) {
    FillRoot(root);
    auto& shop = root.AddComponent<IAPStoreController>();
    const Vector2 size{900.0f, 1300.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "IAPStore_title");
    // An empty marker 30 units in from the panel's top right corner, {420, 620} here.
    Node(panel, UIPopup::CLOSE_PIVOT_NAME, CENTER, {size.x / 2.0f - 30.0f, size.y / 2.0f - 30.0f}, {10.0f, 10.0f});

    Label(panel, "Description", "IAPStore_description", {0.0f, 430.0f}, {size.x - 160.0f, 140.0f}, 42.0f, INK);

    GameObject& counter = Node(panel, "HCCounter", CENTER, {0.0f, 310.0f}, {360.0f, 100.0f});
    Picture(counter, "Images/UI/store_card", 40.0f).SetRaycastTarget(false);
    GameObject& gem = Node(counter, "Icon", CENTER, {-130.0f, 0.0f}, {86.0f, 86.0f});
    Picture(gem, "Images/Icons/icon_gem").SetRaycastTarget(false);
    Label(counter, "Value", "", {30.0f, 2.0f}, {240.0f, 90.0f}, 54.0f, INK, Text::Anchor::MiddleCenter);
    shop._HCGO = counter;

    GameObject& list = Node(panel, "Products", CENTER, {0.0f, -160.0f}, {800.0f, 780.0f});
    shop._productList = list;
    // In the rows' place when the game has no store.
    shop._unavailableNotice = Label(panel, "UnavailableNotice", "", {0.0f, -60.0f}, {size.x - 160.0f, 240.0f}, 44.0f,
                                    INK);
    shop._unavailableNotice->GetGameObject().SetActive(false);
    // Row centres step down through 285, 95, -95 and -285. Rows are 170 high, so a step of 190
    // leaves 20 between them; four rows span 740 of the list's 780, and a fifth would not fit.
    float y = 285.0f;
    for (const char* id : SHOP_PRODUCTS) {
        BuildProductRow(list, shop, id, y);
        y -= 190.0f;
    }
}

}  // namespace

void RegisterIapTemplates(TemplateRegistry& registry) { registry.Register(IAPStoreController::PREFAB_PATH, BuildShop); }

}  // namespace bramblewick
