// Renders the reward screens over the board's backdrop; with BW_REWARD_SCREENSHOT_DIR set the
// frames are kept for a look. Every screen must change the middle of the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/templates/ui/UiLayout.h"
#include "base/MessageNames.h"
#include "tests/ui/screens/RewardTestFixture.h"
#include "base/Messenger.h"
#include "data/localization/LocalizationDB.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/rewards/UIGameOver.h"
#include "ui/screens/rewards/UILevelUp.h"
#include "ui/screens/rewards/UIOfflineEarnings.h"

namespace bramblewick::testing {
namespace {

class RewardShotsTest : public RewardFixture {};

TEST_F(RewardShotsTest, EveryRewardScreenDrawsOverTheBoard) {
    GameObject& backdrop = canvas->AddChild("Backdrop");
    ui_layout::FillRoot(backdrop);
    ui_layout::Picture(backdrop, "Images/Backgrounds/forest_board").SetPreserveAspect(false);
    const char* dir = std::getenv("BW_REWARD_SCREENSHOT_DIR");
    const auto shot = [&](const std::string& name) {
        engine.StepFrame(STEP, true);
        if (dir != nullptr) engine.SaveFrame(std::filesystem::path(dir) / (name + ".png"));
        return engine.ReadPixel({540.0f, 960.0f});
    };
    const Color board = shot("board");
    const LocalizationDB& texts = *Singleton<LocalizationDB>::Get();

    auto levelUp = RewardMap({Reward::OfSkillPoints(1), Reward::OfElement(6), Reward::OfHC(3),
                              Reward::OfPoints(LInt(1234567))});
    levelUp->Set("preLevel", 9);
    levelUp->Set("postLevel", 10);
    auto gameOver = std::make_shared<DataMap>();
    gameOver->Set("preLevel", 59);
    auto offline = RewardMap({Reward::OfPoints(LInt(1500)), Reward::OfPoints(LInt(3000)),
                              Reward::OfPoints(LInt(4500)), Reward::OfPoints(LInt(250000))});
    auto alert = std::make_shared<DataMap>();
    alert->Set("value", 3);
    alert->Set("Description", texts.GetLocalization("UIOfflineEarnings_description", *alert));
    auto confirm = std::make_shared<DataMap>();
    confirm->Set("Description", texts.GetLocalization("Alert_delete_element"));

    struct Screen {
        const char* name;
        std::string path;
        std::shared_ptr<DataMap> map;
        bool withAlert;
        bool accepted;
    };
    // Half-way through the opening: the slots pop in one after another.
    {
        UIPopup& popup = Manager().DisplayUIPopup(UILevelUp::PREFAB_PATH, levelUp);
        Frames(34);
        shot("level_up_opening");
        popup.Hide();
        Frames(2);
    }
    for (const Screen& s : {Screen{"level_up", UILevelUp::PREFAB_PATH, levelUp, false, false},
                            Screen{"game_over", UIGameOver::PREFAB_PATH, gameOver, false, false},
                            Screen{"offline_with_alert", UIOfflineEarnings::PREFAB_PATH, offline, true, false},
                            Screen{"offline_before_accept", UIOfflineEarnings::PREFAB_PATH, offline, false, false},
                            Screen{"offline_earnings", UIOfflineEarnings::PREFAB_PATH, offline, false, true},
                            Screen{"alert", UIAlert::PREFAB_PATH, alert, false, false},
                            Screen{"confirm", UIConfirm::PREFAB_PATH, confirm, false, false}}) {
        UIPopup& popup = Manager().DisplayUIPopup(s.path, s.map);
        UIPopup* onTop = s.withAlert ? &Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, alert) : nullptr;
        Frames(80);
        if (s.accepted) {
            Messenger::Broadcast(Messages::ON_ACCEPT_OFFLINE_EARNINGS);
            AdvanceClock(4000.0);
            Frames(40);
        }
        EXPECT_NE(shot(s.name), board) << s.name;
        if (onTop != nullptr) onTop->Hide();
        popup.Hide();
        Frames(2);
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << s.name;
    }
}

}  // namespace
}  // namespace bramblewick::testing
