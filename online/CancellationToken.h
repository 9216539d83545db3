#pragma once
// Lets an owner disown the completions of calls it started: once cancelled, a handler that checks
// its token does nothing, whether the owner still exists or not.
#include <memory>
#include <utility>

namespace bramblewick {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return !_cancelled || *_cancelled; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const bool> cancelled) : _cancelled(std::move(cancelled)) {}
    std::shared_ptr<const bool> _cancelled;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _cancelled(std::make_shared<bool>(false)) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    // Taking over a new source cancels the tokens of the old one.
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept {
        Cancel();
        _cancelled = std::move(other._cancelled);
        other._cancelled = std::make_shared<bool>(true);
        return *this;
    }
    // Completions still in flight must not reach an owner that is gone.
    ~CancellationTokenSource() { Cancel(); }

    CancellationToken Token() const { return CancellationToken(_cancelled); }
    void Cancel() { *_cancelled = true; }
    bool IsCancellationRequested() const { return *_cancelled; }

private:
    std::shared_ptr<bool> _cancelled;
};

}  // namespace bramblewick
