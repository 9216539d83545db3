#pragma once
// The one hand-over point between a worker thread and the frame loop. A worker publishes a complete
// result exactly once; the frame loop polls and takes it out exactly once. Both sides go through one
// lock, so the frame loop can never see "finished" without the result that goes with it.
#include <mutex>
#include <optional>
#include <utility>

namespace bramblewick {

template <class T>
class ResultSlot {
public:
    // Worker side. A second publication is ignored: the first result is the operation's answer.
    void Publish(T result) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_finished) return;
        _result.emplace(std::move(result));
        _finished = true;
    }

    // Frame-loop side.
    bool IsFinished() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _finished;
    }

    // The result once, on the first call after publication; nothing before it and nothing after.
    std::optional<T> TryTake() {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_finished || !_result) return std::nullopt;
        std::optional<T> taken = std::move(_result);
        _result.reset();
        return taken;
    }

private:
    mutable std::mutex _mutex;
    std::optional<T> _result;
    bool _finished = false;
};

}  // namespace bramblewick
