#pragma once
// What both board input handlers share: the frame step that feeds touches (or, with no touch, the
// primary mouse button) to a handler, and the colliders under a screen point.
#include <functional>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace bramblewick {

class Camera;
class GameObject;

namespace collider_input {

// Presses that move farther than this (screen units) are drags, not taps.
inline constexpr float TAP_THRESHOLD = 10.0f;
// The finger id meaning "no finger followed".
inline constexpr int NO_TOUCH = 2147483647;

// Runs one frame of input for a handler whose followed finger `currentTouchId` reads (it may
// change while the touches are handed over). Does nothing while a popup is open.
void RunFrame(const Input& input, const std::function<int()>& currentTouchId,
              const std::function<void(int, Vector3, TouchPhase)>& handleTouch);

// The object owning the first collider under the screen point, or none (also without a camera).
GameObject* FirstHit(Vector3 screenPoint);
// The objects owning every collider under the screen point, nearest first.
std::vector<GameObject*> AllHits(Vector3 screenPoint);
// The screen point in the world through the main camera; the point itself without a camera.
Vector3 ScreenToWorld(Vector3 screenPoint);
bool IsInputFrozen();

}  // namespace collider_input
}  // namespace bramblewick
