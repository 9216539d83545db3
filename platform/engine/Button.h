#pragma once
// A clickable UI element: a press and release on it (not dragged away) calls its onClick
// listeners while it is interactable. Its target graphic is tinted while pressed or disabled.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class Graphic;

class Button : public Component, public PointerHandler {
public:
    Event<>& OnClick() { return _onClick; }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The graphic tinted for feedback; by default the first graphic on the button's object.
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }

    unsigned HandledPointerEvents() const override { return PRESS | CLICK; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    Graphic* Target();
    void ApplyTint();

    Event<> _onClick;
    Ref<Graphic> _target;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace bramblewick
