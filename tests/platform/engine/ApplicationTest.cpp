#include <csignal>
#include <cstdlib>

#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

// Quits the application after a number of frames; notes the quit notification.
class QuitAfter : public Component {
public:
    // The flag is held by reference and must outlive the component. A local variable will do
    // below, because Run destroys the component before it returns. The count must be at least 1.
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

// Raises a signal in its third frame, as Ctrl-C or `kill` would; gives up after a second of frames,
// so that a signal the engine misses fails the test instead of hanging it.
class RaiseSignal : public Component {
public:
    static constexpr int RAISE_AT = 3;
    static constexpr int GIVE_UP_AT = 60;

    RaiseSignal(int signal, int& quitHeardAtFrame) : _signal(signal), _quitHeardAtFrame(quitHeardAtFrame) {}

protected:
    void Update() override {
        ++_frames;
        if (_frames == RAISE_AT) std::raise(_signal);
        if (_frames == GIVE_UP_AT) GetEngine().Quit();
    }
    void OnApplicationQuit() override { _quitHeardAtFrame = _frames; }

private:
    int _signal;
    int _frames = 0;
    int& _quitHeardAtFrame;
};

bool HandlerIs(int signal, void (*handler)(int)) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == handler;
}

// Interrupt, terminate and hang-up make the normal quit at the next frame, with or without a
// window (the engine reads them in every frame); a signal that was ignored when the engine started
// stays ignored; and once the engine is gone, the signals do again what they did before it.
TEST(ApplicationTest, InterruptAndTerminateEndTheLoopWithTheNormalQuit) {
    struct Case {
        const char* what;
        int signal;
        bool ignoredBefore;
        bool stepByStep;  // RunFrames (the headless modes of the program) instead of Run
        int quitAtFrame;
    };
    const Case cases[] = {
        {"SIGTERM ends Run", SIGTERM, false, false, RaiseSignal::RAISE_AT + 1},
        {"SIGINT ends Run", SIGINT, false, false, RaiseSignal::RAISE_AT + 1},
        {"SIGHUP (the terminal closed) ends Run", SIGHUP, false, false, RaiseSignal::RAISE_AT + 1},
        {"SIGTERM ends a run of frames", SIGTERM, false, true, RaiseSignal::RAISE_AT + 1},
        {"SIGHUP ignored by nohup stays ignored", SIGHUP, true, false, RaiseSignal::GIVE_UP_AT},
        {"an ignored SIGINT stays ignored", SIGINT, true, false, RaiseSignal::GIVE_UP_AT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ignoredBefore) std::signal(c.signal, SIG_IGN);
        int quitHeardAtFrame = 0;
        {
            Engine engine(HeadlessConfig());
            engine.CreateObject("signaller").AddComponent<RaiseSignal>(c.signal, quitHeardAtFrame);
            if (c.stepByStep) {
                engine.RunFrames(RaiseSignal::GIVE_UP_AT);
                EXPECT_TRUE(engine.IsQuitRequested());
                EXPECT_EQ(engine.GetTime().FrameCount(), static_cast<std::uint64_t>(c.quitAtFrame));
                engine.Shutdown();
            } else {
                engine.Run();
            }
        }
        EXPECT_EQ(quitHeardAtFrame, c.quitAtFrame);
        EXPECT_TRUE(HandlerIs(c.signal, c.ignoredBefore ? SIG_IGN : SIG_DFL));
        std::signal(c.signal, SIG_DFL);
    }
}

TEST(ApplicationTest, WithoutADisplayTheEngineRunsHeadless) {
    // SDL reads this variable when its video starts, so it must be set before the engine is
    // constructed.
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
    // Sixty steps of 1/60 make one unscaled second and half a scaled one.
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
