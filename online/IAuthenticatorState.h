#pragma once
// One step of an account flow. The state machine starts it, updates it every frame while it runs,
// and leaves it (OnExit) in the frame after it has finished.
//
// Completions of the calls a step starts are wrapped with Completion(): they do nothing once the
// step has been dropped, and an error thrown inside them ends the step with a failure instead of
// escaping into the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace bramblewick {

class AuthenticatorManager;
struct DataConnectorError;

class IAuthenticatorState : public std::enable_shared_from_this<IAuthenticatorState> {
public:
    virtual ~IAuthenticatorState() = default;

    virtual void Start() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    // The manager running this step's flow.
    AuthenticatorManager& GetAuthenticatorManager() const;
    void Update() { OnUpdate(); }
    void Finish() { _isFinished = true; }
    bool IsRunning() const { return !_isFinished; }

    // Records a failure with what is known and finishes: for calls that could not even start, and
    // for errors thrown by a step.
    void FailAndFinish(const DataConnectorError& error);
    void FailAndFinish();

    bool _isFinished = false;

protected:
    template <class... Args, class F>
    std::function<void(Args...)> Completion(F handler) {
        std::weak_ptr<IAuthenticatorState> weak = weak_from_this();
        return [weak, handler = std::move(handler)](Args... args) {
            const std::shared_ptr<IAuthenticatorState> self = weak.lock();
            if (!self || !self->IsRunning()) return;
            try {
                handler(args...);
            } catch (const std::exception& e) {
                self->OnStepError(e);
            }
        };
    }
    void OnStepError(const std::exception& error);

private:
    friend class AuthenticatorStateMachine;
    AuthenticatorManager* _authenticatorManager = nullptr;
};

}  // namespace bramblewick
