// Draws every step of the tutorial over the board's backdrop, the HUD and the store strip, the
// overlay made by the HUD as in the game; with BW_TUTORIAL_SCREENSHOT_DIR set the frames are kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/HudController.h"
#include "base/MessageNames.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/screens/StoreTemplates.h"
#include "content/templates/ui/UiLayout.h"
#include "tests/ui/screens/TutorialTestFixture.h"

namespace bramblewick::testing {
namespace {

class TutorialShotsTest : public TutorialFixture {
protected:
    void Shot(const std::string& name) {
        engine.StepFrame(STEP, true);
        if (const char* dir = std::getenv("BW_TUTORIAL_SCREENSHOT_DIR")) {
            engine.SaveFrame(std::filesystem::path(dir) / (name + ".png"));
        }
    }
    // A creature standing on the board, as its view would draw it.
    FakeArenaElement& Creature(Vector2 at) {
        FakeArenaElement& view = AddView(at, 0);
        const std::string& sprite = Singleton<DataBase>::Get()->_levelsResourcesDB._levelsResources[0]._sprite;
        ui_layout::Picture(view.GetGameObject(), sprite).SetRaycastTarget(false);
        return view;
    }
    static void MoveOnto(GameObject& pivot, const GameObject& target) {
        const Vector2 centre = target.GetComponent<RectTransform>()->GetWorldRect().Center();
        pivot.SetPosition({centre.x, centre.y, 0.0f});
    }
    float Brightness(Vector2 at) {
        const Color c = engine.ReadPixel(at);
        return c.r + c.g + c.b;
    }
};

TEST_F(TutorialShotsTest, EveryStepDraws) {
    GameObject& backdrop = ui_layout::Fill(*canvas, "Backdrop");
    ui_layout::Picture(backdrop, "Images/Backgrounds/forest_board").SetPreserveAspect(false);
    RegisterStoreTemplates(engine.GetTemplates());
    RegisterHudTemplates(engine.GetTemplates());
    BuildStoreStrip(*canvas);
    HudController& hud = BuildHudLayout(*canvas);
    Frames(2);
    // Where the game's layout puts the pivots: over the HUD's skill points and the first card.
    GameObject* skillPoints = canvas->FindDescendant("ButtonSkillPoints");
    ASSERT_NE(skillPoints, nullptr);
    MoveOnto(*gameCanvas->_tutorialPivots._hudSkillPointPivot, *skillPoints);
    GameObject* firstCard = canvas->FindDescendant("StoreCard_0");
    if (firstCard != nullptr) MoveOnto(*gameCanvas->_tutorialPivots._storeLeftPivot, *firstCard);

    hud.StartTutorial();
    Frames(1);
    ASSERT_NE(Tutorial(), nullptr);
    Seconds(1.0f);
    Shot("01_introduction_1");
    Seconds(4.0f);
    Shot("02_introduction_2");
    TapObject(*InShownStep("TutorialNextButton"));

    Creature({330.0f, 1000.0f});
    Seconds(1.5f);
    Shot("03_produce_focusing");
    Seconds(2.0f);
    Shot("04_produce");
    const float hole = Brightness(BOARD_CENTRE);
    const float shade = Brightness({60.0f, 1500.0f});
    EXPECT_GT(hole, shade + 0.3f);
    Messenger::Broadcast(Messages::ON_TUTORIAL_ELEMENT_PRODUCING);

    core->GetSoftCurrencyController().AddAmount(LInt(40));
    Seconds(3.6f);
    Shot("05_buy");
    TapObject(*InShownStep("TutorialBuyButton"));

    Creature({750.0f, 1150.0f});
    Seconds(3.2f);
    Shot("06_merge");
    Seconds(0.8f);
    Shot("07_merge_dragging");
    Messenger::Broadcast(NEXT);
    Frames(2);
    Shot("08_level_up_wait");
    Messenger::Broadcast(NEXT);
    Seconds(3.6f);
    Shot("09_skill_point");
    TapObject(*InShownStep("TutorialNextButton"));
    Seconds(3.6f);
    Shot("10_congratulations");
    TapObject(*InShownStep("TutorialNextButton"));
    Frames(1);
    Shot("11_after");
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(UITutorial::HasFinishedTutorial());
}

}  // namespace
}  // namespace bramblewick::testing
