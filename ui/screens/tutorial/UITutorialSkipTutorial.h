#pragma once
// The developer's skip button of the tutorial (made in debug builds only).
#include <functional>

#include "platform/engine/Component.h"

namespace bramblewick {

class UITutorialSkipTutorial : public Component {
public:
    void SetOnSkipTutorialButtonPressed(std::function<void()> action) { _onSkipTutorialButtonPressed = std::move(action); }
    void OnSkipTutorialButton();

    std::function<void()> _onSkipTutorialButtonPressed;
};

}  // namespace bramblewick
