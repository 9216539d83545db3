/*
 * Turns the loading spinner, listens for LOADING_HIDE from Awake to OnDestroy, and closes its
 * popup once a hide is pending.
 */
#include "ui/screens/menus/UILoading.h"
#include "base/MessageNames.h"

#include "platform/engine/Engine.h"
#include "base/Messenger.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiUtils.h"

namespace bramblewick {

void UILoading::Awake() {
    Messenger::AddListener(Messages::LOADING_HIDE, Callback<>::Make<&UILoading::OnLoadingHide>(this));
}

void UILoading::OnDestroy() {
    // The bus may have been emptied already (scene change, shutdown); there is nothing to remove then.
    if (!Messenger::HasEntry(Messages::LOADING_HIDE)) return;
    Messenger::RemoveListener(Messages::LOADING_HIDE, Callback<>::Make<&UILoading::OnLoadingHide>(this));
}

void UILoading::Start() {
    // This stops the back key as well, since it acts as a background tap.
    if (UIPopup* popup = GetParent()) popup->SetBackgroundClickEnabled(false);
}

void UILoading::Update() {
    if (_spinner) {
        // Unscaled time keeps the spinner turning while game time is slowed or stopped.
        const float step = SPINNER_DEGREES_PER_SECOND * GetEngine().GetTime().UnscaledDeltaTime();
        _spinner->SetLocalRotation(_spinner->GetLocalRotation() + step);
    }
    UIPopup* popup = GetParent();
    // HideWithAnimation drops a call made during the show transition, so the pending hide is kept
    // until the popup is enabled.
    if (_isPendingHide && popup != nullptr && popup->IsEnabled()) {
        _isPendingHide = false;
        popup->HideWithAnimation();
    }
}

}  // namespace bramblewick
