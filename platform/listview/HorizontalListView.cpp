/*
 * Lays out a scrolling row by turning one number, _offset, into a range of item indexes. Layout
 * shifts _content by the offset, finds the items overlapping the viewport, moves cells that left
 * the range from _shown to _pool, and fills the gaps through TakeCell, Place and the content
 * update. Input handlers and position setters change _offset, while Update measures drag speed,
 * coasts after release and lays out again each frame. Awake creates _content, without which Layout
 * does nothing.
 */
#include "platform/listview/HorizontalListView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/RectTransform.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {

namespace {

// An offset within [0, max]; one that is not a number is the start.
float ClampOffset(float offset, float max) { return std::isnan(offset) ? 0.0f : std::clamp(offset, 0.0f, max); }

// The item index at a position counted in strides, within [0, count]: sizes and positions come
// from layouts and saves, so the position may be anything, infinite or not a number (the start).
std::size_t IndexAt(float position, std::size_t count) { return std::min(count, SaturatingCast<std::size_t>(position)); }

}  // namespace

void HorizontalListView::SetCellTemplate(std::string resourcePath) {
    _factory = [this, path = std::move(resourcePath)] { return GetEngine().GetTemplates().Build(path); };
}

void HorizontalListView::Awake() {
    GameObject& object = GetGameObject();
    if (!object.GetComponent<RectTransform>()) object.AddComponent<RectTransform>();
    if (!object.GetComponent<RectMask>()) object.AddComponent<RectMask>();
    if (!object.GetComponent<Graphic>()) object.AddComponent<Image>().SetColor(Color::Clear());
    _content = object.AddChild("Content");
}

float HorizontalListView::ViewportWidth() const {
    const auto* rect = GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->GetWidth() : 0.0f;
}

// The early return keeps _itemCount - 1 from wrapping round for an empty list. Ten items 200 wide
// with spacing 10, padding 20 on each side and a viewport of 800 give 40 + 2000 + 90 - 800 = 1330.
float HorizontalListView::GetMaxScrollOffset() const {
    if (_itemCount == 0) return 0.0f;
    const float content = _paddingLeft + _paddingRight + static_cast<float>(_itemCount) * _cellSize.x +
                          static_cast<float>(_itemCount - 1) * _spacing;
    return std::max(0.0f, content - ViewportWidth());
}

float HorizontalListView::GetHorizontalNormalizedPosition() const {
    const float max = GetMaxScrollOffset();
    return max > 0.0f ? ClampOffset(_offset / max, 1.0f) : 0.0f;
}

void HorizontalListView::SetHorizontalNormalizedPosition(float position) {
    SetScrollOffset(ClampOffset(position, 1.0f) * GetMaxScrollOffset());
}

void HorizontalListView::SetScrollOffset(float offset) {
    _offset = ClampOffset(offset, GetMaxScrollOffset());
    _velocity = 0.0f;
    if (GetGameObject().IsLive()) Layout(false);
}

GameObject* HorizontalListView::GetCell(std::size_t index) const {
    auto it = _shown.find(index);
    return it == _shown.end() ? nullptr : it->second.Get();
}

std::vector<std::size_t> HorizontalListView::GetShownIndexes() const {
    std::vector<std::size_t> indexes;
    for (const auto& [index, cell] : _shown) indexes.push_back(index);
    return indexes;
}

void HorizontalListView::ReloadData() {
    _offset = ClampOffset(_offset, GetMaxScrollOffset());
    if (GetGameObject().IsLive()) Layout(true);
}

GameObject* HorizontalListView::TakeCell() {
    while (!_pool.empty()) {
        // A cell destroyed while it waited in the pool leaves an empty Ref, which is dropped here.
        Ref<GameObject> cell = _pool.back();
        _pool.pop_back();
        if (cell) return cell.Get();
    }
    if (!_factory || !_content) return nullptr;
    GameObject& cell = _content->AttachChild(_factory());
    // Applied only when a cell is built; a pooled cell keeps the size it has.
    if (auto* rect = cell.GetComponent<RectTransform>()) rect->SetSize(_cellSize);
    return &cell;
}

// The position is that of the cell's pivot. With padding 20, stride 210, width 200 and pivot 0.5,
// item 3 goes to 20 + 630 + 100 = 750, so its left edge is at 650.
void HorizontalListView::Place(GameObject& cell, std::size_t index) const {
    const auto* rect = cell.GetComponent<RectTransform>();
    const float pivot = rect ? rect->GetPivot().x : 0.5f;
    const float x = _paddingLeft + static_cast<float>(index) * Stride() + pivot * _cellSize.x;
    cell.SetLocalPosition({x, 0.0f, cell.GetLocalPosition().z});
}

