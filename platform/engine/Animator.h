#pragma once
// Plays the clips of an animator controller on its object, every frame, with the game's scaled
// time (or unscaled on request). Parameters keep their values while the object is inactive; the
// state machine starts again from its default state each time the animator is enabled.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Component.h"

namespace bramblewick {

class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers[name] = false; }

    // Jumps to a state (by name) at a share of its clip.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& stateName) const { return GetCurrentStateName() == stateName; }
    // Seconds and share of the clip played in the current state (past 1 once a loop came round).
    float GetStateTime() const { return _time; }
    float GetNormalizedTime() const;

    void SetSpeed(float speed) { _speed = speed; }
    void SetUseUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    // Advances by `seconds` now (what Update does with the frame time).
    void Advance(float seconds);

protected:
    void OnEnable() override { _current = -1; }
    void Update() override;

private:
    bool Holds(const AnimatorCondition& condition) const;
    bool TakeTransition();
    void Enter(int state, float time);

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, bool> _bools;
    std::map<std::string, bool> _triggers;
    int _current = -1;
    float _time = 0.0f;
    float _speed = 1.0f;
    bool _unscaledTime = false;
};

}  // namespace bramblewick
