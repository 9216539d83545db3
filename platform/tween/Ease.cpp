/*
 * Computes the eased share for a time share by picking a curve and, where needed, deriving its out
 * or in-out form. Most curves are written once in their in form; out mirrors it in time and value,
 * and InOut joins two half-size copies. Bounce goes the other way and starts from its out form.
 * EaseValue settles both ends before any formula runs, so rounding in a curve cannot shift the
 * start or end of a tween.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace bramblewick {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas that meet at 1. As d * d equals n, the first ends at n * (1/d)^2 = 1; the second
// starts half a step from its low point, 0.25 + 0.75 = 1. Changing one constant alone opens a gap
// between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a curve from its in form.
template <class In>
float InOut(In in, float t) {
    // With a square as the in form, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives 1 -
    // 0.125 = 0.875. Both branches meet at 0.5.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InPow(float t, int power) {
    float v = 1.0f;
    for (int i = 0; i < power; ++i) v *= t;
    return v;
}

// Near t = 0 the formula leaves about -0.0005 instead of 0, which is why EaseValue answers the
// start itself. At t = 1 the sine is -1 and the result 1.
float InElastic(float t) {
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * PI / 3.0f));
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Values outside 0..1 are clamped here, which also keeps the square root in circ from getting
    // a negative argument.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    auto pow = [](int p) { return [p](float x) { return InPow(x, p); }; };
    // Runs the in form backwards: for a square and t = 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
    auto out = [t](auto in) { return 1.0f - in(1.0f - t); };
    const auto sine = [](float x) { return 1.0f - std::cos(x * PI * 0.5f); };
    const auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * x - 10.0f); };
    const auto circ = [](float x) { return 1.0f - std::sqrt(1.0f - x * x); };
    const auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };
    // Negative while x is below BACK / (BACK + 1), about 0.63, with a dip of about -0.1; at 1 the
    // two terms differ by exactly one.
    const auto back = [](float x) { return (BACK + 1.0f) * x * x * x - BACK * x * x; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return pow(2)(t);
        case Ease::OutQuad: return out(pow(2));
        case Ease::InOutQuad: return InOut(pow(2), t);
        case Ease::InCubic: return pow(3)(t);
        case Ease::OutCubic: return out(pow(3));
        case Ease::InOutCubic: return InOut(pow(3), t);
        case Ease::InQuart: return pow(4)(t);
        case Ease::OutQuart: return out(pow(4));
        case Ease::InOutQuart: return InOut(pow(4), t);
        case Ease::InQuint: return pow(5)(t);
        case Ease::OutQuint: return out(pow(5));
        case Ease::InOutQuint: return InOut(pow(5), t);
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return out(sine);
        case Ease::InOutSine: return InOut(sine, t);
        case Ease::InExpo: return expo(t);
        case Ease::OutExpo: return out(expo);
        case Ease::InOutExpo: return InOut(expo, t);
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return out(circ);
        case Ease::InOutCirc: return InOut(circ, t);
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(bounce, t);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return out(back);
        case Ease::InOutBack: {
            // InOut halves the dip of its curve, so this form uses the larger constant, about
            // 2.59.
            const auto backInOut = [](float x) { return (BACK_IN_OUT + 1.0f) * x * x * x - BACK_IN_OUT * x * x; };
            return InOut(backInOut, t);
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return out(InElastic);
        case Ease::InOutElastic: return InOut(InElastic, t);
    }
    // A value outside the enum behaves like Linear.
    return t;
}

}  // namespace bramblewick
