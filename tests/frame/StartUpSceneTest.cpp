/*
 * Runs the start of the game frame by frame, from the loader scene through the start-up screen to
 * the main menu, and checks what the player sees on the way. Progress is read from the width of
 * the loading bar. Delays that follow the wall clock are tested by replacing the clock, stepping
 * frames and then putting the real clock back.
 */
#include <gtest/gtest.h>

#include "tests/frame/FrameFixture.h"
#include "base/DelayedCallbackController.h"
#include "frame/scenes/SceneStartUp.h"

namespace bramblewick::test {
namespace {

class StartUpSceneTest : public FrameTest {
protected:
    // A share is the current width over the full one: a bar 360 wide out of 720 gives 0.5. The
    // named bar must exist in the active scene, since the result of Find is used directly.
    float BarShare(const char* bar, float fullWidth) const {
        return Find(bar)->GetComponent<RectTransform>()->GetWidth() / fullWidth;
    }
    static constexpr float FULL_BAR = 720.0f;
};

TEST_F(StartUpSceneTest, TheLoaderFillsTheFirstHalfThenTheStartUpScreenTheSecond) {
    engine().GetScenes().LoadScene(FrameScenes::LOADER);
    Frames(1);
    float lastShare = 0.0f;
    while (ActiveScene() == FrameScenes::LOADER) {
        const float share = BarShare("LoadingBar", FULL_BAR);
        EXPECT_GE(share, lastShare);
        EXPECT_LE(share, 0.5f);
        lastShare = share;
        Frames(1);
    }
    EXPECT_GT(lastShare, 0.0f);
    ASSERT_EQ(ActiveScene(), FrameScenes::STARTUP);
    // The game's own creation is the first of two steps: the bar stands at three quarters.
    Frames(1);
    // Half from the loader plus one of two steps of the other half: 0.5 + 0.5 * 1/2 = 0.75, or 540
    // of 720. The upper bound leaves room for the second step having advanced too.
    const float share = BarShare("LoadingBar", FULL_BAR);
    EXPECT_GE(share, 0.75f);
    EXPECT_LE(share, 1.0f);
}

TEST_F(StartUpSceneTest, LoadingEndsWithTheTitleAnimationAndTheBarHidesHalfASecondLater) {
    engine().GetScenes().LoadScene(FrameScenes::LOADER);
    ASSERT_TRUE(FramesUntilScene(FrameScenes::STARTUP));
    // The limit of 30 frames turns a load that never ends into a failed assertion below.
    for (int i = 0; i < 30 && !LoadingController::Get()->IsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(LoadingController::Get()->IsLoaded());
    EXPECT_FLOAT_EQ(BarShare("LoadingBar", FULL_BAR), 1.0f);
    EXPECT_TRUE(Find("LoadingBar")->ActiveSelf());
    EXPECT_FALSE(Find("TapText")->ActiveSelf());

    // Half a second of wall clock: step the frames and give the clock the time.
    double now = GameTime::GetTimestampMilisecondsDetailed();
    // The clock reads now by reference, so raising it by 600 ms afterwards is what lets the half
    // second pass. The override has to be cleared while now still exists.
    GameTime::SetWallClockOverride([&now] { return now; });
    now += 600.0;
    Frames(2);
    GameTime::SetWallClockOverride({});
    EXPECT_FALSE(Find("LoadingBar")->ActiveSelf());
    EXPECT_FALSE(Find("LoadingBarBackground")->ActiveSelf());
    EXPECT_FALSE(Find("LoadingText")->ActiveSelf());
    EXPECT_TRUE(Find("TapText")->ActiveSelf());
}

TEST_F(StartUpSceneTest, ATapOnTheTitleOpensTheMainMenu) {
    OpenStartupAndLoad();
    Tap(CentreOf("Title"));
    ASSERT_TRUE(FramesUntilScene(FrameScenes::MAIN_MENU, 3));
    EXPECT_EQ(ComponentSingleton<GameSceneManager>::Get()->GetCurrentScene(), GameSceneManager::Scene::MainMenu);
}

TEST_F(StartUpSceneTest, ATapBesideTheTitleStaysOnTheStartUpScreen) {
    OpenStartupAndLoad();
    Tap({60.0f, 60.0f});
    Frames(2);
    EXPECT_EQ(ActiveScene(), FrameScenes::STARTUP);
}

TEST_F(StartUpSceneTest, LeavingBeforeTheDelayedCallCancelsIt) {
    OpenStartupAndLoad();
    SceneStartUp* screen = Find("StartUp")->GetComponent<SceneStartUp>();
    // Makes sure a call was really pending; otherwise the zero count at the end would say nothing
    // about leaving the screen. It is read before the tap because the component belongs to the
    // scene being left.
    ASSERT_NE(screen->GetDelayedCallId(), DelayedCallbackController::INVALID_DELAYED_CALL_ID);
    Tap(CentreOf("Title"));
    ASSERT_TRUE(FramesUntilScene(FrameScenes::MAIN_MENU, 3));
    double now = GameTime::GetTimestampMilisecondsDetailed();
    GameTime::SetWallClockOverride([&now] { return now; });
    now += 1000.0;
    Frames(2);
    GameTime::SetWallClockOverride({});
    EXPECT_EQ(Singleton<DelayedCallbackController>::Get()->GetPendingCount(), 0u);
}

}  // namespace
}  // namespace bramblewick::test
