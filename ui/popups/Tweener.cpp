/*
 * Runs the scale, position and alpha parts of one action side by side and reports its end once.
 * ExecuteTweener stores the listener and starts each enabled part; each part calls
 * OnTweenCompleted when it ends, and only the part picked by GetLargetsTweenType is passed on.
 * Without a current TweenSystem the parts jump to their targets and the report comes before
 * ExecuteTweener returns.
 */
#include "ui/popups/Tweener.h"

#include <vector>
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace bramblewick {

namespace {

// Lists the object itself before its children, inactive ones included, since nothing here filters
// them.
void CollectDepthFirst(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) CollectDepthFirst(*object.GetChild(i), out);
}

// Runs a colour change on whatever the object draws with, writing the colour every step.
template <class Drawn>
void TweenColor(TweenSystem* tweens, Drawn& drawn, const TweenAlphaProperties& props, float duration) {
    // Only alpha changes; red, green and blue keep their current values. With a current alpha of
    // 0.8, a source of 0 and a target of 1, the fade runs from 0 to 1 if _modifySource is set and
    // from 0.8 to 1 otherwise.
    Color from = drawn.GetColor();
    if (props._modifySource) from.a = props._sourceAlpha;
    Color to = from;
    to.a = props._targetAlpha;
    drawn.SetColor(from);
    if (tweens == nullptr) {
        drawn.SetColor(to);
        return;
    }
    // The drawn component may be destroyed during the fade, so each step goes through a Ref
    // instead of the plain reference.
    Ref<Drawn> target(drawn);
    tweens->Value(from, to, duration, [target](Color c) {
        if (Drawn* d = target.Get()) d->SetColor(c);
    });
}

}  // namespace

void Tweener::ExecuteTweener(GameObject& object, ITweenerListener* objectListener) {
    _tweenedObject = object;
    // The listener is set before any part starts, because an instant part reports at once.
    _onCompleteListener = objectListener;
    // Cleared first so that a listener that is no EngineObject does not inherit the token of the
    // previous run's listener.
    _listenerLife.reset();
    if (auto* engineObject = dynamic_cast<EngineObject*>(objectListener)) _listenerLife = engineObject->Life();
    if (_scaleProps._tween) RunScale(object);
    if (_positionProps._tween) RunPosition(object);
    if (_alphaProps._tween) RunAlpha(object);
}

void Tweener::RunScale(GameObject& object) {
    const TweenScaleProperties& p = _scaleProps;
    // Without _modifySource the tween starts from whatever scale the object has now.
    if (p._modifySource) object.SetLocalScale({p._sourceScale, p._sourceScale, p._sourceScale});
    const Vector3 target{p._targetScale, p._targetScale, p._targetScale};
    TweenSystem* tweens = TweenSystem::TryCurrent();
    if (tweens == nullptr) {
        // Without a tween facility (logic-only runs) the change is instant.
        object.SetLocalScale(target);
        OnTweenCompleted(TweenType::Scale);
        return;
    }
    tweens->ScaleTo(object, target, p._time).SetEase(p._tweenType).SetOnComplete([this] {
        OnTweenCompleted(TweenType::Scale);
    });
}

void Tweener::RunPosition(GameObject& object) {
    const TweenPositionProperties& p = _positionProps;
    // A set transform wins over the fixed position. Both ends are read once here, so the tween
    // does not follow a transform that moves later.
    if (p._modifySource) object.SetPosition(p._sourceTransform ? p._sourceTransform->GetPosition() : p._sourcePos);
    const Vector3 end = p._targetTransform ? p._targetTransform->GetPosition() : p._targetPos;
    TweenSystem* tweens = TweenSystem::TryCurrent();
    if (tweens == nullptr) {
        object.SetPosition(end);
        OnTweenCompleted(TweenType::Pos);
        return;
    }
    tweens->MoveTo(object, end, p._time).SetEase(p._tweenType).SetOnComplete([this] {
        OnTweenCompleted(TweenType::Pos);
    });
}

void Tweener::RunAlpha(GameObject& object) {
    const TweenAlphaProperties& p = _alphaProps;
    std::vector<GameObject*> objects;
    if (p._applyRecursiveChildren) {
        CollectDepthFirst(object, objects);
    } else {
        objects.push_back(&object);
    }
    TweenSystem* tweens = TweenSystem::TryCurrent();
    // Each drawn component gets its own colour tween, starting from its own colour; none of them
    // reports completion.
    for (GameObject* o : objects) {
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) TweenColor(tweens, *sprite, p, p._time);
        // Images and texts are both canvas graphics.
        for (Graphic* graphic : o->GetComponents<Graphic>()) TweenColor(tweens, *graphic, p, p._time);
    }
    if (tweens == nullptr) {
        OnTweenCompleted(TweenType::Alpha);
        return;
    }
    // The report follows the action's own ease, separate from the colour steps.
    tweens->Value(0.0f, 1.0f, p._time, [](float) {})
        .SetEase(p._tweenType)
        .SetOnComplete([this, owner = Ref<GameObject>(object)] {
            // This value tween has no object of its own, so it would outlive a destroyed owner.
            if (owner) OnTweenCompleted(TweenType::Alpha);
        });
}

// A disabled part counts as -1, below any real duration. With scale 0.3, position 0.5 and alpha
// off, the result is Pos; a tie that includes scale for the longest time goes to Scale.
Tweener::TweenType Tweener::GetLargetsTweenType() const {
    const float scale = _scaleProps._tween ? _scaleProps._time : -1.0f;
    const float pos = _positionProps._tween ? _positionProps._time : -1.0f;
    const float alpha = _alphaProps._tween ? _alphaProps._time : -1.0f;
    if (scale >= pos && scale >= alpha) return TweenType::Scale;
    if (pos > scale && pos > alpha) return TweenType::Pos;
    if (alpha > scale && alpha > pos) return TweenType::Alpha;
    return TweenType::None;
}

void Tweener::OnTweenCompleted(TweenType tweenTypeCompleted) {
    if (tweenTypeCompleted != GetLargetsTweenType() || _onCompleteListener == nullptr) return;
    // The token is checked before the raw listener pointer is used, as the listener may have died
    // while the tween ran.
    if (auto life = _listenerLife.lock(); life && !life->alive) return;
    _onCompleteListener->OnTweenFinished(_actionListener);
}

}  // namespace bramblewick
