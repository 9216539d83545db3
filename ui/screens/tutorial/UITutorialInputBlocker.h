#pragma once
// A full-screen tap catcher of a tutorial step: a tap anywhere moves the tutorial on, once the
// step lets it.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace bramblewick {

class UITutorialInputBlocker : public Component {
public:
    // Bound to the catcher's button.
    void StartNextTutorialStep();
    void EnableInteraction() { _isInteractionEnabled = true; }
    bool IsInteractionEnabled() const { return _isInteractionEnabled; }

    Event<> _onClickSuccess;
    bool _isInteractionEnabled = true;
};

}  // namespace bramblewick
