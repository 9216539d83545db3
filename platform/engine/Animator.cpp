/*
 * Plays clips through a state machine. Each Update passes a time step to Advance, which enters the
 * default state if none is current, takes at most one transition, moves the playhead, samples the
 * clip and finally sends the events passed. The current state index and the seconds spent in it
 * are the shared state, and an index of -1 means no state has been entered yet.
 */
#include "platform/engine/Animator.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bramblewick {
namespace {

const std::string NO_STATE;
// A huge frame step on a short loop must not spin; events of skipped loops are dropped.
constexpr int MAX_LOOPS_PER_STEP = 4;

}  // namespace

// Clearing the current state makes the next Advance enter the new controller's default state at
// time 0. Parameters set earlier are lost: bools return to the controller's defaults and raised
// triggers are dropped.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _bools.clear();
    _triggers.clear();
    if (_controller) _bools = _controller->GetBoolDefaults();
    _current = -1;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

// Jumps without checking transitions, and ignores an unknown state. The time is a fraction of the
// clip, so 0.25 of a 2 second clip starts at 0.5 seconds. The pose changes only at the next
// Advance.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!_controller) return;
    const int state = _controller->FindState(stateName);
    if (state < 0) return;
    const auto& clip = _controller->GetStates()[static_cast<std::size_t>(state)].clip;
    Enter(state, clip ? normalizedTime * clip->GetLength() : 0.0f);
}

const std::string& Animator::GetCurrentStateName() const {
    if (!_controller || _current < 0) return NO_STATE;
    return _controller->GetStates()[static_cast<std::size_t>(_current)].name;
}

// Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5. A state with no clip or a zero
// length counts as finished, at 1.
float Animator::GetNormalizedTime() const {
    if (!_controller || _current < 0) return 0.0f;
    const auto& clip = _controller->GetStates()[static_cast<std::size_t>(_current)].clip;
    return clip && clip->GetLength() > 0.0f ? _time / clip->GetLength() : 1.0f;
}

void Animator::Enter(int state, float time) {
    _current = state;
    _time = time;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    switch (condition.mode) {
        case AnimatorCondition::Mode::If: return GetBool(condition.parameter);
        case AnimatorCondition::Mode::IfNot: return !GetBool(condition.parameter);
        case AnimatorCondition::Mode::Trigger: {
            auto it = _triggers.find(condition.parameter);
            return it != _triggers.end() && it->second;
        }
    }
    return false;
}

// Needs a controller. The first transition in list order that passes every test wins.
bool Animator::TakeTransition() {
    const std::string& current = GetCurrentStateName();
    for (const AnimatorTransition& t : _controller->GetTransitions()) {
        // An empty source matches from any state except the target itself, otherwise the
        // transition could restart its own state on every step while its conditions hold.
        const bool fromHere = t.from.empty() ? t.to != current : t.from == current;
        if (!fromHere) continue;
        if (t.hasExitTime && GetNormalizedTime() < t.exitTime) continue;
        bool all = true;
        for (const auto& c : t.conditions) all = all && Holds(c);
        if (!all) continue;
        const int target = _controller->FindState(t.to);
        if (target < 0) continue;
        // Triggers are used up only by the transition that is taken, so one that fails a test
        // above leaves them raised for others.
        for (const auto& c : t.conditions) {
            if (c.mode == AnimatorCondition::Mode::Trigger) _triggers[c.parameter] = false;
        }
        Enter(target, 0.0f);
        return true;
    }
    return false;
}

void Animator::Update() {
    const Time& time = GetEngine().GetTime();
    Advance(_unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Advance(float seconds) {
    if (!_controller || _controller->GetStates().empty()) return;
    if (_current < 0) Enter(_controller->GetDefaultState(), 0.0f);
    // Runs before time moves, so exit times are tested against the previous step's playhead and a
    // newly entered state receives this whole step. The state must be looked up afterwards because
    // the index may have changed.
    TakeTransition();
    const AnimatorState& state = _controller->GetStates()[static_cast<std::size_t>(_current)];
    const float from = _time;
    _time += seconds * _speed * state.speed;
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const float length = clip.GetLength();
    GameObject& object = GetGameObject();
    std::vector<const AnimationEvent*> events;
    if (clip.IsLooping() && length > 0.0f) {
        float p = from;
        // Splits the step at loop boundaries, since EventsBetween works within one pass. With
        // length 1, going from 0.8 to 2.3 queries 0.8 to 1, 0 to 1 and 0 to 0.3.
        for (int loops = 0; p < _time && loops < MAX_LOOPS_PER_STEP; ++loops) {
            const float base = std::floor(p / length) * length;
            clip.EventsBetween(p - base, std::min(_time - base, length), events);
            p = base + length;
        }
        clip.Sample(object, std::fmod(_time, length));
    } else {
        clip.EventsBetween(from, _time, events);
        // Holds the last pose while the playhead runs on past the end, which lets exit times above
        // 1 be reached.
        clip.Sample(object, std::min(_time, length));
    }
    // Names are copied: a handler may change or destroy the animator.
    std::vector<std::string> names;
    for (const AnimationEvent* e : events) names.push_back(e->functionName);
    // Checked before each send, so the remaining events are dropped once a handler has destroyed
    // this animator.
    const Ref<Animator> self(this);
    for (const std::string& name : names) {
        if (!self) return;
        if (World* world = object.GetWorld()) world->SendAnimationEvent(object, name);
    }
}

}  // namespace bramblewick
