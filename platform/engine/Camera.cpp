/*
 * Registers the camera with its world and converts points between world and screen. Both
 * conversions use the same scale and half-screen offset, so each undoes the other.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"

namespace bramblewick {

void Camera::Awake() {
    // Kept so that OnDestroy unregisters from the same world; an object without a world skips
    // both.
    _world = GetGameObject().GetWorld();
    if (_world != nullptr) _world->AddCamera(*this);
}

void Camera::OnDestroy() {
    if (_world != nullptr) _world->RemoveCamera(*this);
    _world = nullptr;
}

float Camera::GetScreenUnitsPerWorldUnit() const {
    // Half the screen height spans the orthographic size: a height of 1000 and a size of 5 would
    // give 100. The setter keeps the size above zero, so the division holds.
    return static_cast<float>(SCREEN_HEIGHT) * 0.5f / _orthographicSize;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector3 eye = GetGameObject().GetPosition();
    const float k = GetScreenUnitsPerWorldUnit();
    return {eye.x + (screenPoint.x - static_cast<float>(SCREEN_WIDTH) * 0.5f) / k,
            eye.y + (screenPoint.y - static_cast<float>(SCREEN_HEIGHT) * 0.5f) / k, eye.z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 eye = GetGameObject().GetPosition();
    const float k = GetScreenUnitsPerWorldUnit();
    return {(worldPoint.x - eye.x) * k + static_cast<float>(SCREEN_WIDTH) * 0.5f,
            (worldPoint.y - eye.y) * k + static_cast<float>(SCREEN_HEIGHT) * 0.5f, worldPoint.z - eye.z};
}

}  // namespace bramblewick
