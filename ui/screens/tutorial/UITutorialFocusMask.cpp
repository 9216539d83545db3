/*
 * Animates the tutorial spotlight from its present rectangle to a target size and position.
 * StartFocus drops running tweens, records the starting size and launches one tween for the size
 * and one for the position, with the same timing. Every size change passes through ApplySize,
 * which also holds the surrounding children in place and sets the glow. The end of the position
 * tween reports completion; without a tween system the end state and the callback come
 * immediately.
 */
#include "ui/screens/tutorial/UITutorialFocusMask.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"

namespace bramblewick {

// Either tween counts, and the pause before movement does too as long as the tween system treats a
// delayed tween as running.
bool UITutorialFocusMask::IsFocusing() const {
    const TweenSystem* tweens = TweenSystem::TryCurrent();
    return tweens != nullptr && (tweens->IsTweening(_scaleHandler) || tweens->IsTweening(_positionHandler));
}

void UITutorialFocusMask::StartFocus() {
    // A restart while focusing must stop the old tweens, or two pairs would pull at the same hole.
    CancelTweens();
    if (!_rectTransform) _rectTransform = GetGameObject().GetComponent<RectTransform>();
    RectTransform* rect = _rectTransform.Get();
    GameObject& focus = GetGameObject();
    // Kept as the reference for the glow. Without a rectangle it equals the target size.
    _startSize = rect != nullptr ? rect->GetSize() : _targetSize;
    ApplySize(_startSize);
    const Vector3 here = focus.GetPosition();
    Vector3 target = here;
    if (const GameObject* pivot = _targetPivot.Get()) {
        const Vector3 p = pivot->GetPosition();
        // Takes only x and y from the pivot, so the hole keeps its own depth. Without a pivot it
        // stays where it is and only resizes.
        target = {p.x, p.y, here.z};
    }
    TweenSystem* tweens = TweenSystem::TryCurrent();
    if (tweens == nullptr) {
        // Without a tween facility (logic-only runs) the focus arrives at once.
        ApplySize(_targetSize);
        focus.SetPosition(target);
        OnFocusCompleted();
        return;
    }
    if (rect != nullptr) {
        Ref<UITutorialFocusMask> mask(*this);
        _scaleHandler = tweens->Value(rect->GetSize(), _targetSize, _speed, [mask](Vector2 size) {
                                  if (UITutorialFocusMask* m = mask.Get()) m->ApplySize(size);
                              })
                            .SetEase(Ease::OutCubic)
                            .SetDelay(_delay);
    }
    Ref<UITutorialFocusMask> self(*this);
    // Completion hangs on this tween because it is made in every case, while the size tween needs
    // a rectangle.
    _positionHandler = tweens->MoveTo(focus, target, _speed)
                           .SetEase(Ease::OutCubic)
                           .SetDelay(_delay)
                           .SetOnComplete([self] {
                               if (UITutorialFocusMask* mask = self.Get()) mask->OnFocusCompleted();
                           });
}

void UITutorialFocusMask::ApplySize(Vector2 size) {
    RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    GameObject& hole = GetGameObject();
    // Anchored positions are noted before the resize and written back after it, so each child
    // keeps its offset from its anchor while the anchors follow the hole's edges.
    std::vector<std::pair<RectTransform*, Vector2>> placed;
    for (std::size_t i = 0; i < hole.GetChildCount(); ++i) {
        if (auto* child = hole.GetChild(i)->GetComponent<RectTransform>()) placed.emplace_back(child, child->GetAnchoredPosition());
    }
    rect->SetSize(size);
    for (const auto& [child, anchored] : placed) child->SetAnchoredPosition(anchored);
    if (Image* glow = _glow.Get()) {
        const float way = std::fabs(_startSize.x - _targetSize.x);
        const float left = std::fabs(size.x - _targetSize.x);
        Color color = glow->GetColor();
        // The alpha is the share of the width change already done. From 1000 to 300, a width of
        // 650 leaves 350 of 700, giving 0.5. With no width to cover the glow is full, which also
        // avoids dividing by zero.
        color.a = way > 0.0f ? std::clamp(1.0f - left / way, 0.0f, 1.0f) : 1.0f;
        glow->SetColor(color);
    }
}

void UITutorialFocusMask::OnFocusCompleted() {
    // The handle is cleared before the callback, so a callback that starts a new focus keeps its
    // new handle.
    _positionHandler = NO_TWEEN;
    if (_onFocusCompleted) _onFocusCompleted();
}

void UITutorialFocusMask::CancelTweens() {
    TweenSystem* tweens = TweenSystem::TryCurrent();
    if (tweens != nullptr) {
        if (_scaleHandler != NO_TWEEN) tweens->Cancel(_scaleHandler);
        if (_positionHandler != NO_TWEEN) tweens->Cancel(_positionHandler);
    }
    // Resetting both handles makes repeated cancelling harmless, and happens even when no tween
    // system is left.
    _scaleHandler = NO_TWEEN;
    _positionHandler = NO_TWEEN;
}

void UITutorialFocusMask::OnDestroy() {
    // The size tween has no object of its own; it must not outlive the mask.
    CancelTweens();
}

}  // namespace bramblewick
