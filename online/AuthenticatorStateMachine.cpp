/*
 * Runs the queued steps in order by one index, which is -1 before the start and equals the number
 * of steps once all have ended. Start enters the first step. Each Update then either updates the
 * running step or exits it and enters the next.
 */
#include "online/AuthenticatorStateMachine.h"

#include <exception>

namespace bramblewick {

AuthenticatorStateMachine::AuthenticatorStateMachine(AuthenticatorManager* authenticatorManager)
    : _authenticatorManager(authenticatorManager) {}

void AuthenticatorStateMachine::AddState(std::shared_ptr<IAuthenticatorState> state) {
    if (!state) return;
    state->_authenticatorManager = _authenticatorManager;
    _states.push_back(std::move(state));
}

template <class F>
void AuthenticatorStateMachine::Guarded(IAuthenticatorState& state, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        state.OnStepError(e);
    }
}

void AuthenticatorStateMachine::GoToNextStep() {
    ++_currentState;
    if (!IsActive()) return;
    // Held here: the step may append steps, which moves the list.
    const std::shared_ptr<IAuthenticatorState> state = _states[static_cast<std::size_t>(_currentState)];
    Guarded(*state, [&] { state->Start(); });
}

bool AuthenticatorStateMachine::IsFinished() const {
    // With two steps, index 2 means finished; an empty list does not count as finished.
    return !_states.empty() && _currentState == static_cast<int32_t>(_states.size());
}

bool AuthenticatorStateMachine::IsActive() const {
    return _currentState >= 0 && _currentState < static_cast<int32_t>(_states.size());
}

void AuthenticatorStateMachine::Reset() {
    _currentState = -1;
    _states.clear();
}

void AuthenticatorStateMachine::Update() {
    if (!IsActive()) return;
    const std::shared_ptr<IAuthenticatorState> state = _states[static_cast<std::size_t>(_currentState)];
    if (state->IsRunning()) {
        Guarded(*state, [&] { state->Update(); });
        return;
    }
    // OnExit runs before the index moves, so a lone step at index 0 that appends another here
    // leads to index 1 of 2, not to the end.
    Guarded(*state, [&] { state->OnExit(); });
    GoToNextStep();
}

}  // namespace bramblewick
