// Draws every step of the tutorial over the board's backdrop, the HUD and the store strip, the
// overlay made by the HUD as in the game; with BW_TUTORIAL_SCREENSHOT_DIR set the frames are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/HudController.h"
#include "base/MessageNames.h"
#include "content/templates/board/BoardTemplates.h"
#include "content/templates/board/HudTemplates.h"
#include "content/templates/screens/StoreTemplates.h"
#include "content/templates/ui/UiLayout.h"
#include "tests/ui/screens/TutorialTestFixture.h"

namespace bramblewick::testing {
namespace {

// In each language the game ships: a new player meets these screens first.
class TutorialShotsTest : public TutorialFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        Singleton<GameSettings>::Get()->SetLanguage(GetParam());
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
    }
    void Shot(const std::string& name) {
        engine.StepFrame(STEP, true);
        if (const char* dir = std::getenv("BW_TUTORIAL_SCREENSHOT_DIR")) {
            const std::string code = LocalizationDB::LanguageTypeToString(GetParam());
            engine.SaveFrame(std::filesystem::path(dir) / (name + (code == "en" ? "" : "_" + code) + ".png"));
        }
    }
    // A creature standing on the board, as its view would draw it.
    FakeArenaElement& Creature(Vector2 at, bool hatched = true) {
        FakeArenaElement& view = AddView(at, 0, hatched);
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

TEST_P(TutorialShotsTest, EveryStepDraws) {
    // The board: every element the core adds gets a view on its tile, as the arena makes it.
    const Callback<MergeElementRuntimePool*> board([this](MergeElementRuntimePool* slot) {
        const auto& pool = core->GetElementsController().GetPool();
        const auto index = std::find_if(pool.begin(), pool.end(), [slot](const auto& s) { return s.get() == slot; }) - pool.begin();
        Creature(board_layout::TileScreenPosition(static_cast<int>(index)), false)._element = slot->_element.get();
    });
    Messenger::AddListener<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, board);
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
    // Nothing of the introduction lies on the store strip's cards and prices at the bottom.
    for (const Text* text : Tutorial()->GetGameObject().GetComponentsInChildren<Text>()) {
        if (text->GetText().empty()) continue;
        EXPECT_GT(text->GetDrawnRect().y, 420.0f) << text->GetGameObject().GetName() << " \"" << text->GetText() << "\"";
    }
    TapObject(*InShownStep("TutorialNextButton"));

    Seconds(1.5f);
    Shot("03_produce_focusing");
    Seconds(2.0f);
    Shot("04_produce");
    // The spotlight is on the tile where the new creature hatches, the board's first.
    const Vector2 tile = board_layout::TileScreenPosition(0);
    const float hole = Brightness({tile.x + 90.0f, tile.y - 90.0f});  // the grass beside the creature
    EXPECT_GT(hole, Brightness(BOARD_CENTRE) + 0.3f);
    EXPECT_GT(hole, Brightness(board_layout::TileScreenPosition(4)) + 0.3f);
    Messenger::Broadcast(Messages::ON_TUTORIAL_ELEMENT_PRODUCING);

    core->GetSoftCurrencyController().AddAmount(LInt(40));
    Seconds(3.6f);
    Shot("05_buy");
    // The buy button's label reads on one line inside the button, whatever the language.
    {
        GameObject& buy = *InShownStep("TutorialBuyButton");
        const Text& label = *buy.FindDescendant("Label")->GetComponent<Text>();
        const Rect face = buy.GetComponent<RectTransform>()->GetWorldRect();
        const Rect drawn = label.GetDrawnRect();
        EXPECT_EQ(label.LayOut(engine.GetRenderer()->GetTextRenderer(), engine.GetRenderer()->GetPainter().GetRenderScale())
                      .block.lines,
                  1);
        EXPECT_TRUE(drawn.x >= face.x && drawn.XMax() <= face.XMax() && drawn.y >= face.y && drawn.YMax() <= face.YMax())
            << label.GetText();
    }
    TapObject(*InShownStep("TutorialBuyButton"));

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
    Messenger::RemoveListener<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, board);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialShotsTest,
                         ::testing::Values(SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                           SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE),
                         [](const ::testing::TestParamInfo<int32_t>& param) {
                             return LocalizationDB::LanguageTypeToString(param.param);
                         });

}  // namespace
}  // namespace bramblewick::testing
