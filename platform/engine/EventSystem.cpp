/*
 * Turns pointer events into calls on UI components. A press finds the graphic under the pointer,
 * picks handlers for press, click and drag, and stores them by pointer id. Later moves and the
 * release go to those stored handlers wherever the pointer is by then; only a click looks again at
 * what lies beneath. Handlers may destroy objects, so stored components are fetched anew before
 * they are called.
 */
#include "platform/engine/EventSystem.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/World.h"

namespace bramblewick {

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
    Renderer::CollectCanvasItems(_world, _items);
    // Runs backwards, so the item collected last wins. Graphics that are not raycast targets, or
    // are clipped away at this point, let the pointer through.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.IsRaycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(screenPoint)) continue;
        if (g.Contains(screenPoint)) return &g.GetGameObject();
    }
    return nullptr;
}

PointerHandler* EventSystem::AsHandler(Component* component) {
    return component ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

Component* EventSystem::FindHandler(GameObject* object, unsigned kind) {
    // Climbs from the hit object to its root, so pressing a label inside a button reaches the
    // button. Disabled handlers are passed over in favour of later ones or an ancestor's.
    for (GameObject* o = object; o; o = o->GetParent()) {
        for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            if (PointerHandler* h = AsHandler(c); h && (h->HandledPointerEvents() & kind)) return c;
        }
    }
    return nullptr;
}

bool EventSystem::IsAnyPointerPressedOnUI() const {
    for (const auto& [id, press] : _presses) {
        if (press.press || press.click || press.drag) return true;
    }
    return false;
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down: OnDown(e); break;
            case PointerEvent::Kind::Move: OnMove(e); break;
            case PointerEvent::Kind::Up: OnUp(e, false); break;
            case PointerEvent::Kind::Cancel: OnUp(e, true); break;
            case PointerEvent::Kind::Scroll: OnScroll(e); break;
        }
    }
}

void EventSystem::OnDown(const PointerEvent& e) {
    GameObject* hit = Raycast(e.position);
    Press press;
    press.press = FindHandler(hit, PointerHandler::PRESS);
    press.click = FindHandler(hit, PointerHandler::CLICK);
    // Each kind is searched for separately: a button in a scrolling list can get the click while
    // the list gets the drag.
    press.drag = FindHandler(hit, PointerHandler::DRAG);
    press.pressPosition = press.lastPosition = e.position;
    _presses[e.pointerId] = press;
    if (PointerHandler* h = AsHandler(press.press.Get())) {
        h->OnPointerDown({e.pointerId, e.position, e.position, {}, 0.0f});
    }
}

void EventSystem::OnMove(const PointerEvent& e) {
    auto it = _presses.find(e.pointerId);
    if (it == _presses.end()) return;
    Press& press = it->second;
    const PointerEventData data{e.pointerId, e.position, press.pressPosition, e.position - press.lastPosition, 0.0f};
    press.lastPosition = e.position;
    PointerHandler* drag = AsHandler(press.drag.Get());
    if (!drag) return;
    // Measured from the press point, so slow movement adds up. Once a drag begins, this press can
    // no longer click.
    if (!press.dragging && Vector2::Distance(e.position, press.pressPosition) > DRAG_THRESHOLD) {
        press.dragging = true;
        press.eligibleForClick = false;
        drag->OnBeginDrag(data);
    }
    if (press.dragging) {
        if (PointerHandler* still = AsHandler(press.drag.Get())) still->OnDrag(data);
    }
}

void EventSystem::OnUp(const PointerEvent& e, bool canceled) {
    auto it = _presses.find(e.pointerId);
    if (it == _presses.end()) return;
    const Press press = it->second;
    // The record is copied and erased before any callback, so handlers find this pointer already
    // released.
    _presses.erase(it);
    const PointerEventData data{e.pointerId, e.position, press.pressPosition, e.position - press.lastPosition, 0.0f};
    if (PointerHandler* h = AsHandler(press.press.Get())) h->OnPointerUp(data);
    if (!canceled && press.eligibleForClick && press.click) {
        Component* releaseClick = FindHandler(Raycast(e.position), PointerHandler::CLICK);
        // Press and release must lead to the same component; letting go over another button clicks
        // neither.
        if (releaseClick == press.click.Get()) {
            if (PointerHandler* h = AsHandler(press.click.Get())) h->OnPointerClick(data);
        }
    }
    if (press.dragging) {
        if (PointerHandler* h = AsHandler(press.drag.Get())) h->OnEndDrag(data);
    }
}

void EventSystem::OnScroll(const PointerEvent& e) {
    if (PointerHandler* h = AsHandler(FindHandler(Raycast(e.position), PointerHandler::SCROLL))) {
        h->OnScroll({e.pointerId, e.position, e.position, {}, e.scroll});
    }
}

}  // namespace bramblewick
