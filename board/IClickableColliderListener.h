#pragma once
// Receives the taps that a ClickableColliderHandler recognises on its object.
namespace bramblewick {

class GameObject;

class IClickableColliderListener {
public:
    virtual ~IClickableColliderListener() = default;
    // A press that began on the object was released on it without wandering off.
    virtual void OnClickUp(GameObject& gameObject) = 0;
    // A press that began on the object moved farther than the tap threshold while still over it.
    virtual void OnClickMovingDrag(GameObject& gameObject) = 0;
};

}  // namespace bramblewick
