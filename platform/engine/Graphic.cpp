/*
 * Ties a graphic to its object's rectangle: the quad to draw on and the hit test both start from
 * the RectTransform, looked up anew on each call.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace bramblewick {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

ScreenQuad Graphic::GetScreenQuad() const {
    const RectTransform* rect = GetRectTransform();
    // Image::Draw skips such an empty quad, and Contains likewise reports no hit.
    if (!rect) return {};
    const GameObject& object = GetGameObject();
    const Vector3 scale = object.GetLossyScale();
    return ScreenQuad::FromLocal(rect->GetRect(), object.GetPosition().XY(), {scale.x, scale.y},
                                 object.GetRotation());
}

bool Graphic::Contains(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace bramblewick
