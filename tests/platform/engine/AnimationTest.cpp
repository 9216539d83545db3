/*
 * Plays animation clips in a headless engine, in fixed steps of an eighth of a second, and checks
 * events, tracks and state changes. Each test builds a clip and a controller and passes the
 * controller to Animated, which makes the creature; Step then moves time on. Events come back
 * through the EventLog that Animated stores in log, so log is null until Animated has run.
 */
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

constexpr float STEP = 0.125f;  // exact in binary, so event frames are exact too

// Notes each animation event with the frame it arrived in.
class EventLog : public Component {
public:
    std::vector<std::pair<std::string, std::uint64_t>> events;

protected:
    void OnAnimationEvent(const std::string& name) override {
        // FrameCount is still 0 while the first frame runs, so adding 1 gives frame numbers that
        // start at 1.
        events.emplace_back(name, GetEngine().GetTime().FrameCount() + 1);
    }
};

class AnimationTest : public EngineTest {
protected:
    // Tracks name their target by a path below the animator's object, so the child has to be
    // called Body. The engine owns the component behind log, which must not be used once the
    // creature is destroyed.
    Animator& Animated(std::shared_ptr<AnimatorController> controller) {
        GameObject& o = engine.CreateObject("creature");
        o.AddChild("Body").AddComponent<SpriteRenderer>();
        log = &o.AddComponent<EventLog>();
        auto& animator = o.AddComponent<Animator>();
        animator.SetController(std::move(controller));
        return animator;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.StepFrame(STEP);
    }
    EventLog* log = nullptr;
};

TEST_F(AnimationTest, EventsFireInTheFrameThatReachesTheirTime) {
    auto clip = std::make_shared<AnimationClip>("Pop", 1.0f, false);
    clip->AddEvent(0.0f, "OnStart").AddEvent(0.5f, "OnMiddle").AddEvent(1.0f, "OnAnimationFinished");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pop", clip);
    Animated(controller);
    Step(12);
    using Events = std::vector<std::pair<std::string, std::uint64_t>>;
    // A step covers its start but not its end: frame 4 reaches 0.5, yet OnMiddle fires in frame 5,
    // which starts there. The end of the clip is the exception, as no step starts from it:
    // OnAnimationFinished comes with frame 8, which goes from 0.875 to 1.0. The four frames after
    // that add nothing.
    EXPECT_EQ(log->events, (Events{{"OnStart", 1}, {"OnMiddle", 5}, {"OnAnimationFinished", 8}}));
}

TEST_F(AnimationTest, LoopingClipsFireTheirEventsEveryLoop) {
    auto clip = std::make_shared<AnimationClip>("Idle", 0.5f, true);
    clip->AddEvent(0.25f, "Blink");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", clip);
    Animated(controller);
    Step(8);  // one second: two loops
    ASSERT_EQ(log->events.size(), 2u);
    // Frame 3 starts at 0.25. The second loop begins with frame 5, which puts its Blink in frame
    // 7.
    EXPECT_EQ(log->events[0].second, 3u);
    EXPECT_EQ(log->events[1].second, 7u);
}

TEST_F(AnimationTest, TracksMoveLinearlyAndSwapSpritesInSteps) {
    const SpritePtr open = SolidSprite(4, 4, Color::White());
    const SpritePtr closed = SolidSprite(4, 4, Color::Black());
    auto clip = std::make_shared<AnimationClip>("Walk", 1.0f, false);
    // An empty path means the animator's own object. The linear track gives 5 at half time, while
    // the stepped one holds 1 up to its next key and is 0 from exactly 0.5 on.
    clip->AddTrack("", AnimatedProperty::PositionX, {{0.0f, 0.0f}, {1.0f, 10.0f}})
        .AddTrack("Body", AnimatedProperty::Alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}}, KeyInterpolation::Stepped)
        .AddSpriteTrack("Body", {{0.0f, open}, {0.75f, closed}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Walk", clip);
    Animator& animator = Animated(controller);
    GameObject& object = animator.GetGameObject();
    auto* body = object.Find("Body")->GetComponent<SpriteRenderer>();
    Step(4);  // t = 0.5
    EXPECT_FLOAT_EQ(object.GetLocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(body->GetColor().a, 0.0f);
    EXPECT_EQ(body->GetSprite(), open);
    Step(2);  // t = 0.75
    EXPECT_EQ(body->GetSprite(), closed);
    Step(10);
    EXPECT_FLOAT_EQ(object.GetLocalPosition().x, 10.0f);  // held at the end
}

TEST_F(AnimationTest, FlagsAndTriggersChooseTheState) {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    auto producing = std::make_shared<AnimationClip>("Producing", 1.0f, true);
    auto jump = std::make_shared<AnimationClip>("Jump", 0.25f, false);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", idle).AddState("Producing", producing).AddState("Jump", jump);
    controller->AddBool("IsProducing").AddTrigger("Hop");
    // An empty source state lets this transition leave whichever state is current, which is how
    // Hop gets from Producing to Jump.
    controller->AddTransition({"", "Jump", {{"Hop", AnimatorCondition::Mode::Trigger}}});
    controller->AddTransition({"Idle", "Producing", {{"IsProducing", AnimatorCondition::Mode::If}}});
    controller->AddTransition({"Producing", "Idle", {{"IsProducing", AnimatorCondition::Mode::IfNot}}});
    // There is no condition, just an exit time given as a share of the clip: 1.0 is reached after
    // 0.25 seconds, or two steps.
    controller->AddTransition({"Jump", "Idle", {}, true, 1.0f});
    Animator& animator = Animated(controller);

    Step(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.SetBool("IsProducing", true);
    Step(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Producing");
    Step(5);
    EXPECT_EQ(animator.GetCurrentStateName(), "Producing");
    animator.SetTrigger("Hop");
    Step(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Jump");
    Step(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "Jump");
    Step(1);  // the clip has played out: its exit transition
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    Step(1);  // the trigger was used up; the flag still holds
    EXPECT_EQ(animator.GetCurrentStateName(), "Producing");
    animator.SetBool("IsProducing", false);
    Step(3);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
}

}  // namespace
}  // namespace bramblewick::test
