/*
 * Passes a tap on through _onClickSuccess, or drops it while interaction is disabled.
 */
#include "ui/screens/tutorial/UITutorialInputBlocker.h"

namespace bramblewick {

void UITutorialInputBlocker::StartNextTutorialStep() {
    if (_isInteractionEnabled) _onClickSuccess.Invoke();
}

}  // namespace bramblewick
