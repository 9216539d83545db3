#pragma once
// Turns presses on one object's collider into taps: a press that begins on the object and is
// released on it within the tap threshold calls OnClickUp; a press that wanders farther calls
// OnClickMovingDrag once. Silent while a popup is open.
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class GameObject;
class IClickableColliderListener;

class ClickableColliderHandler : public Component {
public:
    void SetClickableObject(GameObject* object, IClickableColliderListener* listener);
    // Forgets a pending tap (a drag took over).
    void ResetClick() { _hasClickedDown = false; }
    void HandleTouch(int touchFingerId, Vector3 screenTouchPosition, TouchPhase touchPhase);

    bool HasClickedDown() const { return _hasClickedDown; }
    int GetCurrentTouchId() const { return _currentTouchId; }

    Ref<GameObject> _clickableObject;
    IClickableColliderListener* _listener = nullptr;
    bool _hasClickedDown = false;
    Vector3 _startDragMousePosition;
    int _currentTouchId = 2147483647;

protected:
    void Update() override;
};

}  // namespace bramblewick
