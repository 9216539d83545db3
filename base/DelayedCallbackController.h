#pragma once
// Runs a callback once after n seconds on the wall or the game clock; cancellable by id.
#include <cstdint>
#include <functional>
#include <vector>

namespace bramblewick {

enum class DelayedCallType : int32_t { SystemTime = 0, GameTime = 1 };

class DelayedCall {
public:
    using DelayedCallback = std::function<void()>;

    DelayedCall(uint64_t callbackId, DelayedCallback delayedCallback, double seconds, DelayedCallType type);

    uint64_t GetCallbackId() const { return _callbackId; }
    // Fires the call once when its time has come. The call is expired before the callback runs,
    // so a callback that throws can never run again.
    void Update();
    bool IsExpired() const { return !_delayedCallback; }
    void SetExpired() { _delayedCallback = nullptr; }

    uint64_t _callbackId;
    uint64_t _targetTimeStamp;
    DelayedCallback _delayedCallback;
    DelayedCallType _type;

private:
    static uint64_t Now(DelayedCallType type);
};

class DelayedCallbackController {
public:
    static constexpr uint64_t INVALID_DELAYED_CALL_ID = 0;

    // A call added while a pass runs joins the list when the pass ends and is looked at from the
    // next pass on.
    uint64_t Add(DelayedCall::DelayedCallback delayedCallback, double seconds, DelayedCallType type);
    void CancelCallback(uint64_t delayedCallbackId);
    // Visits every call present when the pass began. An exception from a callback ends the pass
    // and reaches the caller; the list is tidied first, the later calls wait for the next pass.
    void Update();
    // Calls in the list, including expired ones not yet removed and ones added during a pass.
    std::size_t GetPendingCount() const { return _delayedCalls.size() + _addedDuringPass.size(); }

    std::vector<DelayedCall> _delayedCalls;
    uint64_t _nextCallbackId = 0;

private:
    void FinishPass();

    bool _updating = false;
    std::vector<DelayedCall> _addedDuringPass;
};

}  // namespace bramblewick
