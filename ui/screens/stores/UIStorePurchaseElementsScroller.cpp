/*
 * Fills a recycling list with one item per level and carries its scroll position to and from the
 * save data. Start connects the cell callback, and the first Update that has a list builds the
 * items and restores the position. Every later Update copies the current position back. The list
 * asks for cells by index, and each cell passes its level on to its card.
 */
#include "ui/screens/stores/UIStorePurchaseElementsScroller.h"

#include "core/MergeElementDescriptor.h"
#include "core/SaveData.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/GameObject.h"
#include "platform/listview/HorizontalListView.h"
#include "ui/screens/stores/UIStorePurchaseElement.h"

namespace bramblewick {

void UIStorePurchaseElementScrollerItem::UpdateContent(const UIStorePurchaseElementScrollerItemData& item) {
    GetGameObject().SetName(CellName(item._level));
    if (UIStorePurchaseElement* card = _uiElement.Get()) card->SetMergeElementDescriptorByLevel(item._level);
}

void UIStorePurchaseElementsScroller::Start() {
    _insertNewElement = true;
    GamePersistencySystem* persistency = GamePersistencySystem::Get();
    AllGameSaveData* data = persistency != nullptr ? persistency->GetData() : nullptr;
    // Holds a shared pointer, so the UI save object stays alive for as long as the strip uses it.
    _miscUISaveData = data != nullptr ? data->_gameSpecificData._miscUISaveData : nullptr;
    if (HorizontalListView* list = _listView.Get()) {
        // The callback has to be in place before ReloadData, which makes the list request its
        // cells.
        list->SetCellUpdate([this](GameObject& cell, std::size_t index) { UpdateCell(cell, index); });
    }
}

void UIStorePurchaseElementsScroller::UpdateCell(GameObject& cell, std::size_t index) {
    // An index outside the items is ignored, leaving the cell as it was.
    if (index >= _items.size()) return;
    if (auto* item = cell.GetComponent<UIStorePurchaseElementScrollerItem>()) item->UpdateContent(_items[index]);
}

void UIStorePurchaseElementsScroller::Update() {
    HorizontalListView* list = _listView.Get();
    if (list == nullptr) return;
    if (_insertNewElement) {
        for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) _items.push_back({level});
        list->ReloadData(_items.size());
        _insertNewElement = false;
        // The saved position is applied after ReloadData has given the list its item count, and
        // before the copy below, which would otherwise overwrite it with the fresh list's
        // position.
        if (_miscUISaveData) list->SetHorizontalNormalizedPosition(_miscUISaveData->_storeScrollerXNormalizedPosition);
    }
    if (_miscUISaveData) _miscUISaveData->_storeScrollerXNormalizedPosition = list->GetHorizontalNormalizedPosition();
}

}  // namespace bramblewick
