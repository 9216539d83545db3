#pragma once
// Lets the finger drag one object: the object follows the touch, and the listener hears of the
// colliders under the finger while it moves farther than the tap threshold and where it is
// released. Refuses new drags while disabled. Silent while a popup is open.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class GameObject;
class IDragableColliderListener;

class DragableColliderHandler : public Component {
public:
    enum class State : int32_t { None = 0, StartDrag = 1, Dragging = 2, Moving = 3 };

    void SetDragObject(GameObject* object, IDragableColliderListener* listener);
    void SetDragEnabled(bool isDragEnabled) { _isDragEnabled = isDragEnabled; }
    bool IsDragEnabled() const { return _isDragEnabled; }
    State GetState() const { return _dragState; }
    int GetCurrentTouchId() const { return _currentTouchId; }
    void HandleTouch(int touchFingerId, Vector3 screenTouchPosition, TouchPhase touchPhase);

    Ref<GameObject> _dragObject;
    IDragableColliderListener* _listener = nullptr;
    State _dragState = State::None;
    Vector3 _dragOffset;
    Vector3 _startDragMousePosition;
    bool _isDragEnabled = true;
    int _currentTouchId = 2147483647;
    // This drag went farther than the tap threshold at some point: ending it back inside the
    // threshold is still a drop, not a tap.
    bool _hasMoved = false;

protected:
    void Update() override;
};

}  // namespace bramblewick
