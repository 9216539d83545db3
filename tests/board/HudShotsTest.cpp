// The game scene's HUD and overlays drawn over the real board. Set BW_HUD_SCREENSHOT_DIR to
// keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/UIBoosterIndicator.h"
#include "board/UIPointsProgressBar.h"
#include "board/UISCAnimationController.h"
#include "tests/board/HudFixture.h"

namespace bramblewick::hud_test {
namespace {

// Turns on both flags of the base fixture, since pictures need a rendering engine and the board's
// tiles and creatures behind the HUD.
class HudShotsTest : public HudTest {
protected:
    HudShotsTest() : HudTest(true, true) {}

    // Drawing the frame also advances the game by one step, so each shot costs 1/60 s. The frame
    // is drawn even when the variable is unset, and then just the saving is skipped.
    void Shot(const std::string& name) {
        engine.StepFrame(STEP, true);
        if (const char* dir = std::getenv("BW_HUD_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine.SaveFrame(std::filesystem::path(dir) / (name + ".png")));
        }
    }
};

TEST_F(HudShotsTest, TheHudWithValuesAndTheOverlaysOfProducingCreatures) {
    MergeElementsController& warehouse = core->GetElementsController();
    warehouse._playerLevel = 11;
    core->GetSoftCurrencyController()._currentAmount = LInt(1234567);
    core->GetSkillPointsController()._currentAmount = 3;
    core->GetHardCurrencyController()._currentAmount = 250;
    Misc()._hasPendingSkillPointCheckOut = true;
    // One level per slot: the creatures in slots 0 to 2 will produce and those in slots 3 to 5
    // stay idle. They are placed before OpenHud, so the board finds them when it starts.
    const int levels[] = {11, 9, 7, 4, 2, 0};
    for (int slot = 0; slot < 6; ++slot) {
        auto element = warehouse.AddGameElementAt(MergeElementDescriptor::Element, levels[slot], slot);
        element->MarkAsOld();
        element->SetState(slot < 3 ? MergeElementRuntime::Producing : MergeElementRuntime::Idle);
        // Spreads the rings out: the three producing creatures start at 0.30, 0.55 and 0.80 of
        // their cycle.
        element->_runtimeProductionScTime = element->GetProductionTime() * (0.3f + 0.25f * static_cast<float>(slot));
    }
    // Slot 1 gets the speed booster and slot 2 the points booster, so one picture holds a plain
    // ring and both boosted looks.
    warehouse.GetSlot(1)._element->ActivateBooster(BoostersType::Speed, 0);
    warehouse.GetSlot(2)._element->ActivateBooster(BoostersType::Points, 0);
    OpenHud();
    Frames(30);

    // These pointers are kept for the whole test, which holds as long as no creature stops
    // producing or leaves the board.
    auto bars = engine.GetWorld().FindObjectsOfType<UIPointsProgressBar>();
    auto indicators = engine.GetWorld().FindObjectsOfType<UIBoosterIndicator>();
    // An assertion that stops the test, because bars[0] is read further down.
    ASSERT_EQ(bars.size(), 3u) << "one ring per producing creature";
    for (UIPointsProgressBar* bar : bars) bar->DisplayPoints(LInt(12345).GetStringValue(false, true));
    for (UIBoosterIndicator* indicator : indicators) {
        // The indicator holds a weak reference to its creature. Comparing the locked pointer picks
        // the right one whatever order the search returned.
        if (indicator->_elementRuntime.lock() == warehouse.GetSlot(2)._element) {
            indicator->DisplayBooster(BoostersType::Points, 50);
        }
    }
    // The star starts where the first ring stands. The twelve frames that follow are 0.2 s, early
    // in the pop-ups' show.
    gameCanvas->_scAnimationController->StartAnimation(bars[0]->GetGameObject().GetPosition());
    Frames(12);
    Shot("hud_overlays");

    // Later: the boosted creature's points in red, a speed booster landing on an idle creature.
    Frames(120);
    // The 120 frames before this are two seconds, longer than a points or booster pop-up lasts, so
    // the new texts do not mix with the old ones.
    for (UIPointsProgressBar* bar : bars) bar->DisplayPoints(LInt(24690).GetStringValue(false, true));
    for (UIBoosterIndicator* indicator : indicators) {
        if (indicator->_elementRuntime.lock() == warehouse.GetSlot(3)._element) {
            indicator->DisplayBooster(BoostersType::Speed, 25);
        }
    }
    Frames(40);
    Shot("hud_overlays_boosted");

    // Late in the game a production is worth nine characters and more: the bubble holds them.
    Frames(120);
    const std::vector<std::string> late = {"778.839 M", LInt(676794, 6).GetStringValue(false, true),
                                           LInt(888888, 12).GetStringValue(false, true)};
    // With three rings and three texts each ring gets its own. The remainder keeps the index in
    // range for any number of rings.
    for (std::size_t i = 0; i < bars.size(); ++i) bars[i]->DisplayPoints(late[i % late.size()]);
    Frames(40);
    Shot("hud_overlays_late");
    for (UIPointsProgressBar* bar : bars) {
        for (const Text* text : bar->GetGameObject().GetComponentsInChildren<Text>()) {
            // The rectangle of the text object is the room it has, while the drawn rectangle is
            // what the glyphs cover. With a room from x 100 to 300, the glyphs must lie between
            // 116 and 284.
            const Rect bubble = text->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
            const Rect drawn = text->GetDrawnRect();
            SCOPED_TRACE(text->GetText());
            // An empty text would pass the bounds below without proving anything, so it has to
            // fail here.
            EXPECT_GT(drawn.width, 0.0f);
            // Inside the bubble and clear of its round ends.
            EXPECT_TRUE(drawn.x >= bubble.x + 16.0f && drawn.XMax() <= bubble.XMax() - 16.0f && drawn.y >= bubble.y &&
                        drawn.YMax() <= bubble.YMax());
        }
    }

    // The HUD band stays on screen and readable.
    for (const char* name : {"HudLevel", "HudPoints", "HudPointsPerSecond", "HudSkillPoints", "HudHC",
                             "ButtonPoints", "ButtonSkillPoints", "ButtonAddSkillPoints", "ButtonHC", "ButtonOptions",
                             "ButtonSkillTree"}) {
        // On a screen of 1080 by 1920 with y growing upwards, the band is the top 220 units.
        const Rect rect = Find(name).GetComponent<RectTransform>()->GetWorldRect();
        EXPECT_TRUE(rect.x >= 0.0f && rect.XMax() <= 1080.0f && rect.y >= 1700.0f && rect.YMax() <= 1920.0f) << name;
    }
    // The widest values the game can reach still fit their pills.
    warehouse._playerLevel = 59;
    // Written straight into the core, as no play in a test would reach them. Two frames later the
    // HUD has taken them over.
    core->GetSoftCurrencyController()._currentAmount = LInt::MAX();
    core->GetSkillPointsController()._currentAmount = 999;
    core->GetHardCurrencyController()._currentAmount = 99999;
    Frames(2);
    Shot("hud_extremes");
    for (const char* name : {"HudPoints", "HudSkillPoints", "HudHC"}) {
        const Text& text = *Find(name).GetComponent<Text>();
        const Rect room = Find(name).GetComponent<RectTransform>()->GetWorldRect();
        // Here the glyphs may use the full width of the rectangle, without the 16 units the
        // bubbles keep free at each end.
        const Rect drawn = text.GetDrawnRect();
        EXPECT_GT(drawn.width, 0.0f) << name;
        EXPECT_TRUE(drawn.x >= room.x && drawn.XMax() <= room.XMax() && drawn.y >= room.y && drawn.YMax() <= room.YMax())
            << name << " \"" << text.GetText() << "\"";
    }

    const Rect strip = Find("ArenaCapacity").GetComponent<RectTransform>()->GetWorldRect();
    // The strip has to end at 1695, which leaves at least 5 units to the lower edge of the band at
    // 1700.
    EXPECT_TRUE(strip.y >= 1625.0f && strip.YMax() <= 1695.0f);
}

}  // namespace
}  // namespace bramblewick::hud_test
