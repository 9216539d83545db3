#pragma once
// The steps of the running flow, run one after another: each lasts at least until the next frame,
// and at most one ends per frame. Steps may append steps at any time, also from OnExit.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "online/IAuthenticatorState.h"

namespace bramblewick {

class AuthenticatorStateMachine {
public:
    // The manager given to every step added; none for a machine used on its own.
    explicit AuthenticatorStateMachine(AuthenticatorManager* authenticatorManager = nullptr);

    void AddState(std::shared_ptr<IAuthenticatorState> state);
    template <class T, class... A>
    void AddState(A&&... args) {
        AddState(std::make_shared<T>(std::forward<A>(args)...));
    }
    void Start() { GoToNextStep(); }
    void GoToNextStep();
    bool IsFinished() const;
    bool IsActive() const;
    void Reset();
    void Update();

    const std::vector<std::shared_ptr<IAuthenticatorState>>& GetStates() const { return _states; }
    int32_t GetCurrentState() const { return _currentState; }

private:
    // A step that throws fails its flow; the flow still ends with one report.
    template <class F>
    void Guarded(IAuthenticatorState& state, F&& call);

    AuthenticatorManager* _authenticatorManager;
    std::vector<std::shared_ptr<IAuthenticatorState>> _states;
    int32_t _currentState = -1;
};

}  // namespace bramblewick
