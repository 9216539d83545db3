#pragma once
// Calls its event when the UI reports a pointer press on its object.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/PointerHandler.h"

namespace bramblewick {

class MouseEventComponent : public Component, public PointerHandler {
public:
    std::function<void()> _onMouseDownEvent;

    unsigned HandledPointerEvents() const override { return PRESS; }
    void OnPointerDown(const PointerEventData& eventData) override;
};

}  // namespace bramblewick
