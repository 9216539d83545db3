#pragma once
// The state machine an animator runs: states that each play a clip, boolean and trigger
// parameters, and transitions. Each frame the animator takes the first transition, in the order
// added, whose source is the current state or "any state" (empty `from`, never to the current
// state itself) and whose conditions all hold (and, with an exit time, once the state has played
// that share of its clip). A trigger is a flag that a transition using it clears. Switching is
// instant (no blending).
#include <map>
#include <string>
#include <vector>

#include "platform/engine/AnimationClip.h"

namespace bramblewick {

struct AnimatorCondition {
    enum class Mode { If, IfNot, Trigger };
    std::string parameter;
    Mode mode = Mode::If;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;
    float speed = 1.0f;
};

class AnimatorController {
public:
    AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
    AnimatorController& AddBool(std::string name, bool initial = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // The state entered first; by default the first state added.
    AnimatorController& SetDefaultState(std::string name);

    const std::vector<AnimatorState>& GetStates() const { return _states; }
    const std::vector<AnimatorTransition>& GetTransitions() const { return _transitions; }
    const std::map<std::string, bool>& GetBoolDefaults() const { return _bools; }
    bool IsTrigger(const std::string& name) const { return _triggers.contains(name); }
    int FindState(const std::string& name) const;
    int GetDefaultState() const;

private:
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::map<std::string, bool> _bools;
    std::map<std::string, bool> _triggers;
    std::string _defaultState;
};

}  // namespace bramblewick
