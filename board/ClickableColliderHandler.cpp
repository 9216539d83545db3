/*
 * Recognises taps on one object. Update passes the frame's input through the shared frame step,
 * which calls HandleTouch for the followed finger. A press that hits the object arms
 * _hasClickedDown; moving too far or lifting the finger disarms it, and the listener is told only
 * if the object is then the frontmost hit.
 */
#include "board/ClickableColliderHandler.h"

#include <vector>

#include "board/ColliderInput.h"
#include "board/IClickableColliderListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bramblewick {

void ClickableColliderHandler::SetClickableObject(GameObject* object, IClickableColliderListener* listener) {
    _clickableObject = object;
    _listener = listener;
}

void ClickableColliderHandler::Update() {
    // A callback may destroy this component while touches are still being handed over, so both
    // lambdas go through a reference that they test first.
    const Ref<ClickableColliderHandler> self(this);
    collider_input::RunFrame(
        GetEngine().GetInput(), [self] { return self ? self->_currentTouchId : collider_input::NO_TOUCH; },
        [self](int finger, Vector3 point, TouchPhase phase) {
            if (self) self->HandleTouch(finger, point, phase);
        });
}

void ClickableColliderHandler::HandleTouch(int touchFingerId, Vector3 screenTouchPosition, TouchPhase touchPhase) {
    switch (touchPhase) {
        case TouchPhase::Began: {
            // The finger is taken even when the press misses the object, so other fingers are
            // ignored until this one lifts.
            _currentTouchId = touchFingerId;
            GameObject* hit = collider_input::FirstHit(screenTouchPosition);
            if (hit != nullptr && hit == _clickableObject.Get()) {
                _startDragMousePosition = screenTouchPosition;
                _hasClickedDown = true;
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // The limit itself still counts as a tap: from (100, 100) to (106, 108) is exactly 10
            // and stays armed.
            if (!_hasClickedDown ||
                Vector3::Distance(_startDragMousePosition, screenTouchPosition) <= collider_input::TAP_THRESHOLD) {
                return;
            }
            // Disarmed before the listener is called, so one press reports at most one wander and
            // its release is no longer a tap.
            _hasClickedDown = false;
            const std::vector<GameObject*> hits = collider_input::AllHits(screenTouchPosition);
            if (!hits.empty() && hits.front() == _clickableObject.Get() && _listener != nullptr) {
                _listener->OnClickMovingDrag(*hits.front());
            }
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            _currentTouchId = collider_input::NO_TOUCH;
            if (!_hasClickedDown) return;
            _hasClickedDown = false;
            const std::vector<GameObject*> hits = collider_input::AllHits(screenTouchPosition);
            if (!hits.empty() && hits.front() == _clickableObject.Get() && _listener != nullptr) {
                _listener->OnClickUp(*hits.front());
            }
            break;
        }
    }
}

}  // namespace bramblewick
