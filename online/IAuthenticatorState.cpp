/*
 * Ends an account step with a recorded failure: the result goes to the manager first, then the
 * step is marked as finished.
 */
#include "online/IAuthenticatorState.h"

#include <iostream>
#include <stdexcept>

#include "online/AuthenticatorManager.h"

namespace bramblewick {

AuthenticatorManager& IAuthenticatorState::GetAuthenticatorManager() const {
    if (_authenticatorManager == nullptr) throw std::logic_error("an authentication step runs outside a flow");
    return *_authenticatorManager;
}

void IAuthenticatorState::FailAndFinish(const DataConnectorError& error) {
    GetAuthenticatorManager().SetFinishResult(ResponseResult::Failure(error));
    Finish();
}

void IAuthenticatorState::FailAndFinish() {
    GetAuthenticatorManager().SetFinishResult(ResponseResult::Failure(DataConnectorError{}));
    Finish();
}

void IAuthenticatorState::OnStepError(const std::exception& error) {
    std::cerr << "An account step failed: " << error.what() << std::endl;
    // Tests the pointer itself, because GetAuthenticatorManager would throw again out of the catch
    // block that led here. A step without a manager still finishes.
    if (_authenticatorManager != nullptr) {
        _authenticatorManager->SetFinishResult(ResponseResult::Failure(DataConnectorError{}));
    }
    Finish();
}

}  // namespace bramblewick
