#pragma once
// The rectangle of a canvas object, laid out against its parent's rectangle: anchors (0..1 of
// the parent rectangle), a pivot (0..1 of its own rectangle; the object's position is the pivot)
// and a size delta added to the anchored span. As in common UI toolkits, the anchored position
// is the pivot's offset from the anchor reference point, and moving the object under another
// parent without keeping its world placement keeps its anchored position.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bramblewick {

class RectTransform : public Component {
public:
    Vector2 GetAnchorMin() const { return _anchorMin; }
    Vector2 GetAnchorMax() const { return _anchorMax; }
    Vector2 GetPivot() const { return _pivot; }
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    // Changes the pivot without moving the rectangle.
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

    // Offset of the pivot from the anchor reference point in the parent.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The size in local units (anchored span of the parent plus the size delta).
    Vector2 GetSize() const;
    float GetWidth() const { return GetSize().x; }
    float GetHeight() const { return GetSize().y; }
    // Sets the size keeping the anchors (so the size delta absorbs the difference).
    void SetSize(Vector2 size);
    void SetWidth(float width) { SetSize({width, GetSize().y}); }
    void SetHeight(float height) { SetSize({GetSize().x, height}); }
    // The rectangle around the pivot, in the object's own local units.
    Rect GetRect() const;
    // The axis-aligned bounds of the rectangle in world (screen) units.
    Rect GetWorldRect() const;
    // Whether a world point lies inside the rectangle (rotation and scale respected).
    bool ContainsWorldPoint(Vector2 point) const;

    // Shorthands for layouts.
    void SetStretch(float inset = 0.0f);  // fill the parent
    void Set(Vector2 anchor, Vector2 pivot, Vector2 anchoredPosition, Vector2 size);

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace bramblewick
