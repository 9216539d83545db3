#pragma once
// Counts the loading steps of the start-up and announces the end of loading with "OnLoadComplete".
// The game announces two: the application's own creation, and the start-up account flow.
#include <cstdint>

#include "base/Singleton.h"

namespace bramblewick {

class LoadingController : public Singleton<LoadingController> {
public:

    void AddLoadingStep() { ++_maxLoadingSteps; }
    // Sends "OnLoadComplete" in the call that completes the last announced step; a completion after
    // that turns loading back to not finished, without a message.
    void NotifyLoadingStepCompleted();
    bool IsLoadingActive() const { return !_isLoaded && _loadingSteps >= 0; }
    bool IsLoaded() const { return _isLoaded; }
    // -1 / steps before the first completion.
    float GetLoadingProgressNormalized() const {
        return static_cast<float>(_loadingSteps) / static_cast<float>(_maxLoadingSteps);
    }
    void Reset();

    int32_t GetLoadingSteps() const { return _loadingSteps; }
    int32_t GetMaxLoadingSteps() const { return _maxLoadingSteps; }

private:
    int32_t _loadingSteps = -1;
    int32_t _maxLoadingSteps = 0;
    bool _isLoaded = false;
};

}  // namespace bramblewick
