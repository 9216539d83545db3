#pragma once
// Receives the drag of a DragableColliderHandler's object. A true result means the listener
// handled that hit and no further hits are offered.
#include "platform/engine/Math.h"

namespace bramblewick {

class GameObject;

class IDragableColliderListener {
public:
    virtual ~IDragableColliderListener() = default;
    virtual void OnStartDrag(Vector3 screenTouchPosition) = 0;
    // targetCollider: the object owning a collider under the finger, or none.
    virtual bool OnMovingDrag(GameObject* targetCollider, Vector3 screenTouchPosition) = 0;
    // Released over nothing (or only over the dragged object itself).
    virtual void OnStopDrag(Vector3 screenTouchPosition) = 0;
    virtual bool OnStopDrag(GameObject* targetCollider, Vector3 screenTouchPosition) = 0;
};

}  // namespace bramblewick
