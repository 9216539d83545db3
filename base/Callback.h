#pragma once
// Delegates of the message bus and of every "callback without arguments" in the game.
// Two callbacks are equal when they call the same member function on the same receiver, so a
// listener rebuilt from (receiver, operation) removes the one added earlier. A callback made from
// a plain function object is equal only to its own copies.
#include <atomic>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace bramblewick {

template <class... Args>
class Callback {
public:
    Callback() = default;

    // Wraps any function object; its identity is fresh.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                       std::is_invocable_v<F&, Args...>>>
    Callback(F&& fn)  // NOLINT: implicit, so lambdas can be passed directly
        : _fn(std::forward<F>(fn)), _receiver(nullptr), _operation(NextAnonymousId()) {}

    // Callback<>::Make<&Foo::Bar>(this): comparable by receiver and operation.
    template <auto Method, class C>
    static Callback Make(C* receiver) {
        Callback c;
        c._fn = [receiver](Args... args) { (receiver->*Method)(std::forward<Args>(args)...); };
        c._receiver = receiver;
        c._operation = reinterpret_cast<std::uintptr_t>(&OperationTag<Method>::tag);
        return c;
    }

    void operator()(Args... args) const {
        if (_fn) _fn(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool operator==(const Callback& other) const {
        return _receiver == other._receiver && _operation == other._operation;
    }
    const void* Receiver() const { return _receiver; }

private:
    // One object per member function: its address names the operation. Keyed on the member
    // pointer alone, so a callback made through a const receiver equals one made through a
    // mutable one. Not const, so the toolchain never folds two tags into one address.
    template <auto Method>
    struct OperationTag {
        static inline char tag = 0;
    };
    // Anonymous callbacks have a null receiver, so their ids never meet a tag address of a
    // member callback, which always has a receiver.
    static std::uintptr_t NextAnonymousId() {
        static std::atomic<std::uintptr_t> next{1};
        return next.fetch_add(1);
    }

    std::function<void(Args...)> _fn;
    const void* _receiver = nullptr;
    std::uintptr_t _operation = 0;
};

}  // namespace bramblewick
