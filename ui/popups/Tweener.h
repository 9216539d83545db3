#pragma once
// A named action of up to three simultaneous tweens of one object (scale, position, alpha) on the
// platform's tween facility. When the longest of them ends, the listener hears the action's name.
#include <cstdint>
#include <string>
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace bramblewick {

class ITweenerListener {
public:
    virtual ~ITweenerListener() = default;
    virtual void OnTweenFinished(const std::string& action) = 0;
};

struct TweenScaleProperties {
    bool _tween = false;
    Ease _tweenType = Ease::OutBounce;
    float _time = 1.0f;
    bool _modifySource = false;
    float _sourceScale = 0.0f;
    float _targetScale = 1.0f;
};

struct TweenPositionProperties {
    bool _tween = false;
    Ease _tweenType = Ease::OutBounce;
    float _time = 1.0f;
    bool _modifySource = false;
    Vector3 _sourcePos;
    Ref<GameObject> _sourceTransform;
    Vector3 _targetPos;
    Ref<GameObject> _targetTransform;
};

struct TweenAlphaProperties {
    bool _tween = false;
    bool _applyRecursiveChildren = true;
    Ease _tweenType = Ease::OutBounce;
    float _time = 1.0f;
    bool _modifySource = false;
    float _sourceAlpha = 0.0f;
    float _targetAlpha = 1.0f;
};

class Tweener {
public:
    enum class TweenType : int32_t { None = 0, Scale = 1, Pos = 2, Alpha = 3 };

    Tweener() = default;
    explicit Tweener(std::string actionListener) : _actionListener(std::move(actionListener)) {}

    void ExecuteTweener(GameObject& object, ITweenerListener* objectListener);
    TweenType GetLargetsTweenType() const;
    void OnTweenCompleted(TweenType tweenTypeCompleted);

    TweenScaleProperties _scaleProps;
    TweenPositionProperties _positionProps;
    TweenAlphaProperties _alphaProps;
    std::string _actionListener;
    Ref<GameObject> _tweenedObject;
    ITweenerListener* _onCompleteListener = nullptr;
    // The listener may be a component destroyed before the tween ends; this token says so.
    std::weak_ptr<LifeToken> _listenerLife;

private:
    void RunScale(GameObject& object);
    void RunPosition(GameObject& object);
    void RunAlpha(GameObject& object);
};

}  // namespace bramblewick
