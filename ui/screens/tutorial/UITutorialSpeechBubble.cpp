/*
 * Brings a speech bubble from zero scale to fully shown and then announces it through
 * _onSpeechShown. Set-up runs once, from OnEnable or DisplaySpeech, whichever comes first. Showing
 * ends in OnAnimationFinished, reached by the clip's event or, with no clip to play, by a direct
 * call.
 */
#include "ui/screens/tutorial/UITutorialSpeechBubble.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "ui/popups/TweenComponent.h"

namespace bramblewick {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UITutorialSpeechBubble::OnEnable() {
    if (!_initialised) FirstActivation();
}

void UITutorialSpeechBubble::FirstActivation() {
    _initialised = true;
    SetShown(_nextButton, false);
    SetShown(_tovra, false);
    GetGameObject().SetLocalScale({0.0f, 0.0f, 1.0f});
    if (_startOnStart && GetGameObject().ActiveInHierarchy()) DisplaySpeech();
}

void UITutorialSpeechBubble::DisplaySpeech() {
    if (!_initialised) {
        // Shown by its step before it was ever active: set up without showing itself twice.
        _startOnStart = false;
        // Sets _initialised, so the OnEnable that SetActive(true) may trigger below does nothing
        // more.
        FirstActivation();
    }
    _displayed = true;
    if (_hasTovra) {
        SetShown(_tovra, true);
        if (GameObject* tovra = _tovra.Get()) {
            if (auto* tweens = tovra->GetComponent<TweenComponent>()) tweens->ExecuteTween("Show");
        }
    }
    GetGameObject().SetActive(true);
    Animator* animator = GetGameObject().GetComponent<Animator>();
    // An object under an inactive parent stays inactive even after SetActive(true), so it takes
    // the fallback instead of waiting for a clip event.
    if (animator != nullptr && animator->GetController() != nullptr &&
        animator->GetController()->FindState(SHOW_STATE) >= 0 && GetGameObject().ActiveInHierarchy()) {
        animator->Play(SHOW_STATE);
    } else {
        // No animation to wait for.
        GetGameObject().SetLocalScale({1.0f, 1.0f, 1.0f});
        OnAnimationFinished();
    }
}

void UITutorialSpeechBubble::OnAnimationFinished() {
    if (_hasNextButton) SetShown(_nextButton, true);
    _onSpeechShown.Invoke();
}

void UITutorialSpeechBubble::OnAnimationEvent(const std::string& functionName) {
    if (functionName == ANIMATION_FINISHED_EVENT) OnAnimationFinished();
}

}  // namespace bramblewick
