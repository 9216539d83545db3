// The merge's level-up during the tutorial with the real level-up screen: the level-up moves the
// tutorial on once, closing the screen once more, and the skill point step is what follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/templates/screens/RewardTemplates.h"
#include "core/RewardList.h"
#include "tests/ui/screens/TutorialTestFixture.h"
#include "base/DelayedCallbackController.h"
#include "ui/screens/rewards/RewardListJson.h"
#include "ui/screens/rewards/UILevelUp.h"

namespace bramblewick::testing {
namespace {

class TutorialLevelUpTest : public TutorialFixture {
protected:
    TutorialLevelUpTest() {
        Singleton<DelayedCallbackController>::CreateInstance();
        RegisterRewardTemplates(engine.GetTemplates());
    }
    ~TutorialLevelUpTest() override {
        engine.Shutdown();
        Singleton<DelayedCallbackController>::DestroyInstance();
    }
    // What the gameplay controller does on the tutorial's merge.
    UIPopup& LevelUp() {
        RewardList rewards;
        rewards._rewards = {Reward::OfSkillPoints(1)};
        auto map = std::make_shared<DataMap>();
        map->Set("rewardList", reward_list_json::ToJson(rewards));
        map->Set("preLevel", 0);
        map->Set("postLevel", 1);
        UIPopup& popup = Manager().DisplayUIPopup(UILevelUp::PREFAB_PATH, map);
        Messenger::Broadcast(NEXT);
        return popup;
    }
};

TEST_F(TutorialLevelUpTest, TheLevelUpAndItsScreenClosingLandOnTheWaitAndTheSkillPointSteps) {
    UITutorial& tutorial = StartTutorial();
    while (tutorial.GetCurrentStepIndex() < 3) Messenger::Broadcast(NEXT);
    ASSERT_EQ(ShownStep(), "TutorialStep_Merge");
    Seconds(3.5f);
    UIPopup& popup = LevelUp();
    EXPECT_EQ(ShownStep(), "TutorialStep_LevelUp");
    Seconds(1.2f);
    engine.StepFrame(STEP, true);
    if (const char* dir = std::getenv("BW_TUTORIAL_SCREENSHOT_DIR")) {
        engine.SaveFrame(std::filesystem::path(dir) / "08_level_up_screen.png");
    }
    EXPECT_EQ(ShownStep(), "TutorialStep_LevelUp");
    GameObject* next = popup.GetGameObject().FindDescendant("ButtonContinue");
    ASSERT_NE(next, nullptr);
    TapObject(*next);
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
    EXPECT_EQ(ShownStep(), "TutorialStep_SkillPoint");
    EXPECT_EQ(tutorial.GetCurrentStepIndex(), 5);
}

}  // namespace
}  // namespace bramblewick::testing
