/*
 * Advances both clocks by one clamped step: at scale 0.5, 0.1 real seconds add 0.1 unscaled and
 * 0.05 scaled.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace bramblewick {

void Time::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, _maximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
}

}  // namespace bramblewick
