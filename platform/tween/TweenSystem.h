#pragma once
// Tweens: a value, a scale, a position, a rotation or a colour moved over time along an ease,
// after an optional delay, with per-update and completion callbacks, on the scaled frame time or,
// if asked, the unscaled one. Driven once per frame by the engine (after Update). A tween of an
// object ends silently when the object is destroyed; a tween's start value is taken when it
// starts (after its delay). Ids start at 1; 0 means none.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace bramblewick {

class Engine;
class TweenSystem;

using TweenId = std::uint64_t;
constexpr TweenId NO_TWEEN = 0;

// Configures a tween just made; every setter returns the handle for chaining.
class TweenHandle {
public:
    TweenHandle(TweenSystem& system, TweenId id) : _system(&system), _id(id) {}
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetOnComplete(std::function<void()> onComplete);
    // Called after every step with the eased share of the way (0..1, beyond for overshoots).
    TweenHandle& SetOnUpdate(std::function<void(float)> onUpdate);
    TweenHandle& SetUseUnscaledTime(bool unscaled);
    TweenId Id() const { return _id; }
    operator TweenId() const { return _id; }  // NOLINT: a handle stands for its id

private:
    TweenSystem* _system;
    TweenId _id;
};

class TweenSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween system of the current engine; throws when there is none.
    static TweenSystem& Current();
    static TweenSystem* TryCurrent();

    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
    TweenHandle Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue);
    TweenHandle Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);
    TweenHandle Value(Color from, Color to, float duration, std::function<void(Color)> onValue);
    TweenHandle ScaleTo(GameObject& target, Vector3 to, float duration);
    TweenHandle MoveTo(GameObject& target, Vector3 worldTo, float duration);
    TweenHandle MoveLocalTo(GameObject& target, Vector3 localTo, float duration);
    TweenHandle RotateTo(GameObject& target, float toDegrees, float duration);
    // The colour of the object's sprite renderer and canvas graphics.
    TweenHandle ColorTo(GameObject& target, Color to, float duration);
    TweenHandle AlphaTo(GameObject& target, float to, float duration);

    // Stops a tween where it is; its completion callback runs only when asked.
    void Cancel(TweenId id, bool callOnComplete = false);
    void CancelAll(GameObject& target);
    bool IsTweening(TweenId id) const;
    bool IsTweening(const GameObject& target) const;
    std::size_t Count() const;

    // Advances every tween; the engine calls this once per frame.
    void Update(float deltaTime, float unscaledDeltaTime);

private:
    friend class TweenHandle;

    struct Tween {
        TweenId id = NO_TWEEN;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::Linear;
        bool unscaled = false;
        bool started = false;
        bool dead = false;
        bool hasTarget = false;
        Ref<GameObject> target;
        std::function<void()> onStart;
        std::function<void(float)> apply;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };

    Tween& Add(float duration, GameObject* target);
    template <class T, class Get, class Set>
    TweenHandle ObjectTween(GameObject& target, T to, float duration, Get get, Set set);
    Tween* Find(TweenId id);
    const Tween* Find(TweenId id) const;

    Engine& _engine;
    std::uint64_t _hook = 0;
    TweenSystem* _previous = nullptr;
    std::vector<std::unique_ptr<Tween>> _tweens;
    TweenId _nextId = 0;
};

}  // namespace bramblewick
