/*
 * Counts completed loading steps against the announced ones and broadcasts when they match.
 */
#include "services/LoadingController.h"
#include "base/MessageNames.h"

#include "base/Messenger.h"

namespace bramblewick {

void LoadingController::NotifyLoadingStepCompleted() {
    if (_loadingSteps < 0) _loadingSteps = 0;
    ++_loadingSteps;
    // IsLoadingActive still reads the old _isLoaded: with two steps announced, completions 1, 2
    // and 3 give false, true, false.
    _isLoaded = IsLoadingActive() && _loadingSteps == _maxLoadingSteps;
    if (_isLoaded) Messenger::Broadcast(Messages::ON_LOAD_COMPLETE);
}

void LoadingController::Reset() {
    _loadingSteps = -1;
    _maxLoadingSteps = 0;
    _isLoaded = false;
}

}  // namespace bramblewick
