/*
 * Fills the tables an animator runs from; each adder returns the controller itself, so calls can
 * be chained. Names are not checked on the way in, so a transition or default may name a state
 * that is added later.
 */
#include "platform/engine/AnimatorController.h"

namespace bramblewick {

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    _states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
    _bools[std::move(name)] = initial;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    _triggers[std::move(name)] = true;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    _transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    _defaultState = std::move(name);
    return *this;
}

// With duplicate names the state added first wins; -1 means no match.
int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::GetDefaultState() const {
    if (_states.empty()) return -1;
    // An unset or unknown default name falls back to state 0, so -1 comes back only without
    // states.
    const int found = _defaultState.empty() ? 0 : FindState(_defaultState);
    return found < 0 ? 0 : found;
}

}  // namespace bramblewick
