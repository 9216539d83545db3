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
#include "data/settings/GameSettings.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/rewards/UIGameOver.h"
#include "ui/screens/rewards/UILevelUp.h"
#include "ui/screens/rewards/UIOfflineEarnings.h"

namespace bramblewick::testing {
namespace {

// In each language the game ships.
class RewardShotsTest : public RewardFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        // The language has to be set before the texts are loaded, as the load is given no language
        // of its own.
        Singleton<GameSettings>::Get()->SetLanguage(GetParam());
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
    }
    // Edges that touch count as inside, and 0.01 of slack on each side absorbs rounding in the
    // float coordinates.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.XMax() <= outer.XMax() + 0.01f &&
               inner.YMax() <= outer.YMax() + 0.01f;
    }
    // Lays the text out with the engine's own text renderer and render scale, so the line count is
    // that of the drawn frame and not of an estimate.
    int LinesOf(const Text& text) {
        return text.LayOut(engine.GetRenderer()->GetTextRenderer(), engine.GetRenderer()->GetPainter().GetRenderScale())
            .block.lines;
    }
};

TEST_P(RewardShotsTest, EveryRewardScreenDrawsOverTheBoard) {
    // Added before any popup is opened, so the screens are drawn over it.
    GameObject& backdrop = canvas->AddChild("Backdrop");
    ui_layout::FillRoot(backdrop);
    ui_layout::Picture(backdrop, "Images/Backgrounds/forest_board").SetPreserveAspect(false);
    // Null when the variable is not set: nothing is saved then, but every frame is still rendered
    // and checked.
    const char* dir = std::getenv("BW_REWARD_SCREENSHOT_DIR");
    const std::string code = LocalizationDB::LanguageTypeToString(GetParam());
    // Steps one frame with drawing switched on, which the Frames helper leaves off, and only then
    // saves the picture and reads the pixel. English files carry the plain name, such as
    // alert.png; other languages add an underscore and their code.
    const auto shot = [&](const std::string& name) {
        engine.StepFrame(STEP, true);
        if (dir != nullptr) engine.SaveFrame(std::filesystem::path(dir) / (name + (code == "en" ? "" : "_" + code) + ".png"));
        return engine.ReadPixel({540.0f, 960.0f});
    };
    // Taken while no popup is open, this is the colour that each screen must change.
    const Color board = shot("board");
    const LocalizationDB& texts = *Singleton<LocalizationDB>::Get();

    auto levelUp = RewardMap({Reward::OfSkillPoints(1), Reward::OfElement(6), Reward::OfHC(3),
                              Reward::OfPoints(LInt(1234567))});
    levelUp->Set("preLevel", 9);
    levelUp->Set("postLevel", 10);
    auto gameOver = std::make_shared<DataMap>();
    gameOver->Set("preLevel", 59);
    // Late in the game: a level-up to the last level and a day away pay amounts of many digits.
    auto lateLevelUp = RewardMap({Reward::OfSkillPoints(3), Reward::OfElement(56), Reward::OfHC(120),
                                  Reward::OfPoints(LInt(22389, 7))});
    lateLevelUp->Set("preLevel", 58);
    lateLevelUp->Set("postLevel", 59);
    // Shared by three screens: under the alert, before accepting and after it. They differ only in
    // the two flags of their Screen entry.
    auto offline = RewardMap({Reward::OfPoints(LInt(1500)), Reward::OfPoints(LInt(3000)),
                              Reward::OfPoints(LInt(4500)), Reward::OfPoints(LInt(250000))});
    auto lateOffline = RewardMap({Reward::OfPoints(LInt(676794, 6)), Reward::OfPoints(LInt(11824, 7)),
                                  Reward::OfPoints(LInt(22389, 7)), Reward::OfPoints(LInt(778839, 7))});
    auto oneTier = RewardMap({Reward::OfPoints(LInt(3750))});
    auto alert = std::make_shared<DataMap>();
    alert->Set("value", 3);
    // The map is first the source of the value put into the text and then the alert's own data, so
    // "value" has to be set before the text is fetched.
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
        // 34 of the 60 opening frames. The picture is only kept for a look; its pixel is not
        // compared.
        Frames(34);
        shot("level_up_opening");
        popup.Hide();
        Frames(2);
    }
    for (const Screen& s : {Screen{"level_up", UILevelUp::PREFAB_PATH, levelUp, false, false},
                            Screen{"level_up_late", UILevelUp::PREFAB_PATH, lateLevelUp, false, false},
                            Screen{"game_over", UIGameOver::PREFAB_PATH, gameOver, false, false},
                            Screen{"offline_with_alert", UIOfflineEarnings::PREFAB_PATH, offline, true, false},
                            Screen{"offline_before_accept", UIOfflineEarnings::PREFAB_PATH, offline, false, false},
                            Screen{"offline_earnings", UIOfflineEarnings::PREFAB_PATH, offline, false, true},
                            Screen{"offline_earnings_late", UIOfflineEarnings::PREFAB_PATH, lateOffline, false, true},
                            Screen{"offline_one_tier", UIOfflineEarnings::PREFAB_PATH, oneTier, false, true},
                            Screen{"alert", UIAlert::PREFAB_PATH, alert, false, false},
                            Screen{"confirm", UIConfirm::PREFAB_PATH, confirm, false, false}}) {
        UIPopup& popup = Manager().DisplayUIPopup(s.path, s.map);
        // Opened after the screen, so it lies on top of it. The alert is the only second popup in
        // this test.
        UIPopup* onTop = s.withAlert ? &Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, alert) : nullptr;
        // 80 frames are 1.33 s, past the opening of one second.
        Frames(80);
        if (s.accepted) {
            Messenger::Broadcast(Messages::ON_ACCEPT_OFFLINE_EARNINGS);
            // Four rewards appear at 0, 1000, 2000 and 3000 ms, so 4000 ms reveals them all; the
            // frames after it let their animations run.
            AdvanceClock(4000.0);
            Frames(40);
        }
        EXPECT_NE(shot(s.name), board) << s.name;
        // Titles stay on their ribbon's one line; every amount shown lies inside its card.
        for (const Text* text : popup.GetGameObject().GetComponentsInChildren<Text>()) {
            // An empty text draws nothing, so it has no lines or extent to check.
            if (text->GetText().empty()) continue;
            const GameObject& object = text->GetGameObject();
            // Puts the screen, the object and its text into each failure, which is needed to find
            // the language and the label that does not fit.
            SCOPED_TRACE(std::string(s.name) + " " + object.GetName() + " \"" + text->GetText() + "\"");
            if (object.GetName() == "Title") {
                EXPECT_EQ(LinesOf(*text), 1);
            }
            if (object.GetName() == "Amount") {
                // The card is the direct parent of the amount. The rectangle compared with it is
                // that of the drawn text, because long amounts could run past a text box that
                // itself lies inside.
                const Rect card = object.GetParent()->GetComponent<RectTransform>()->GetWorldRect();
                EXPECT_TRUE(Inside(text->GetDrawnRect(), card));
            }
        }
        // The time-away alert leaves the title of the screen under it in view.
        if (onTop != nullptr) {
            const GameObject* title = popup.GetGameObject().FindDescendant("Title");
            // Stops here if the title is missing, as the next line reads its text component.
            ASSERT_NE(title, nullptr);
            const Rect titleRect = title->GetComponent<Text>()->GetDrawnRect();
            for (const Image* picture : onTop->GetGameObject().GetComponentsInChildren<Image>()) {
                const GameObject& object = picture->GetGameObject();
                // The alert's Background is left out of the check by name. Pictures without a
                // RectTransform are skipped because the next line reads their rectangle.
                if (object.GetName() == "Background" || !picture->GetRectTransform()) continue;
                const Rect r = picture->GetRectTransform()->GetWorldRect();
                // All four comparisons are strict, so rectangles that only share an edge do not
                // overlap: 0 to 10 beside 10 to 20 fails at 10 < 10.
                const bool overlaps = r.x < titleRect.XMax() && titleRect.x < r.XMax() && r.y < titleRect.YMax() &&
                                      titleRect.y < r.YMax();
                EXPECT_FALSE(overlaps) << object.GetName();
            }
        }
        // The alert goes first, then the screen beneath it; both must be gone before the next
        // screen is opened and compared with the bare board.
        if (onTop != nullptr) onTop->Hide();
        popup.Hide();
        Frames(2);
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << s.name;
    }
}

// Runs the whole sequence once for each language, each time with a new fixture. The language code
// becomes the last part of the test's name, so the codes must differ from one another.
INSTANTIATE_TEST_SUITE_P(Languages, RewardShotsTest,
                         ::testing::Values(SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                           SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE),
                         [](const ::testing::TestParamInfo<int32_t>& param) {
                             return LocalizationDB::LanguageTypeToString(param.param);
                         });

}  // namespace
}  // namespace bramblewick::testing
