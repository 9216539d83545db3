/*
 * Keeps a graphic's tint in step with the pressed and interactable flags: whatever changes a flag
 * calls ApplyTint, which picks the colour afresh.
 */
#include "platform/engine/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"

namespace bramblewick {
namespace {

constexpr Color NORMAL_TINT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};
constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

Graphic* Button::Target() {
    // Looks again while the target is empty, so a graphic added later is still found; with none,
    // tinting is skipped.
    if (!_target) _target = GetGameObject().GetComponent<Graphic>();
    return _target.Get();
}

void Button::ApplyTint() {
    if (Graphic* g = Target()) {
        g->SetTint(!_interactable ? DISABLED_TINT : _pressed ? PRESSED_TINT : NORMAL_TINT);
    }
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) _pressed = false;
    ApplyTint();
}

void Button::OnDisable() {
    // Forgets the press, so the button does not come back darkened when enabled again.
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press while not interactable is not remembered.
    _pressed = _interactable;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!_interactable || !IsActiveAndEnabled()) return;
    _onClick.Invoke();
}

}  // namespace bramblewick
