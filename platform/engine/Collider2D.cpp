/*
 * Tests whether a world point lies in a box or circle, edges included; the box compares in local
 * space, the circle in world space.
 */
#include "platform/engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace bramblewick {

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Vector3 local = GetGameObject().InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    const Vector2 p = local.XY() - GetOffset();
    return std::fabs(p.x) <= _size.x * 0.5f && std::fabs(p.y) <= _size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const GameObject& object = GetGameObject();
    const Vector3 scale = object.GetLossyScale();
    const Vector2 scaledOffset{GetOffset().x * scale.x, GetOffset().y * scale.y};
    const Vector2 center = object.GetPosition().XY() + Rotate(scaledOffset, object.GetRotation());
    // Absolute values keep the radius positive on mirrored objects: scale (-3, 2) with radius 0.5
    // gives 1.5.
    const float radius = _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return Vector2::Distance(center, worldPoint) <= radius;
}

}  // namespace bramblewick
