#pragma once
// A speech bubble of the guide, Tovra: pops up with its animation, shows the guide beside it and,
// once the animation has ended, its next button.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class GameObject;

class UITutorialSpeechBubble : public Component {
public:
    // The animation state that pops the bubble up; its clip ends with ANIMATION_FINISHED_EVENT.
    static constexpr const char* SHOW_STATE = "Show";
    static constexpr const char* ANIMATION_FINISHED_EVENT = "OnAnimationFinished";

    void StartSpeechBubble() { DisplaySpeech(); }
    void DisplaySpeech();
    void OnAnimationFinished();
    bool IsDisplayed() const { return _displayed; }

    bool _hasTovra = true;
    bool _hasNextButton = true;
    Ref<GameObject> _nextButton;
    Ref<GameObject> _tovra;
    bool _startOnStart = true;
    // Heard once the bubble has fully appeared (the template lets a tap catcher listen).
    Event<> _onSpeechShown;

protected:
    void OnEnable() override;
    void OnAnimationEvent(const std::string& functionName) override;

private:
    void FirstActivation();

    bool _initialised = false;
    bool _displayed = false;
};

}  // namespace bramblewick
