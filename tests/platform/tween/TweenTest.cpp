/*
 * Checks easing curves and the life of tweens: start, delay, progress, completion, cancelling and
 * the loss of their target. Tests create tweens through the system, chain options onto them and
 * then step the engine by a fixed time. Callbacks record values and completions in local
 * variables, and the number of live tweens shows whether finished ones were removed.
 */
#include <vector>

#include "platform/engine/Image.h"
#include "platform/tween/TweenSystem.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

// An eighth of a second is exact in binary, so repeated steps add up without rounding error and a
// tween of 0.5 seconds ends on step 4 exactly.
constexpr float STEP = 0.125f;

class TweenTest : public EngineTest {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.StepFrame(STEP);
    }
    // As a member of the derived class it is built after the inherited engine and destroyed before
    // it, so the reference it is given stays valid.
    TweenSystem tweens{engine};
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop counts through the enum, so it covers a curve only if its value lies between these
    // two. A curve added after InOutElastic would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutElastic); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << e;
        // Just before the end the curve must already be near 1, which catches a formula that jumps
        // to its end value.
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.05f) << e;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    // OutCubic gives 1 - 0.5^3 = 0.875 here, and InOutQuad at a quarter gives 2 * 0.25^2 = 0.125.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);     // pulls back first
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);    // overshoots
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0f);  // the first bounce lands
}

TEST_F(TweenTest, AValueReachesItsTargetExactlyAndCompletesOnce) {
    std::vector<float> values;
    int completed = 0;
    tweens.Value(0.1f, 0.3f, 0.5f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::InOutCubic)
        .SetOnComplete([&] { ++completed; });
    // Six steps are run, but the tween lasts four, so the extra two show that neither the setter
    // nor the completion is called again.
    Step(6);
    ASSERT_EQ(values.size(), 4u);
    // Compared exactly: the last value must be the target itself, since 0.1 plus the full
    // difference need not round to 0.3 in floats.
    EXPECT_EQ(values.back(), 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenThen) {
    GameObject& o = engine.CreateObject("title");
    const TweenId id = tweens.ScaleTo(o, {2, 2, 1}, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
    Step(1);
    o.SetLocalScale({0, 0, 1});  // still in the delay: the tween will start from here
    // The delay takes two steps. After three steps in all, 0.125 of the 0.25 seconds have passed,
    // which is half way.
    Step(2);
    EXPECT_FLOAT_EQ(o.GetLocalScale().x, 1.0f);  // halfway from 0 to 2
    EXPECT_TRUE(tweens.IsTweening(id));
    Step(1);
    EXPECT_EQ(o.GetLocalScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(tweens.IsTweening(id));
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompletingUnlessAsked) {
    GameObject& o = engine.CreateObject("card");
    int completed = 0;
    const TweenId a = tweens.MoveTo(o, {100, 0, 0}, 1.0f).SetOnComplete([&] { ++completed; });
    Step(4);
    tweens.Cancel(a);
    // The position is recorded instead of computed, so the test does not depend on the default
    // curve.
    const float x = o.GetPosition().x;
    Step(8);
    EXPECT_EQ(o.GetPosition().x, x);
    EXPECT_EQ(completed, 0);
    const TweenId b = tweens.Value(0, 1, 1.0f, nullptr).SetOnComplete([&] { ++completed; });
    // Asking for completion runs the callback inside Cancel, without waiting for a step.
    tweens.Cancel(b, true);
    EXPECT_EQ(completed, 1);
    tweens.Cancel(NO_TWEEN);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0;
    float unscaled = 0;
    engine.GetTime().SetTimeScale(0.0f);
    tweens.Value(0, 1, 0.5f, [&](float v) { scaled = v; });
    tweens.Value(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetUseUnscaledTime(true);
    // Four steps of real time finish the unscaled tween, while the scaled one has not left its
    // start.
    Step(4);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    GameObject& o = engine.CreateObject("star");
    auto& image = o.AddComponent<Image>();
    int completed = 0;
    tweens.AlphaTo(o, 0.0f, 1.0f).SetOnComplete([&] { ++completed; });
    Step(4);
    EXPECT_NEAR(image.GetAlpha(), 0.5f, 1e-5f);
    // Half way through, the target disappears. The tween must drop out of the list without
    // touching the image again and without reporting completion.
    engine.GetWorld().DestroyImmediate(o);
    Step(8);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
    int second = 0;
    TweenId other = NO_TWEEN;
    other = tweens.Value(0, 1, 10.0f, nullptr);
    // This callback changes the set of tweens while the system is in the middle of a step, both by
    // cancelling one and by adding one. The added tween needs a further step, and three steps
    // leave room for it to finish.
    tweens.Value(0, 1, 0.125f, nullptr).SetOnComplete([&] {
        tweens.Cancel(other);
        tweens.Value(0, 1, 0.125f, nullptr).SetOnComplete([&] { ++second; });
    });
    Step(3);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(tweens.IsTweening(other));
}

}  // namespace
}  // namespace bramblewick::test
