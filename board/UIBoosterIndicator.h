#pragma once
#include <memory>
// The overlay that pops up over a creature when a booster is applied to it: the booster's icon
// and "+50%".
#include "core/Data.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class MergeElementRuntime;
class Text;
class UIElement;

class UIBoosterIndicator : public Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIBoosterIndicator";

    void Init(const std::shared_ptr<MergeElementRuntime>& elementRuntime);
    void UpdatePosition(Vector3 worldPosition);
    void DisplayBooster(BoostersType::BoosterType type, int value);
    void Show();
    void Hide();
    void OnBoosterAnimationFinished();

    Ref<Text> _boosterText;
    Ref<UIElement> _boosterAwardedContent;
    Ref<GameObject> _boosterPointsIndicator;
    Ref<GameObject> _boosterSpeedIndicator;
    std::weak_ptr<MergeElementRuntime> _elementRuntime;

protected:
    void Start() override;
};

}  // namespace bramblewick
