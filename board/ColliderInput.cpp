/*
 * Feeds a frame's touches or mouse state to a board input handler and answers which objects lie
 * under a screen point. The handler keeps its own finger lock, which the frame step reads through
 * a callback; the hit queries go through the main camera.
 */
#include "board/ColliderInput.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "base/Singleton.h"
#include "ui/popups/UIManager.h"

namespace bramblewick::collider_input {

bool IsInputFrozen() {
    // IsValid comes first, so the manager is only asked about popups when there is one.
    return Singleton<UIManager>::IsValid() && Singleton<UIManager>::Get()->IsAnyPopupDisplayed();
}

void RunFrame(const Input& input, const std::function<int()>& currentTouchId,
              const std::function<void(int, Vector3, TouchPhase)>& handleTouch) {
    if (IsInputFrozen()) return;
    // A copy: a handler's callbacks may open popups or change the scene.
    const std::vector<Touch> touches = input.GetTouches();
    for (const Touch& touch : touches) {
        // The handler may take or release its finger on any touch, so the lock is read each time.
        const int followed = currentTouchId();
        // With finger 3 followed, a touch by finger 5 is skipped. If finger 3 ends earlier in the
        // same list and the handler releases it, finger 5 is passed on in that same frame.
        if (followed == NO_TOUCH || followed == touch.fingerId) {
            handleTouch(touch.fingerId, Vector3(touch.position.x, touch.position.y, 0.0f), touch.phase);
        }
    }
    // Any touch rules out the mouse for this frame, even one the lock skipped.
    if (!touches.empty()) return;
    const Vector2 mouse = input.MousePosition();
    const Vector3 point(mouse.x, mouse.y, 0.0f);
    // The three tests are independent, so one frame can deliver Began, Moved and Ended, in the
    // order a press needs. The mouse acts as finger 0.
    if (input.GetMouseButtonDown(0)) handleTouch(0, point, TouchPhase::Began);
    if (input.GetMouseButton(0)) handleTouch(0, point, TouchPhase::Moved);
    if (input.GetMouseButtonUp(0)) handleTouch(0, point, TouchPhase::Ended);
}

GameObject* FirstHit(Vector3 screenPoint) {
    Engine& engine = Engine::Current();
    const Camera* camera = engine.GetMainCamera();
    if (camera == nullptr) return nullptr;
    Collider2D* hit = engine.GetPhysics().GetRayIntersection(*camera, screenPoint.XY());
    return hit != nullptr ? &hit->GetGameObject() : nullptr;
}

std::vector<GameObject*> AllHits(Vector3 screenPoint) {
    std::vector<GameObject*> objects;
    Engine& engine = Engine::Current();
    const Camera* camera = engine.GetMainCamera();
    if (camera == nullptr) return objects;
    for (Collider2D* hit : engine.GetPhysics().GetRayIntersectionAll(*camera, screenPoint.XY())) {
        if (hit != nullptr) objects.push_back(&hit->GetGameObject());
    }
    return objects;
}

Vector3 ScreenToWorld(Vector3 screenPoint) {
    const Camera* camera = Engine::Current().GetMainCamera();
    return camera != nullptr ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

}  // namespace bramblewick::collider_input
