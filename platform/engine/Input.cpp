/*
 * Turns queued raw events into the state that the game polls for one frame. The injection methods
 * only append to _queue; BeginFrame clears last frame's results, then applies the queue in arrival
 * order. Each applied event updates the polled state and, where it concerns the UI, adds a
 * PointerEvent. Down and up flags last one frame, while held buttons and keys persist until their
 * release.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace bramblewick {

void Input::InjectTouchDown(int fingerId, Vector2 position) {
    _queue.push_back({RawEvent::Type::TouchDown, fingerId, position});
}
void Input::InjectTouchMove(int fingerId, Vector2 position) {
    _queue.push_back({RawEvent::Type::TouchMove, fingerId, position});
}
void Input::InjectTouchUp(int fingerId, Vector2 position) {
    _queue.push_back({RawEvent::Type::TouchUp, fingerId, position});
}
void Input::InjectTouchCancel(int fingerId) {
    _queue.push_back({RawEvent::Type::TouchCancel, fingerId, {}});
}
void Input::InjectMouseMove(Vector2 position) {
    _queue.push_back({RawEvent::Type::MouseMove, 0, position});
}
void Input::InjectMouseDown(Vector2 position, int button) {
    _queue.push_back({RawEvent::Type::MouseDown, button, position});
}
void Input::InjectMouseUp(Vector2 position, int button) {
    _queue.push_back({RawEvent::Type::MouseUp, button, position});
}
void Input::InjectMouseWheel(float steps) {
    _queue.push_back({RawEvent::Type::MouseWheel, 0, {}, steps});
}
void Input::InjectKeyDown(KeyCode key) { _queue.push_back({RawEvent::Type::KeyDown, key, {}}); }
void Input::InjectKeyUp(KeyCode key) { _queue.push_back({RawEvent::Type::KeyUp, key, {}}); }

// The pointer goes into _touches, so it must not be kept across anything that adds or erases
// touches.
Touch* Input::FindTouch(int fingerId) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == _touches.end() ? nullptr : &*it;
}

// The order matters: ended touches go first, survivors become Stationary, deferred ends then
// overwrite that phase, and new events come last. For a tap whose down and up arrive together,
// frame 1 shows Began, frame 2 Ended, and in frame 3 the touch is gone.
void Input::BeginFrame() {
    // Touches that ended last frame are gone; the rest stand still until they move.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // A touch that began and ended within one frame showed its Began; now it shows its end.
    for (const auto& [fingerId, phase] : _deferredEnds) {
        if (Touch* t = FindTouch(fingerId)) t->phase = phase;
    }
    _deferredEnds.clear();
    std::fill(std::begin(_mouseDown), std::end(_mouseDown), false);
    std::fill(std::begin(_mouseUp), std::end(_mouseUp), false);
    _scroll = 0.0f;
    _keysDown.clear();
    _keysUp.clear();
    _pointerEvents.clear();

    std::vector<RawEvent> events;
    // Empties _queue in one step; whatever is injected later waits for the next BeginFrame.
    events.swap(_queue);
    for (const RawEvent& e : events) Apply(e);
}

void Input::Push(PointerEvent::Kind kind, int pointerId, Vector2 position, float scroll) {
    _pointerEvents.push_back({kind, pointerId, position, scroll});
}

void Input::Apply(const RawEvent& e) {
    using Type = RawEvent::Type;
    switch (e.type) {
        case Type::TouchDown:
            // A down for a finger already listed is dropped, which keeps one entry per finger id.
            if (FindTouch(e.id)) break;
            _touches.push_back({e.id, e.position, {}, TouchPhase::Began});
            Push(PointerEvent::Kind::Down, e.id, e.position);
            break;
        case Type::TouchMove:
            if (Touch* t = FindTouch(e.id)) {
                // Sums all moves of the frame: from x 0 to 3 and then to 5 gives 3 + 2 = 5.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                // Began must survive a move in the same frame, or the game would never see the
                // touch start.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                Push(PointerEvent::Kind::Move, e.id, e.position);
            }
            break;
        case Type::TouchUp:
        case Type::TouchCancel:
            if (Touch* t = FindTouch(e.id)) {
                const TouchPhase end =
                    e.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                // A cancel carries no position, so the last known one stands.
                if (e.type == Type::TouchUp) t->position = e.position;
                // Began here means the touch started this frame, so the phase change waits in
                // _deferredEnds. The pointer event below does not wait: the UI gets Down and Up in
                // the same frame.
                if (t->phase == TouchPhase::Began) {
                    _deferredEnds.emplace_back(e.id, end);
                } else {
                    t->phase = end;
                }
                Push(e.type == Type::TouchUp ? PointerEvent::Kind::Up : PointerEvent::Kind::Cancel,
                     e.id, t->position);
            }
            break;
        case Type::MouseMove:
            _mousePosition = e.position;
            // Moving without the primary button held changes only the mouse position; the UI gets
            // no event for it.
            if (_mouseHeld[0]) Push(PointerEvent::Kind::Move, PointerEvent::MOUSE_POINTER_ID, e.position);
            break;
        case Type::MouseDown:
            _mousePosition = e.position;
            // Buttons outside 0 to 2 still update the position but must not index the arrays.
            if (!Valid(e.id)) break;
            _mouseDown[e.id] = true;
            _mouseHeld[e.id] = true;
            if (e.id == 0) Push(PointerEvent::Kind::Down, PointerEvent::MOUSE_POINTER_ID, e.position);
            break;
        case Type::MouseUp:
            _mousePosition = e.position;
            if (!Valid(e.id)) break;
            // Reads the held flag before it is cleared below, so the UI gets no Up without an
            // earlier Down.
            if (e.id == 0 && _mouseHeld[0]) {
                Push(PointerEvent::Kind::Up, PointerEvent::MOUSE_POINTER_ID, e.position);
            }
            _mouseUp[e.id] = true;
            _mouseHeld[e.id] = false;
            break;
        case Type::MouseWheel:
            _scroll += e.amount;
            Push(PointerEvent::Kind::Scroll, PointerEvent::MOUSE_POINTER_ID, _mousePosition, e.amount);
            break;
        case Type::KeyDown:
            // The insert fails for a key already held, so auto-repeat does not count as a new
            // press.
            if (_keysHeld.insert(e.id).second) _keysDown.insert(e.id);
            break;
        case Type::KeyUp:
            _keysHeld.erase(e.id);
            _keysUp.insert(e.id);
            break;
    }
}

}  // namespace bramblewick
