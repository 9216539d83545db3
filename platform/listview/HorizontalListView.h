#pragma once
// A horizontally scrolling list of cells that makes cells only for the items in view and reuses
// the ones scrolled out for the ones scrolled in. The game gives the item count and a content
// update that fills a cell for an item index; the view places cells left to right (padding, cell
// width, spacing) inside its own rectangle, which clips them. It scrolls by dragging (with
// inertia after release) and with the mouse wheel; its position is also a fraction from 0 (first
// item at the left edge) to 1 (last item at the right edge).
//
// The object needs a RectTransform (the viewport). A raycast-target graphic on it catches drags
// between cells; one with no colour is added if it has none.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class HorizontalListView : public Component, public PointerHandler {
public:
    // Share of the scrolling speed left after one second of coasting.
    static constexpr float DECELERATION_RATE = 0.135f;
    // Screen units scrolled per wheel step.
    static constexpr float WHEEL_STEP = 120.0f;

    using CellFactory = std::function<std::unique_ptr<GameObject>()>;
    using CellUpdate = std::function<void(GameObject& cell, std::size_t index)>;

    // Cells from a template by resource path, or from code.
    void SetCellTemplate(std::string resourcePath);
    void SetCellFactory(CellFactory factory) { _factory = std::move(factory); }
    void SetCellUpdate(CellUpdate update) { _update = std::move(update); }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetPadding(float left, float right) {
        _paddingLeft = left;
        _paddingRight = right;
    }

    std::size_t GetItemCount() const { return _itemCount; }
    void SetItemCount(std::size_t count) { _itemCount = count; }
    // Takes the item count again, keeps the position where it can, and updates every cell in view.
    void ReloadData();
    void ReloadData(std::size_t itemCount) {
        _itemCount = itemCount;
        ReloadData();
    }

    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    // Screen units scrolled from the start.
    float GetScrollOffset() const { return _offset; }
    void SetScrollOffset(float offset);
    float GetMaxScrollOffset() const;
    bool IsDragging() const { return _dragging; }
    float GetVelocity() const { return _velocity; }

    // Every cell made so far (shown or waiting for reuse), and the cell showing an item.
    std::size_t GetCellCount() const { return _shown.size() + _pool.size(); }
    GameObject* GetCell(std::size_t index) const;
    std::vector<std::size_t> GetShownIndexes() const;

    unsigned HandledPointerEvents() const override { return DRAG | SCROLL; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float ViewportWidth() const;
    float Stride() const { return _cellSize.x + _spacing; }
    void Layout(bool updateAll);
    GameObject* TakeCell();
    void Place(GameObject& cell, std::size_t index) const;

    CellFactory _factory;
    CellUpdate _update;
    Vector2 _cellSize{200.0f, 200.0f};
    float _spacing = 0.0f;
    float _paddingLeft = 0.0f;
    float _paddingRight = 0.0f;
    std::size_t _itemCount = 0;
    float _offset = 0.0f;
    float _velocity = 0.0f;
    float _offsetLastFrame = 0.0f;
    bool _dragging = false;
    Ref<GameObject> _content;
    std::map<std::size_t, Ref<GameObject>> _shown;
    std::vector<Ref<GameObject>> _pool;
};

}  // namespace bramblewick
