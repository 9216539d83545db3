#pragma once
// The gem shop: the popup content with the player's hard-currency counter, one row per store
// product, and the HUD widget that opens it.
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "platform/store/StoreCatalog.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UIElement.h"

namespace bramblewick {

class HardCurrencyController;

class IAPStoreController : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/IAPShop";

    // The hard-currency amount as decimal text into the counter's value text.
    void RefreshVisuals();
    void OnPurchaseClicked(const std::string& productId);

    // The counter element; its value text is the first text below it.
    Ref<GameObject> _HCGO;
    // Without a store the product rows are hidden and this says why.
    Ref<GameObject> _productList;
    Ref<Text> _unavailableNotice;
    HardCurrencyController* _hardCurrencyController = nullptr;

protected:
    void Start() override;
    void Update() override;
};

class IAPStoreElement : public Component {
public:
    void OnPurchaseClicked();
    const std::optional<StoreProduct>& GetProduct() const { return _product; }

    std::string _IAPProduct;
    Ref<IAPStoreController> _parent;
    Ref<Text> _amount;
    Ref<Text> _price;

protected:
    void Start() override;

private:
    std::optional<StoreProduct> _product;
};

class IAPStoreWidget : public UIElement {
public:
    void OnUiElementClick() override;
};

}  // namespace bramblewick
