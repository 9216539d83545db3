/*
 * Looks up an object's tween actions by name and runs them on that object, passing the end of an
 * action to the given listener or, by default, to the callback stored here.
 */
#include "ui/popups/TweenComponent.h"

#include "platform/engine/GameObject.h"

namespace bramblewick {

void TweenComponent::ExecuteTween(const std::string& actionListener) { ExecuteTween(actionListener, this); }

void TweenComponent::ExecuteTween(const std::string& actionListener, ITweenerListener* tweenerListener) {
    if (Tweener* tweener = FindTweener(actionListener)) tweener->ExecuteTweener(GetGameObject(), tweenerListener);
}

void TweenComponent::OnTweenFinished(const std::string& action) {
    if (_onTweenFinished) _onTweenFinished(action, GetGameObject());
}

Tweener& TweenComponent::AddTweener(std::string actionListener) {
    _tweenerList.push_back(std::make_unique<Tweener>(std::move(actionListener)));
    return *_tweenerList.back();
}

// The first match wins, so a later entry with a duplicate name is never run. An unknown name gives
// nullptr, which ExecuteTween ignores.
Tweener* TweenComponent::FindTweener(const std::string& actionListener) {
    for (auto& tweener : _tweenerList) {
        if (tweener->_actionListener == actionListener) return tweener.get();
    }
    return nullptr;
}

}  // namespace bramblewick
