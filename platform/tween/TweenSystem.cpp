/*
 * Runs timed changes of values and object properties, stepped once per call of the engine's update
 * hook. A factory method adds a tween with an apply function and returns a handle, whose setters
 * look the tween up by id. Update then takes each tween through delay, start, apply and
 * completion. Ending a tween only marks it dead, because callbacks may add or cancel tweens while
 * the list is being walked; the dead ones are erased at the end of Update.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"

namespace bramblewick {
namespace {

TweenSystem* g_current = nullptr;

// The end value exactly at the end, whatever rounding the way there had.
template <class T>
T Between(T from, T to, float k) {
    // With from 10, to 20 and k 0.25 this gives 12.5. Curves that overshoot pass k below 0 or
    // above 1, and the value then leaves the range between from and to.
    return k == 1.0f ? to : from + (to - from) * k;
}

Color Between(Color from, Color to, float k) {
    return k == 1.0f ? to : Color::Lerp(from, to, k);
}

// Reads a single colour: the sprite's if there is one, else a graphic's, else white, so a colour
// tween has a start value on any object.
Color ColorOf(const GameObject& o) {
    if (const auto* s = o.GetComponent<SpriteRenderer>()) return s->GetColor();
    if (const auto* g = o.GetComponent<Graphic>()) return g->GetColor();
    return Color::White();
}

// Writes to the sprite and to every graphic on the object, and does nothing on an object with
// neither.
void SetColorOf(GameObject& o, Color c) {
    if (auto* s = o.GetComponent<SpriteRenderer>()) s->SetColor(c);
    for (Graphic* g : o.GetComponents<Graphic>()) g->SetColor(c);
}

}  // namespace

// Like the other setters, this has no effect once the tween has finished or been cancelled,
// because Find skips dead tweens. Returning the handle allows chained calls.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = _system->Find(_id)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Update counts the delay down before anything else, so a delay set on a running tween pauses
    // it where it is.
    if (auto* t = _system->Find(_id)) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
    if (auto* t = _system->Find(_id)) t->onComplete = std::move(onComplete);
    return *this;
}

TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> onUpdate) {
    if (auto* t = _system->Find(_id)) t->onUpdate = std::move(onUpdate);
    return *this;
}

TweenHandle& TweenHandle::SetUseUnscaledTime(bool unscaled) {
    if (auto* t = _system->Find(_id)) t->unscaled = unscaled;
    return *this;
}

TweenSystem::TweenSystem(Engine& engine) : _engine(engine) {
    _hook = engine.AddUpdateHook([this] {
        const Time& time = _engine.GetTime();
        Update(time.DeltaTime(), time.UnscaledDeltaTime());
    });
    // Remembers the system that was current before, so the destructor can make it current again.
    _previous = g_current;
    g_current = this;
}

TweenSystem::~TweenSystem() {
    // The hook's lambda captures this, so it has to be removed before the object goes away.
    _engine.RemoveUpdateHook(_hook);
    // Leaves the current system alone when a newer one has taken over.
    if (g_current == this) g_current = _previous;
}

TweenSystem& TweenSystem::Current() {
    if (!g_current) throw std::logic_error("no tween system exists");
    return *g_current;
}

// Null when no system exists, for callers that can do without one.
TweenSystem* TweenSystem::TryCurrent() { return g_current; }

// A null target means a free-running tween. The returned reference stays valid when the list
// grows, since the list holds pointers to separately allocated tweens.
TweenSystem::Tween& TweenSystem::Add(float duration, GameObject* target) {
    auto tween = std::make_unique<Tween>();
    tween->id = ++_nextId;
    tween->duration = std::max(0.0f, duration);
    // Kept apart from the reference because an empty reference alone could not tell a tween
    // without a target from one whose target was destroyed.
    tween->hasTarget = target != nullptr;
    tween->target = target;
    _tweens.push_back(std::move(tween));
    return *_tweens.back();
}

// Dead tweens stay in the list until the end of the next Update but count as gone here.
TweenSystem::Tween* TweenSystem::Find(TweenId id) {
    for (auto& t : _tweens) {
        if (t->id == id && !t->dead) return t.get();
    }
    return nullptr;
}

const TweenSystem::Tween* TweenSystem::Find(TweenId id) const {
    for (const auto& t : _tweens) {
        if (t->id == id && !t->dead) return t.get();
    }
    return nullptr;
}

// The from value is fixed at the call, unlike in object tweens. An empty onValue is allowed and
// the tween then serves as a timer.
TweenHandle TweenSystem::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    Tween& t = Add(duration, nullptr);
    t.apply = [from, to, onValue = std::move(onValue)](float k) {
        if (onValue) onValue(Between(from, to, k));
    };
    return {*this, t.id};
}

TweenHandle TweenSystem::Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue) {
    Tween& t = Add(duration, nullptr);
    t.apply = [from, to, onValue = std::move(onValue)](float k) {
        if (onValue) onValue(Between(from, to, k));
    };
    return {*this, t.id};
}

TweenHandle TweenSystem::Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
    Tween& t = Add(duration, nullptr);
    t.apply = [from, to, onValue = std::move(onValue)](float k) {
        if (onValue) onValue(Between(from, to, k));
    };
    return {*this, t.id};
}

TweenHandle TweenSystem::Value(Color from, Color to, float duration,
                               std::function<void(Color)> onValue) {
    Tween& t = Add(duration, nullptr);
    t.apply = [from, to, onValue = std::move(onValue)](float k) {
        if (onValue) onValue(Between(from, to, k));
    };
    return {*this, t.id};
}

template <class T, class Get, class Set>
TweenHandle TweenSystem::ObjectTween(GameObject& target, T to, float duration, Get get, Set set) {
    Tween& t = Add(duration, &target);
    // onStart writes the start value and apply reads it later. Both lambdas share this one object,
    // which also survives copies of the functions.
    auto start = std::make_shared<T>();
    Ref<GameObject> ref(target);
    // Reads the start value at the tween's first active step, after any delay, so changes made to
    // the object while it waits are taken into account.
    t.onStart = [start, ref, get] {
        if (GameObject* o = ref.Get()) *start = get(*o);
    };
    t.apply = [start, ref, to, set](float k) {
        if (GameObject* o = ref.Get()) set(*o, Between(*start, to, k));
    };
    return {*this, t.id};
}

TweenHandle TweenSystem::ScaleTo(GameObject& target, Vector3 to, float duration) {
    return ObjectTween(target, to, duration, [](GameObject& o) { return o.GetLocalScale(); },
                       [](GameObject& o, Vector3 v) { o.SetLocalScale(v); });
}

TweenHandle TweenSystem::MoveTo(GameObject& target, Vector3 to, float duration) {
    return ObjectTween(target, to, duration, [](GameObject& o) { return o.GetPosition(); },
                       [](GameObject& o, Vector3 v) { o.SetPosition(v); });
}

TweenHandle TweenSystem::MoveLocalTo(GameObject& target, Vector3 to, float duration) {
    return ObjectTween(target, to, duration, [](GameObject& o) { return o.GetLocalPosition(); },
                       [](GameObject& o, Vector3 v) { o.SetLocalPosition(v); });
}

// The number runs straight from start to end with no wrapping: from 350 to 10 it goes down through
// 180.
TweenHandle TweenSystem::RotateTo(GameObject& target, float to, float duration) {
    return ObjectTween(target, to, duration, [](GameObject& o) { return o.GetLocalRotation(); },
                       [](GameObject& o, float v) { o.SetLocalRotation(v); });
}

TweenHandle TweenSystem::ColorTo(GameObject& target, Color to, float duration) {
    return ObjectTween(target, to, duration, [](GameObject& o) { return ColorOf(o); },
                       [](GameObject& o, Color c) { SetColorOf(o, c); });
}

TweenHandle TweenSystem::AlphaTo(GameObject& target, float to, float duration) {
    // The colour is read again at each step and only its alpha replaced, so colour changes made by
    // other code during the fade are kept.
    return ObjectTween(target, to, duration, [](GameObject& o) { return ColorOf(o).a; },
                       [](GameObject& o, float a) { SetColorOf(o, ColorOf(o).WithAlpha(a)); });
}

// The value stays where the last step left it, even when onComplete is called; it does not jump to
// the end.
void TweenSystem::Cancel(TweenId id, bool callOnComplete) {
    Tween* t = Find(id);
    if (!t) return;
    // Marked first, so a callback that cancels the same id again finds nothing and cannot recurse.
    t->dead = true;
    if (callOnComplete && t->onComplete) {
        const auto onComplete = t->onComplete;
        onComplete();
    }
}

// Runs no onComplete callbacks. Tweens made by Value have no target and are not affected.
void TweenSystem::CancelAll(GameObject& target) {
    for (auto& t : _tweens) {
        if (t->hasTarget && t->target.Get() == &target) t->dead = true;
    }
}

bool TweenSystem::IsTweening(TweenId id) const { return Find(id) != nullptr; }

bool TweenSystem::IsTweening(const GameObject& target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return !t->dead && t->hasTarget && t->target.Get() == &target; });
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->dead; }));
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by callbacks during this step start with the next one.
    const std::size_t count = _tweens.size();
    // Indices stay valid through the callbacks, because additions go to the end and erasing waits
    // until after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *_tweens[i];
        if (t.dead) continue;
        // The target was destroyed, so the tween ends silently, without onUpdate or onComplete.
        if (t.hasTarget && !t.target) {
            t.dead = true;
            continue;
        }
        float dt = t.unscaled ? unscaledDeltaTime : deltaTime;
        if (t.delay > 0.0f) {
            t.delay -= dt;
            if (t.delay > 0.0f) continue;
            // The part of the step beyond the delay counts for the tween: a delay of 0.1 and a
            // step of 0.25 leave 0.15, so timing does not depend on the frame rate.
            dt = -t.delay;
            t.delay = 0.0f;
        }
        if (!t.started) {
            // Set once, so a tween paused by a later delay keeps its original start value.
            t.started = true;
            if (t.onStart) t.onStart();
        }
        t.elapsed += dt;
        // A zero duration finishes in its first active step and avoids the division. Elapsed time
        // past the end is capped, so the last apply gets the exact end value.
        const float share = t.duration > 0.0f ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
        const float k = EaseValue(t.ease, share);
        if (t.apply) t.apply(k);
        // The callback gets the eased share, not the time share. The test for dead is needed
        // because apply may have cancelled this tween.
        if (t.onUpdate && !t.dead) t.onUpdate(k);
        if (share >= 1.0f && !t.dead) {
            // Marked before the callback, so inside onComplete the tween already counts as ended
            // for IsTweening, Count and Cancel.
            t.dead = true;
            if (t.onComplete) {
                const auto onComplete = t.onComplete;  // the callback may add tweens
                onComplete();
            }
        }
    }
    std::erase_if(_tweens, [](const auto& t) { return t->dead; });
}

}  // namespace bramblewick
