#pragma once
// The round production bar around a producing creature: two radial fills (the normal one and the
// red one of a speed booster) and two rims (the normal one and the red one of a points booster).
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class Image;

class UIProgressBar : public Component {
public:
    void Init(std::function<float()> provider, float maxValue);
    void SetHasSpeedBooster(bool hasSpeedBooster);
    void SetHasPointsBooster(bool hasPointsBooster);
    // Fill of both images, clamped to 0..1.
    void UpdateProgress(float normalizedValue);
    // Reads the provider and fills the bar.
    void RefreshVisuals();

    float GetFill() const;

    Ref<Image> _roundProgressBar;
    Ref<Image> _roundProgressBarRed;
    Ref<GameObject> _edge;
    Ref<GameObject> _edgeRed;
    std::function<float()> _progressValueProvider;
    float _maxValue = 1.0f;

protected:
    void Update() override;
};

}  // namespace bramblewick
