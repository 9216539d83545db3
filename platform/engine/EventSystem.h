#pragma once
// Turns the frame's pointer events (mouse and touches) into UI events: the topmost canvas
// graphic that catches raycasts under the pointer takes the press, so a popup's background keeps
// presses from what lies beneath it. A press that moves farther than DRAG_THRESHOLD screen units
// becomes a drag (when some handler takes drags) and is no longer a click.
#include <map>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/PointerHandler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace bramblewick {

class Component;
class GameObject;
class World;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    explicit EventSystem(World& world) : _world(world) {}

    // The object of the topmost raycast-target graphic under the point, or nullptr.
    GameObject* Raycast(Vector2 screenPoint);
    bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // Whether some pointer is pressed on the UI right now.
    bool IsAnyPointerPressedOnUI() const;

    // Called by the engine once per frame after input.
    void Process(const std::vector<PointerEvent>& events);

private:
    struct Press {
        Ref<Component> press;
        Ref<Component> click;
        Ref<Component> drag;
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    static Component* FindHandler(GameObject* object, unsigned kind);
    static PointerHandler* AsHandler(Component* component);
    void OnDown(const PointerEvent& e);
    void OnMove(const PointerEvent& e);
    void OnUp(const PointerEvent& e, bool canceled);
    void OnScroll(const PointerEvent& e);

    World& _world;
    std::map<int, Press> _presses;
    std::vector<Renderer::CanvasItem> _items;
};

}  // namespace bramblewick
