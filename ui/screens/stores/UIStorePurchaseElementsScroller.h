#pragma once
// The element store strip: a recycling horizontal list of one card per creature level that keeps
// its scroll position in the save data (the next save writes it; the strip never saves itself).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class GameObject;
class HorizontalListView;
class UIStorePurchaseElement;
struct MiscUISaveData;

// One item of the list: the creature level of a card.
struct UIStorePurchaseElementScrollerItemData {
    int32_t _level = 0;
};

// A recycled cell of the list, holding one card.
class UIStorePurchaseElementScrollerItem : public Component {
public:
    // Names the cell after its level ("StoreCard_<level>") so it can be found by name.
    static std::string CellName(int32_t level) { return "StoreCard_" + std::to_string(level); }

    void UpdateContent(const UIStorePurchaseElementScrollerItemData& item);

    Ref<UIStorePurchaseElement> _uiElement;
};

class UIStorePurchaseElementsScroller : public Component {
public:
    const std::vector<UIStorePurchaseElementScrollerItemData>& GetItems() const { return _items; }

    // Set in the template: the list on the same or a child object.
    Ref<HorizontalListView> _listView;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateCell(GameObject& cell, std::size_t index);

    bool _insertNewElement = false;
    std::shared_ptr<MiscUISaveData> _miscUISaveData;
    std::vector<UIStorePurchaseElementScrollerItemData> _items;
};

}  // namespace bramblewick
