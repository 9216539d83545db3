#pragma once
// The overlay of a producing creature, on the canvas's gameplay layer over the creature's pivot:
// the round production bar and a pop-up with the points of the last production (red while a
// points booster runs).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class MergeElementRuntime;
class Text;
class UIElement;
class UIProgressBar;

class UIPointsProgressBar : public Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIPointsProgressBar";

    // The overlay only looks at the element: when the element goes before the overlay (its view
    // destroys both, the overlay at the end of a frame), the overlay shows no booster and no time.
    void Init(const std::shared_ptr<MergeElementRuntime>& elementRuntime);
    void UpdatePosition(Vector3 worldPosition);
    void DisplayPoints(const std::string& value);
    void Show();
    void Hide();
    // Red looks from the element's running boosters.
    void RefreshVisuals();
    void OnPointsAnimationFinished();

    Ref<Text> _pointsText;
    Ref<Text> _pointsRedText;
    Ref<UIElement> _pointsAwardedContent;
    Ref<UIProgressBar> _progressBar;
    std::weak_ptr<MergeElementRuntime> _elementRuntime;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace bramblewick
