#pragma once
// The frame-loop end of asynchronous calls: each call's result slot with what to do once it is
// filled. Update takes every finished result first and only then runs the handlers, so a handler
// may start new calls (they are answered in a later Update) and no handler ever runs on a worker.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/net/ResultSlot.h"

namespace bramblewick {

template <class R>
class PendingCalls {
public:
    using Handler = std::function<void(R&&)>;

    void Add(std::shared_ptr<ResultSlot<R>> slot, Handler handler) {
        _calls.push_back(Call{std::move(slot), std::move(handler)});
    }

    // A call answered already, without a worker: it is still handed over in the next Update, never
    // during the call that started it.
    void AddAnswered(R result, Handler handler) {
        auto slot = std::make_shared<ResultSlot<R>>();
        slot->Publish(std::move(result));
        Add(std::move(slot), std::move(handler));
    }

    void Update() {
        std::vector<std::pair<R, Handler>> ready;
        for (auto it = _calls.begin(); it != _calls.end();) {
            if (auto result = it->_slot->TryTake()) {
                ready.emplace_back(std::move(*result), std::move(it->_handler));
                it = _calls.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [result, handler] : ready) {
            if (handler) handler(std::move(result));
        }
    }

    std::size_t Count() const { return _calls.size(); }

private:
    struct Call {
        std::shared_ptr<ResultSlot<R>> _slot;
        Handler _handler;
    };
    std::vector<Call> _calls;
};

}  // namespace bramblewick