void HorizontalListView::Layout(bool updateAll) {
    if (!_content) return;
    const auto* viewport = GetGameObject().GetComponent<RectTransform>();
    const Rect view = viewport ? viewport->GetRect() : Rect{};
    _content->SetLocalPosition({view.x - _offset, view.y + view.height * 0.5f, 0.0f});

    // The items whose cell overlaps the viewport.
    std::size_t first = 0;
    std::size_t last = 0;  // one past
    if (_itemCount > 0 && Stride() > 0.0f) {
        // With padding 20, stride 210, offset 500 and a view 800 wide, left is 480 and right 1280,
        // giving first 2 and last 7: items 2 to 6. At offset 0 left is -20, whose floor of -1
        // IndexAt turns into 0.
        const float left = _offset - _paddingLeft;
        const float right = left + view.width;
        first = IndexAt(std::floor(left / Stride()), _itemCount);
        last = IndexAt(std::ceil(right / Stride()), _itemCount);  // items starting left of the right edge
        // A cell ending exactly at the left edge is not in view.
        if (first < last && static_cast<float>(first) * Stride() + _cellSize.x <= left) ++first;
    }
    // Runs before cells are added, so those released here can serve the items coming in. An entry
    // whose cell was destroyed is erased too, and its item gets another cell below if still in
    // view.
    for (auto it = _shown.begin(); it != _shown.end();) {
        GameObject* cell = it->second.Get();
        if (cell && it->first >= first && it->first < last) {
            ++it;
            continue;
        }
        if (cell) {
            cell->SetActive(false);
            _pool.push_back(cell);
        }
        it = _shown.erase(it);
    }
    // The content update may destroy this list, so no member may be touched after it without
    // checking self. For the same reason the callers make Layout their last step.
    const Ref<Component> self(this);
    for (std::size_t index = first; index < last; ++index) {
        auto it = _shown.find(index);
        const bool fresh = it == _shown.end();
        GameObject* cell = fresh ? TakeCell() : it->second.Get();
        if (!cell) return;
        if (fresh) {
            _shown[index] = cell;
            Place(*cell, index);
            cell->SetActive(true);
        }
        if ((fresh || updateAll) && _update) {
            _update(*cell, index);
            if (!self) return;  // the update destroyed the list
        }
    }
}

void HorizontalListView::Update() {
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    if (_dragging && dt > 0.0f) {
        // Smoothed over the last frames, so a finger held still before release stops the list.
        const float now = (_offset - _offsetLastFrame) / dt;
        // At dt 0.016 the factor is 0.16, so a steady drag of 1000 units a second reads 160, then
        // 294.4. The cap at 1 keeps frames longer than 0.1 s from overshooting.
        _velocity += (now - _velocity) * std::min(1.0f, dt * 10.0f);
    } else if (_velocity != 0.0f) {
        _offset += _velocity * dt;
        // Raising to dt makes the slowdown independent of frame rate: two frames of 0.5 s leave
        // the same 0.135 as one of 1 s.
        _velocity *= std::pow(DECELERATION_RATE, dt);
        const float max = GetMaxScrollOffset();
        // Written as a negation so that an offset that is not a number also lands here and is
        // reset to the start.
        if (!(_offset > 0.0f && _offset < max)) {
            _offset = ClampOffset(_offset, max);
            _velocity = 0.0f;
        }
        // The decay alone would only creep towards zero, so slow coasting is ended here.
        if (std::fabs(_velocity) < 1.0f) _velocity = 0.0f;
    }
    _offsetLastFrame = _offset;
    Layout(false);
}

void HorizontalListView::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    _velocity = 0.0f;
    // Makes the first speed measurement cover only movement since the drag began.
    _offsetLastFrame = _offset;
}

void HorizontalListView::OnDrag(const PointerEventData& data) {
    // Dragging right lowers the offset so the content follows the finger: a delta of 30 takes 100
    // to 70.
    _offset = ClampOffset(_offset - data.delta.x, GetMaxScrollOffset());
    Layout(false);
}

// _velocity is left as measured, and Update coasts with it from the next frame.
void HorizontalListView::OnEndDrag(const PointerEventData&) { _dragging = false; }

void HorizontalListView::OnScroll(const PointerEventData& data) {
    SetScrollOffset(_offset - data.scroll * WHEEL_STEP);
}

}  // namespace bramblewick
