#pragma once
// A list of listeners called in the order they were added; listeners may add or remove
// listeners while it is invoked (the call works on a copy).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bramblewick {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    std::uint64_t AddListener(Listener listener) {
        _listeners.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto listeners = _listeners;
        for (const auto& [id, listener] : listeners) {
            if (listener) listener(args...);
        }
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> _listeners;
    std::uint64_t _nextId = 0;
};

}  // namespace bramblewick
