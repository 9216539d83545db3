/*
 * Moves the content panel by its anchored y; drags, the wheel and ScrollToTop all go through
 * SetScrollOffset, which keeps the offset in range.
 */
#include "ui/popups/UiScrollView.h"

#include <algorithm>
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace bramblewick {

void UiScrollView::ScrollToTop() { SetScrollOffset(0.0f); }

float UiScrollView::GetScrollOffset() const { return _content ? _content->GetAnchoredPosition().y : 0.0f; }

void UiScrollView::SetScrollOffset(float offset) {
    RectTransform* content = _content.Get();
    auto* viewport = GetGameObject().GetComponent<RectTransform>();
    if (content == nullptr || viewport == nullptr) return;
    // Content 1500 high in a viewport of 900 allows 0 to 600. Shorter content gives 0, as
    // std::clamp needs an upper bound not below the lower.
    const float range = std::max(0.0f, content->GetHeight() - viewport->GetHeight());
    content->SetAnchoredPosition({content->GetAnchoredPosition().x, std::clamp(offset, 0.0f, range)});
}

void UiScrollView::OnDrag(const PointerEventData& data) { SetScrollOffset(GetScrollOffset() + data.delta.y); }

void UiScrollView::OnScroll(const PointerEventData& data) {
    // A positive scroll leads towards the top: from 200, a scroll of 1 gives 80.
    SetScrollOffset(GetScrollOffset() - data.scroll * WHEEL_STEP);
}

}  // namespace bramblewick
