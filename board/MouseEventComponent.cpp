/*
 * Runs the stored callback on a press; an empty one is skipped.
 */
#include "board/MouseEventComponent.h"

namespace bramblewick {

void MouseEventComponent::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (_onMouseDownEvent) _onMouseDownEvent();
}

}  // namespace bramblewick
