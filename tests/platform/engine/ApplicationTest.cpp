#include <cstdlib>

#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

// Quits the application after a number of frames; notes the quit notification.
class QuitAfter : public Component {
public:
    QuitAfter(int frames, bool& heardQuit) : _frames(frames), _heardQuit(heardQuit) {}

protected:
    void Update() override {
        if (--_frames == 0) GetEngine().Quit();
    }
    void OnApplicationQuit() override { _heardQuit = true; }

private:
    int _frames;
    bool& _heardQuit;
};

TEST(ApplicationTest, WithoutADisplayTheEngineRunsHeadless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // what SDL picks when no display is there
    EngineConfig config = HeadlessConfig();
    config.headless = false;
    Engine engine(config);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(engine.IsHeadless());
    ASSERT_NE(engine.GetRenderer(), nullptr);
    EXPECT_TRUE(engine.GetRenderer()->IsSoftware());
    engine.RunFrames(1);
    EXPECT_EQ(engine.GetTime().FrameCount(), 1u);
}

TEST_F(EngineTest, RunEndsWhenAComponentQuitsAfterTellingEveryone) {
    bool heardQuit = false;
    const Ref<QuitAfter> ref(engine.CreateObject("quitter").AddComponent<QuitAfter>(5, heardQuit));
    engine.Run();
    EXPECT_EQ(engine.GetTime().FrameCount(), 5u);
    EXPECT_TRUE(heardQuit);
    EXPECT_FALSE(ref);  // everything is destroyed once the loop ends
    EXPECT_TRUE(engine.GetWorld().GetAllRoots().empty());
}

TEST_F(EngineTest, HeadlessFramesUseTheFixedStepAndTheTimeScale) {
    engine.GetTime().SetTimeScale(0.5f);
    Frames(60);
    const Time& time = engine.GetTime();
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.5f / 60.0f);
    EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(time.GetTime(), 0.5, 1e-5);
    EXPECT_EQ(time.FrameCount(), 60u);
    engine.StepFrame(5.0f);  // a stall is cut short
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Time::MAXIMUM_DELTA_TIME);
}

// The built-in player running fast steps frames of many seconds itself; the stall limit goes up
// for it and never below the default.
TEST_F(EngineTest, ADriverOfItsOwnFramesMayAllowLongerSteps) {
    Time& time = engine.GetTime();
    time.SetMaximumDeltaTime(10.0f);
    engine.StepFrame(10.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 10.0f);
    engine.StepFrame(25.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 10.0f);
    time.SetMaximumDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(time.GetMaximumDeltaTime(), Time::MAXIMUM_DELTA_TIME);
    engine.StepFrame(5.0f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), Time::MAXIMUM_DELTA_TIME);
}

}  // namespace
}  // namespace bramblewick::test
