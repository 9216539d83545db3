#pragma once
// The list of named tween actions of an object ("Show", "Hide", ...), set up in its template.
#include <functional>
#include <string>
#include <vector>
#include "platform/engine/Component.h"
#include "ui/popups/Tweener.h"

namespace bramblewick {

class TweenComponent : public Component, public ITweenerListener {
public:
    using FinishedCallback = std::function<void(const std::string& action, GameObject& object)>;

    // Runs the first action of that name with this component as the listener.
    void ExecuteTween(const std::string& actionListener);
    void ExecuteTween(const std::string& actionListener, ITweenerListener* tweenerListener);
    void SetOnTweenFinishedCallback(FinishedCallback onTweenFinished) { _onTweenFinished = std::move(onTweenFinished); }
    void OnTweenFinished(const std::string& action) override;

    // Template set-up: appends an action and returns it for filling in.
    Tweener& AddTweener(std::string actionListener);
    Tweener* FindTweener(const std::string& actionListener);

    // Stable addresses: running tweens call back into their entry.
    std::vector<std::unique_ptr<Tweener>> _tweenerList;
    FinishedCallback _onTweenFinished;
};

}  // namespace bramblewick
