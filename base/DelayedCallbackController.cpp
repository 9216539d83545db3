/*
 * Keeps one-shot callbacks with a due time in milliseconds and fires the due ones when Update is
 * called, in list order and not by due time. An empty _delayedCallback marks a call as spent or
 * cancelled; such entries stay in the list until FinishPass erases them. Additions made during a
 * pass wait in a second list, so callbacks may add and cancel calls freely.
 */
#include "base/DelayedCallbackController.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/GameTime.h"
#include "base/Singleton.h"

namespace bramblewick {

// 1.5 seconds at clock time 10000 gives a due time of 11500. A negative delay rounds to 0 and is
// due at once.
DelayedCall::DelayedCall(uint64_t callbackId, DelayedCallback delayedCallback, double seconds, DelayedCallType type)
    : _callbackId(callbackId),
      _targetTimeStamp(GameTime::RoundToUInt64(seconds * 1000.0) + Now(type)),
      _delayedCallback(std::move(delayedCallback)),
      _type(type) {}

uint64_t DelayedCall::Now(DelayedCallType type) {
    switch (type) {
        case DelayedCallType::SystemTime:
            return GameTime::GetTimestampMiliseconds();
        case DelayedCallType::GameTime: {
            // Without a game clock, game time stands at zero.
            const GameTime* gameTime = Singleton<GameTime>::Get();
            return gameTime != nullptr ? gameTime->GetGameTimestampMiliseconds() : 0;
        }
    }
    return 0;
}

void DelayedCall::Update() {
    if (Now(_type) < _targetTimeStamp) return;
    if (!_delayedCallback) return;
    // The function is moved out before it runs, so a callback that cancels its own id does not
    // destroy itself while running. A moved-from std::function need not be empty, hence the
    // explicit SetExpired.
    DelayedCallback callback = std::move(_delayedCallback);
    SetExpired();
    callback();
}

uint64_t DelayedCallbackController::Add(DelayedCall::DelayedCallback delayedCallback, double seconds,
                                        DelayedCallType type) {
    // Incremented first, so ids start at 1 and 0 stays free as the invalid id.
    ++_nextCallbackId;
    // While a pass runs, the list it walks must not grow under it.
    std::vector<DelayedCall>& target = _updating ? _addedDuringPass : _delayedCalls;
    target.emplace_back(_nextCallbackId, std::move(delayedCallback), seconds, type);
    return _nextCallbackId;
}

void DelayedCallbackController::CancelCallback(uint64_t delayedCallbackId) {
    if (delayedCallbackId == INVALID_DELAYED_CALL_ID) return;
    for (std::vector<DelayedCall>* calls : {&_delayedCalls, &_addedDuringPass}) {
        const auto it = std::find_if(calls->begin(), calls->end(), [delayedCallbackId](const DelayedCall& call) {
            return call.GetCallbackId() == delayedCallbackId;
        });
        if (it != calls->end()) {
            // Marked, not erased, since a pass may be walking this list.
            it->SetExpired();
            return;
        }
    }
}

void DelayedCallbackController::Update() {
    // A callback that runs a pass of its own would visit calls twice; only the outer pass counts.
    if (_updating) return;
    _updating = true;
    try {
        for (DelayedCall& call : _delayedCalls) call.Update();
    } catch (...) {
        // Without this, _updating would stay true and every later Update would return at once.
        FinishPass();
        throw;
    }
    FinishPass();
}

void DelayedCallbackController::FinishPass() {
    _updating = false;
    const auto isExpired = [](const DelayedCall& call) { return call.IsExpired(); };
    std::erase_if(_delayedCalls, isExpired);
    // Calls added and cancelled within the same pass are dropped before they reach the main list.
    std::erase_if(_addedDuringPass, isExpired);
    std::vector<DelayedCall> added = std::move(_addedDuringPass);
    _addedDuringPass.clear();
    _delayedCalls.insert(_delayedCalls.end(), std::make_move_iterator(added.begin()),
                         std::make_move_iterator(added.end()));
}

}  // namespace bramblewick
