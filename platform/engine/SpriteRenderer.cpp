/*
 * Turns a sprite and its object's transform into one textured quad for the painter. Draw takes the
 * local bounds in world units, projects the object's position through the camera, and scales by
 * the object's lossy scale times the camera's screen units per world unit.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

namespace bramblewick {

Rect SpriteRenderer::GetLocalBounds() const {
    if (!_sprite) return {};
    const float w = static_cast<float>(_sprite->width) / _sprite->pixelsPerUnit;
    const float h = static_cast<float>(_sprite->height) / _sprite->pixelsPerUnit;
    // The pivot is a fraction of the size: 200 pixels at 100 per unit gives w = 2, and pivot.x =
    // 0.5 puts the left edge at -1.
    return {-_sprite->pivot.x * w, -_sprite->pivot.y * h, w, h};
}

void SpriteRenderer::Draw(Painter& painter, const Camera& camera) {
    if (!_sprite || _color.a <= 0.0f) return;
    const GameObject& object = GetGameObject();
    const float k = camera.GetScreenUnitsPerWorldUnit();
    const Vector3 scale = object.GetLossyScale();
    const Vector3 screen = camera.WorldToScreenPoint(object.GetPosition());
    ScreenQuad quad = ScreenQuad::FromLocal(GetLocalBounds(), screen.XY(), {scale.x * k, scale.y * k},
                                            object.GetRotation());
    // Toggled rather than assigned, so a flip already set on the quad and the component's own
    // cancel out.
    if (_flipX) quad.flipX = !quad.flipX;
    if (_flipY) quad.flipY = !quad.flipY;
    painter.DrawSprite(*_sprite,
                       {0, 0, static_cast<float>(_sprite->width), static_cast<float>(_sprite->height)},
                       quad, _color);
}

}  // namespace bramblewick
