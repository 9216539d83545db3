#pragma once
// Easing curves: each maps the share of a tween's time (0..1) to the share of its way. Every
// curve gives exactly 0 at the start and exactly 1 at the end; back and elastic curves overshoot
// in between.
namespace bramblewick {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
};

float EaseValue(Ease ease, float t);

}  // namespace bramblewick
