// The HUD starts the tutorial for a new player only, and once: the overlay it makes is this one.
#include <gtest/gtest.h>

#include "board/HudController.h"
#include "content/templates/board/HudTemplates.h"
#include "tests/ui/screens/TutorialTestFixture.h"

namespace bramblewick::testing {
namespace {

class TutorialHudTest : public TutorialFixture {
protected:
    int Overlays() {
        int count = 0;
        for (std::size_t i = 0; i < canvas->GetChildCount(); ++i) {
            const GameObject* child = canvas->GetChild(i);
            if (child->GetName() == "UITutorial" && !child->IsDestroyed()) ++count;
        }
        return count;
    }
};

TEST_F(TutorialHudTest, ANewPlayerGetsOneTutorialAndAPlayerWhoFinishedItNone) {
    RegisterHudTemplates(engine.GetTemplates());
    HudController& hud = BuildHudLayout(*canvas);
    Frames(1);
    hud.OnLoadingCompleted();
    hud.OnLoadingCompleted();
    Frames(1);
    ASSERT_EQ(Overlays(), 1);
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(ShownStep(), "TutorialStep_Introduction");
    Tutorial()->OnSkipTutorialButton();
    Frames(1);
    EXPECT_EQ(Overlays(), 0);

    // The next visit to the board, after a restart that read the save back.
    Misc()._hasFinishedTutorial = false;
    ASSERT_TRUE(Persistency().Load());
    engine.Destroy(hud.GetGameObject());
    Frames(1);
    HudController& again = BuildHudLayout(*canvas);
    Frames(1);
    again.OnLoadingCompleted();
    Frames(1);
    EXPECT_EQ(Overlays(), 0);
}

}  // namespace
}  // namespace bramblewick::testing
