/*
 * Stretches a root canvas over the whole screen by overwriting its rectangle and transform, so
 * repeated calls give the same result.
 */
#include "platform/engine/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace bramblewick {

void Canvas::FitToScreen() {
    GameObject& object = GetGameObject();
    if (object.GetParent()) return;  // a nested canvas is laid out by its parent
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    // With a centred pivot, the object must sit at half the screen size for its rectangle to start
    // at (0, 0).
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({static_cast<float>(SCREEN_WIDTH), static_cast<float>(SCREEN_HEIGHT)});
    object.SetLocalPosition({SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT * 0.5f, 0.0f});
    object.SetLocalScale(Vector3::One());
    object.SetLocalRotation(0.0f);
}

}  // namespace bramblewick
