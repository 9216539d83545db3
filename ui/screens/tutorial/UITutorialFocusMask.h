#pragma once
// The spotlight of a tutorial step: a dark overlay with a soft round hole. The hole is this
// object's rectangle (its picture fades from clear in the middle to the dark of the overlay at
// its edges, and dark rectangles around it cover the rest of the screen). Focusing shrinks the
// hole to its target size and moves it onto the target, both after a pause.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenSystem.h"

namespace bramblewick {

class GameObject;
class Image;
class RectTransform;

class UITutorialFocusMask : public Component {
public:
    static constexpr float DEFAULT_SPEED = 1.0f;
    static constexpr float DEFAULT_DELAY = 2.0f;

    void SetTargetPivot(GameObject* targetPivot) { _targetPivot = targetPivot; }
    GameObject* GetTargetPivot() const { return _targetPivot.Get(); }
    void SetOnFocusCompleted(std::function<void()> onFocusCompleted) { _onFocusCompleted = std::move(onFocusCompleted); }
    // Tweens the hole's size to the target size and its position onto the target pivot.
    void StartFocus();
    void OnFocusCompleted();
    bool IsFocusing() const;

    Ref<Image> _mask;
    float _speed = DEFAULT_SPEED;
    float _delay = DEFAULT_DELAY;
    Vector2 _targetSize{300.0f, 300.0f};
    Ref<GameObject> _targetPivot;
    TweenId _scaleHandler = NO_TWEEN;
    TweenId _positionHandler = NO_TWEEN;
    Ref<RectTransform> _rectTransform;
    std::function<void()> _onFocusCompleted;
    // Optional: a glow along the hole's rim, faded in as the hole closes on its target.
    Ref<Image> _glow;

protected:
    void OnDestroy() override;

private:
    void CancelTweens();
    // Resizes the hole; what is laid out around it (the dark sides) keeps to its edges.
    void ApplySize(Vector2 size);

    Vector2 _startSize;
};

}  // namespace bramblewick
