#pragma once
// A vertical scroll view: its object is the viewport (it clips with a RectMask), and a content
// panel anchored to the viewport's top moves up and down under drags and the mouse wheel.
#include "platform/engine/Component.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class RectTransform;

class UiScrollView : public Component, public PointerHandler {
public:
    static constexpr float WHEEL_STEP = 120.0f;

    void ScrollToTop();
    // How far the content is scrolled down from its top, in screen units.
    float GetScrollOffset() const;
    void SetScrollOffset(float offset);

    unsigned HandledPointerEvents() const override { return DRAG | SCROLL; }
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    Ref<RectTransform> _content;
};

}  // namespace bramblewick
