#pragma once
// Implemented by components that take pointer events from the UI event system. A press goes to
// the topmost raycast-target graphic under the pointer; each kind of event then goes to the
// nearest object, from that graphic up through its ancestors, whose handler wants it.
#include "platform/engine/Math.h"

namespace bramblewick {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;       // movement since the last event of this pointer
    float scroll = 0.0f;  // wheel steps
};

class PointerHandler {
public:
    enum Kinds : unsigned {
        PRESS = 1u << 0,   // OnPointerDown and OnPointerUp
        CLICK = 1u << 1,   // OnPointerClick: pressed and released on the same handler, not dragged
        DRAG = 1u << 2,    // OnBeginDrag, OnDrag, OnEndDrag once moved past the drag threshold
        SCROLL = 1u << 3,  // OnScroll
    };

    virtual ~PointerHandler() = default;
    virtual unsigned HandledPointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
    virtual void OnScroll(const PointerEventData& /*data*/) {}
};

}  // namespace bramblewick
