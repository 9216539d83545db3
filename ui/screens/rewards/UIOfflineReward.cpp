/*
 * Keeps one reward hidden until a delayed callback or a direct call reveals it.
 * PlayDelayedAnimation books the callback and keeps its id; PlayAnimation shows the reward and its
 * lit star, then clears the id, and destruction cancels whatever is still booked. An _animationId
 * of 0 means that nothing is pending.
 */
#include "ui/screens/rewards/UIOfflineReward.h"
#include "base/MessageNames.h"

#include "platform/engine/Animator.h"
#include "base/DelayedCallbackController.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "ui/screens/rewards/UIReward.h"

namespace bramblewick {

void UIOfflineReward::Start() {
    // A reward revealed before its first frame keeps its look.
    if (_revealed) return;
    if (UIReward* view = _UiReward.Get()) view->GetGameObject().SetActive(false);
    if (GameObject* star = _starDisabled.Get()) star->SetActive(true);
    if (GameObject* star = _starEnabled.Get()) star->SetActive(false);
}

void UIOfflineReward::SetReward(const Reward& reward) {
    _reward = reward;
    if (UIReward* view = _UiReward.Get()) view->SetReward(reward);
}

void UIOfflineReward::PlayDelayedAnimation(float time) {
    CancelPending();
    DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get();
    if (delayed == nullptr) return;
    // The callback holds a Ref and looks the object up when it fires, so a call that comes too
    // late does nothing.
    const Ref<UIOfflineReward> self(this);
    _animationId = delayed->Add(
        [self] {
            if (UIOfflineReward* reward = self.Get()) reward->PlayAnimation();
        },
        static_cast<double>(time), DelayedCallType::SystemTime);
}

void UIOfflineReward::PlayAnimation() {
    _revealed = true;
    if (UIReward* view = _UiReward.Get()) {
        // Refreshed while still hidden, so the first visible frame already has the right picture
        // and amount.
        view->RefreshVisuals();
        view->GetGameObject().SetActive(true);
    }
    if (GameObject* star = _starEnabled.Get()) star->SetActive(true);
    if (Animator* animator = GetGameObject().GetComponent<Animator>()) animator->Play(REVEAL_STATE);
    // After a direct call this drops the reveal still booked, which would otherwise play a second
    // time; after the callback it resets the id, so HasPendingAnimation turns false.
    CancelPending();
    Messenger::Broadcast(Messages::ON_START_REWARD_ANIMATION);
}

void UIOfflineReward::CancelPending() {
    if (_animationId == 0) return;
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) {
        delayed->CancelCallback(_animationId);
    }
    _animationId = 0;
}

void UIOfflineReward::OnDestroy() { CancelPending(); }

}  // namespace bramblewick
