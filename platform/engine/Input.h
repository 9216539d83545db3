#pragma once
// Touches, mouse and keys as the game reads them once per frame. Window events and injected
// events (tests) go through the same queue and take effect at the start of the next frame.
// Positions are in screen units: the fixed logical resolution, origin bottom left, y up.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/engine/Math.h"

namespace bramblewick {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// SDL key codes (SDLK_ESCAPE, SDLK_F10, ...).
using KeyCode = std::int32_t;

// One press, move, release or wheel step of a pointer, in order, for the UI event system.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    // The mouse's primary button is this pointer; touches use their finger ids.
    static constexpr int MOUSE_POINTER_ID = -1;

    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position;
    float scroll = 0.0f;
};

class Input {
public:
    static constexpr int MOUSE_BUTTONS = 3;  // 0 primary, 1 secondary, 2 middle

    const std::vector<Touch>& GetTouches() const { return _touches; }
    std::size_t TouchCount() const { return _touches.size(); }
    const Touch& GetTouch(std::size_t index) const { return _touches.at(index); }

    bool GetMouseButtonDown(int button) const { return Valid(button) && _mouseDown[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && _mouseHeld[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _mouseUp[button]; }
    Vector2 MousePosition() const { return _mousePosition; }
    // Wheel steps this frame (positive: away from the user).
    float MouseScrollDelta() const { return _scroll; }

    bool GetKeyDown(KeyCode key) const { return _keysDown.contains(key); }
    bool GetKey(KeyCode key) const { return _keysHeld.contains(key); }
    bool GetKeyUp(KeyCode key) const { return _keysUp.contains(key); }

    const std::vector<PointerEvent>& GetPointerEvents() const { return _pointerEvents; }

    // Injection: seen from the next frame on, exactly like events from the window.
    void InjectTouchDown(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchUp(int fingerId, Vector2 position);
    void InjectTouchCancel(int fingerId);
    void InjectMouseMove(Vector2 position);
    void InjectMouseDown(Vector2 position, int button = 0);
    void InjectMouseUp(Vector2 position, int button = 0);
    void InjectMouseWheel(float steps);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);

    // Called by the engine once at the start of every frame.
    void BeginFrame();

private:
    struct RawEvent {
        enum class Type {
            TouchDown, TouchMove, TouchUp, TouchCancel,
            MouseMove, MouseDown, MouseUp, MouseWheel, KeyDown, KeyUp
        };
        Type type;
        int id = 0;  // finger, button or key
        Vector2 position;
        float amount = 0.0f;
    };

    static bool Valid(int button) { return button >= 0 && button < MOUSE_BUTTONS; }
    Touch* FindTouch(int fingerId);
    void Apply(const RawEvent& event);
    void Push(PointerEvent::Kind kind, int pointerId, Vector2 position, float scroll = 0.0f);

    std::vector<RawEvent> _queue;
    std::vector<Touch> _touches;
    std::vector<std::pair<int, TouchPhase>> _deferredEnds;  // began and ended in one frame
    std::vector<PointerEvent> _pointerEvents;
    bool _mouseDown[MOUSE_BUTTONS] = {};
    bool _mouseHeld[MOUSE_BUTTONS] = {};
    bool _mouseUp[MOUSE_BUTTONS] = {};
    Vector2 _mousePosition;
    float _scroll = 0.0f;
    std::unordered_set<KeyCode> _keysDown;
    std::unordered_set<KeyCode> _keysHeld;
    std::unordered_set<KeyCode> _keysUp;
};

}  // namespace bramblewick
