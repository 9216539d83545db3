/*
 * Switches three pairs of eye objects so that one look shows at a time, and ends the happy look
 * with a delayed call. SetJumpPoints starts that call, which goes back to open eyes through
 * SetProducingInternal; its id is kept so that a later change can cancel it.
 */
#include "board/MonsterEyesController.h"

#include "platform/engine/GameObject.h"
#include "base/DelayedCallbackController.h"
#include "base/Singleton.h"

namespace bramblewick {

MonsterEyesController::~MonsterEyesController() = default;

void MonsterEyesController::TrySetActive(GameObject* go, bool active) {
    if (go != nullptr) go->SetActive(active);
}

void MonsterEyesController::SetProducingInternal(bool isProducing) {
    for (int side : {LEFT, RIGHT}) {
        TrySetActive(_openEyes[side], isProducing);
        TrySetActive(_closedEyes[side], !isProducing);
        TrySetActive(_happyEyes[side], false);
    }
}

// Cancels the pending happy end, which would otherwise open the eyes of a creature that has gone
// idle meanwhile.
void MonsterEyesController::SetProducing(bool isProducing) {
    SetProducingInternal(isProducing);
    CancelHappyEnd();
}

void MonsterEyesController::SetJumpPoints(bool isJumping) {
    for (int side : {LEFT, RIGHT}) {
        TrySetActive(_openEyes[side], false);
        TrySetActive(_closedEyes[side], false);
        TrySetActive(_happyEyes[side], isJumping);
    }
    if (!isJumping) return;
    // A second jump restarts the wait. With jumps at 0 and 0.3, the first call would end the
    // second look at 0.5; cancelled, the look lasts until 0.8.
    CancelHappyEnd();
    if (DelayedCallbackController* calls = Singleton<DelayedCallbackController>::Get()) {
        _happyAnimationStopId = calls->Add([this] { DelayedCallHappyAnimation(); }, HAPPY_ANIMATION_DURATION,
                                           DelayedCallType::SystemTime);
    }
}

void MonsterEyesController::DelayedCallHappyAnimation() { SetProducingInternal(true); }

void MonsterEyesController::CancelHappyEnd() {
    // The id is kept: cancelling an id that already ran or was cancelled does nothing.
    if (DelayedCallbackController* calls = Singleton<DelayedCallbackController>::Get()) {
        calls->CancelCallback(_happyAnimationStopId);
    }
}

void MonsterEyesController::OnDestroy() {
    // A pending happy-end call must never reach eyes that are gone.
    CancelHappyEnd();
}

}  // namespace bramblewick
