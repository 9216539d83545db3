/*
 * Turns a value pulled from a provider into the fill of a ring, as a share of the length fixed in
 * Init. Both fill images receive the same amount and the booster setters only choose which one is
 * active, so a change of look in mid-run doesn't make the ring jump.
 */
#include "board/UIProgressBar.h"

#include <algorithm>

#include "platform/engine/Image.h"

namespace bramblewick {

void UIProgressBar::Init(std::function<float()> provider, float maxValue) {
    _progressValueProvider = std::move(provider);
    _maxValue = maxValue;
    UpdateProgress(0.0f);
}

void UIProgressBar::SetHasSpeedBooster(bool hasSpeedBooster) {
    if (Image* normal = _roundProgressBar.Get()) normal->GetGameObject().SetActive(!hasSpeedBooster);
    if (Image* red = _roundProgressBarRed.Get()) red->GetGameObject().SetActive(hasSpeedBooster);
}

void UIProgressBar::SetHasPointsBooster(bool hasPointsBooster) {
    if (GameObject* normal = _edge.Get()) normal->SetActive(!hasPointsBooster);
    if (GameObject* red = _edgeRed.Get()) red->SetActive(hasPointsBooster);
}

void UIProgressBar::UpdateProgress(float normalizedValue) {
    const float fill = std::clamp(normalizedValue, 0.0f, 1.0f);
    if (Image* normal = _roundProgressBar.Get()) normal->SetFillAmount(fill);
    if (Image* red = _roundProgressBarRed.Get()) red->SetFillAmount(fill);
}

void UIProgressBar::RefreshVisuals() {
    if (!_progressValueProvider) return;
    // A zero length (a broken descriptor) shows an empty ring rather than dividing by zero.
    const float value = _progressValueProvider();
    // With a length of 4, a value of 3 fills 0.75 of the ring; a value of 5 gives 1.25, which
    // UpdateProgress cuts to 1.
    UpdateProgress(_maxValue > 0.0f ? value / _maxValue : 0.0f);
}

float UIProgressBar::GetFill() const {
    // Both fills are kept equal, so the red one can answer when there is no normal one.
    if (const Image* normal = _roundProgressBar.Get()) return normal->GetFillAmount();
    if (const Image* red = _roundProgressBarRed.Get()) return red->GetFillAmount();
    return 0.0f;
}

void UIProgressBar::Update() { RefreshVisuals(); }

}  // namespace bramblewick
