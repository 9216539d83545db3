#include "board/DragableColliderHandler.h"

#include <vector>

#include "board/ColliderInput.h"
#include "board/IDragableColliderListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bramblewick {

void DragableColliderHandler::SetDragObject(GameObject* object, IDragableColliderListener* listener) {
    _dragObject = object;
    _listener = listener;
}

void DragableColliderHandler::Update() {
    const Ref<DragableColliderHandler> self(this);
    collider_input::RunFrame(
        GetEngine().GetInput(), [self] { return self ? self->_currentTouchId : collider_input::NO_TOUCH; },
        [self](int finger, Vector3 point, TouchPhase phase) {
            if (self) self->HandleTouch(finger, point, phase);
        });
}

void DragableColliderHandler::HandleTouch(int touchFingerId, Vector3 screenTouchPosition, TouchPhase touchPhase) {
    const Vector3 world = collider_input::ScreenToWorld(screenTouchPosition);
    GameObject* dragObject = _dragObject.Get();
    switch (touchPhase) {
        case TouchPhase::Began: {
            // A refused press takes neither the finger nor the object: a stale state would let
            // the next press anywhere carry this object along.
            if (!_isDragEnabled) {
                _dragState = State::None;
                return;
            }
            _currentTouchId = touchFingerId;
            GameObject* hit = collider_input::FirstHit(screenTouchPosition);
            if (hit != nullptr && hit == dragObject) {
                const Vector3 position = dragObject->GetPosition();
                _dragOffset = Vector3(world.x - position.x, world.y - position.y, 0.0f);
                if (_listener != nullptr) _listener->OnStartDrag(screenTouchPosition);
                _startDragMousePosition = screenTouchPosition;
                _dragState = State::StartDrag;
                _hasMoved = false;
            } else {
                _dragState = State::None;
            }
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (_dragState == State::None || dragObject == nullptr) return;
            dragObject->SetPosition(
                Vector3(world.x - _dragOffset.x, world.y - _dragOffset.y, dragObject->GetPosition().z - _dragOffset.z));
            _dragState = State::Dragging;
            if (Vector3::Distance(_startDragMousePosition, screenTouchPosition) <= collider_input::TAP_THRESHOLD) return;
            _dragState = State::Moving;
            _hasMoved = true;
            if (_listener == nullptr) return;
            for (GameObject* hit : collider_input::AllHits(screenTouchPosition)) {
                if (hit == dragObject) continue;
                if (_listener->OnMovingDrag(hit, screenTouchPosition)) return;
            }
            _listener->OnMovingDrag(nullptr, screenTouchPosition);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            _currentTouchId = collider_input::NO_TOUCH;
            // A drag that came back within the threshold before the finger lifted still ends as
            // a drop: otherwise the element would stay off its place and its tile highlighted.
            if (_dragState == State::Moving || (_dragState == State::Dragging && _hasMoved)) {
                _dragState = State::None;
                _hasMoved = false;
                if (_listener == nullptr) return;
                const std::vector<GameObject*> hits = collider_input::AllHits(screenTouchPosition);
                for (GameObject* hit : hits) {
                    if (hit == dragObject) continue;
                    // The listener may destroy this handler's object; the hits stay valid this frame.
                    if (_listener->OnStopDrag(hit, screenTouchPosition)) break;
                }
                if (hits.empty() || (hits.size() == 1 && hits.front() == dragObject)) {
                    _listener->OnStopDrag(screenTouchPosition);
                }
            } else {
                // A press that never moved (a tap) or never hit the object ends here too.
                _dragState = State::None;
            }
            break;
        }
    }
}

}  // namespace bramblewick
