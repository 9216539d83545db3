/*
 * Forwards a button press to the stored callback; without one, nothing happens.
 */
#include "ui/screens/tutorial/UITutorialSkipTutorial.h"

namespace bramblewick {

void UITutorialSkipTutorial::OnSkipTutorialButton() {
    if (_onSkipTutorialButtonPressed) _onSkipTutorialButtonPressed();
}

}  // namespace bramblewick
