/*
 * Works out a rectangle on demand from its anchors, pivot and size delta, caching nothing. GetSize
 * and AnchorReference both read ParentRect, which asks the parent's GetRect and so climbs the
 * chain of ancestors. Position is the exception: it lives in the game object's local position, and
 * the anchored position is converted to and from it. A changed parent size therefore shows at once
 * in GetSize, while the local position stays until it is set again.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace bramblewick {

Rect RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().GetParent();
    if (!parent) return {};
    const auto* rect = parent->GetComponent<RectTransform>();
    return rect ? rect->GetRect() : Rect{};
}

// Finds the spot between the anchors that matches the pivot, in the parent's local units. For a
// parent with x -100 and width 200, anchors 0 and 1 and pivot 0.25 give -100 + 0.25 * 200 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 a = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return {parent.x + a.x * parent.width, parent.y + a.y * parent.height};
}

Vector2 RectTransform::GetAnchoredPosition() const {
    return GetGameObject().GetLocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    GameObject& object = GetGameObject();
    const Vector2 local = AnchorReference() + position;
    object.SetLocalPosition({local.x, local.y, object.GetLocalPosition().z});
}

Vector2 RectTransform::GetSize() const {
    const Rect parent = ParentRect();
    return {(_anchorMax.x - _anchorMin.x) * parent.width + _sizeDelta.x,
            (_anchorMax.y - _anchorMin.y) * parent.height + _sizeDelta.y};
}

void RectTransform::SetSize(Vector2 size) {
    const Rect parent = ParentRect();
    _sizeDelta = {size.x - (_anchorMax.x - _anchorMin.x) * parent.width,
                  size.y - (_anchorMax.y - _anchorMin.y) * parent.height};
}

void RectTransform::SetPivot(Vector2 pivot) {
    const Vector2 size = GetSize();
    // Taken before _pivot is overwritten. The shift is in own units, so it is scaled and turned
    // into the parent's space: width 100, scale 2 and pivot 0.5 to 0 move the object 100 along its
    // own negative x axis.
    const Vector2 shift = Vector2::Scale(pivot - _pivot, size);
    _pivot = pivot;
    GameObject& object = GetGameObject();
    const Vector3 p = object.GetLocalPosition();
    const Vector2 s{shift.x * object.GetLocalScale().x, shift.y * object.GetLocalScale().y};
    const Vector2 turned = Rotate(s, object.GetLocalRotation());
    object.SetLocalPosition({p.x + turned.x, p.y + turned.y, p.z});
}

Rect RectTransform::GetRect() const {
    const Vector2 size = GetSize();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetWorldRect() const {
    const Rect r = GetRect();
    const GameObject& object = GetGameObject();
    const Vector3 corners[4] = {object.TransformPoint({r.x, r.y}), object.TransformPoint({r.XMax(), r.y}),
                                object.TransformPoint({r.x, r.YMax()}),
                                object.TransformPoint({r.XMax(), r.YMax()})};
    // All four corners count because rotation can make any of them the extreme.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // Testing in local space keeps a turned rectangle exact, where GetWorldRect would also accept
    // the corners of its bounds.
    const Vector3 local = GetGameObject().InverseTransformPoint({point.x, point.y, 0.0f});
    return GetRect().Contains(local.XY());
}

void RectTransform::SetStretch(float inset) {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    // In a parent 200 wide, inset 10 gives width 180. The pivot splits the spare 20, so 0.5 leaves
    // 10 on each side.
    _sizeDelta = {-2.0f * inset, -2.0f * inset};
    SetAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::Set(Vector2 anchor, Vector2 pivot, Vector2 anchoredPosition, Vector2 size) {
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = pivot;
    _sizeDelta = size;
    // Comes last because the anchor reference depends on the anchors and pivot set above. With
    // both anchors equal the span is zero, so the size delta is the whole size.
    SetAnchoredPosition(anchoredPosition);
}

}  // namespace bramblewick
