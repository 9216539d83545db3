// Draws the store strip and the store popups over the board backdrop; with
// BW_STORE_SCREENSHOT_DIR set the frames are kept for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/templates/ui/UiLayout.h"
#include "platform/listview/HorizontalListView.h"
#include "tests/ui/screens/StoreTestFixture.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/stores/UIPointsStore.h"
#include "ui/screens/stores/UISkillPointsStore.h"
#include "ui/screens/stores/UIStorePurchaseElement.h"

namespace bramblewick::testing {
namespace {

class StoreShotsTest : public StoreFixture {
protected:
    static bool Within(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.XMax() <= outer.XMax() + 0.01f &&
               inner.YMax() <= outer.YMax() + 0.01f;
    }
    static std::string Describe(const Rect& r) {
        return "[" + std::to_string(r.x) + ".." + std::to_string(r.XMax()) + " x " + std::to_string(r.y) + ".." +
               std::to_string(r.YMax()) + "]";
    }
    void Shot(const std::string& name) {
        engine.StepFrame(STEP, true);
        if (const char* dir = std::getenv("BW_STORE_SCREENSHOT_DIR")) {
            engine.SaveFrame(std::filesystem::path(dir) / (name + ".png"));
        }
    }
};

TEST_F(StoreShotsTest, TheStripAndThePopupsDraw) {
    GameObject& backdrop = ui_layout::Fill(*canvas, "Backdrop");
    ui_layout::Picture(backdrop, "Images/Backgrounds/forest_board").SetPreserveAspect(false);
    core->GetSoftCurrencyController().AddAmount(LInt(2000));
    core->GetHardCurrencyController().AddAmount(3);
    core->GetElementsController()._playerLevel = 5;
    BuildStoreStrip(*canvas);
    Frames(3);
    Shot("store_strip");
    canvas->FindDescendant("StoreList")->GetComponent<HorizontalListView>()->SetScrollOffset(800.0f);
    Frames(1);
    Shot("store_strip_scrolled");
    const Color wood = engine.ReadPixel({540.0f, 20.0f});
    const Color board = engine.ReadPixel({540.0f, 1000.0f});
    EXPECT_NE(wood.r, board.r);

    auto& points = OpenStore<UIPointsStore>(UIPointsStore::PREFAB_PATH);
    Shot("points_store");
    points.OnPurchaseButtonClick();
    Settle();
    Shot("points_confirm");
    Manager().HideAll();
    Frames(2);

    auto& skills = OpenStore<UISkillPointsStore>(UISkillPointsStore::PREFAB_PATH);
    skills.OnIncreaseAmountClick();
    core->GetHardCurrencyController().AddAmount(20);
    Frames(1);
    Shot("skill_points_store");
    skills.OnPurchaseButtonClick();
    Settle();
    Shot("skill_points_confirm");
}

// The longest button words of the six languages stay on one line inside the cards.
TEST_F(StoreShotsTest, TheCardsReadInEveryLanguage) {
    core->GetSoftCurrencyController().AddAmount(LInt(2000));
    core->GetElementsController()._playerLevel = 5;
    for (const int32_t language : {SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                   SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE}) {
        Singleton<GameSettings>::Get()->SetLanguage(language);
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        BuildStoreStrip(*canvas);
        Frames(2);
        canvas->FindDescendant("StoreList")->GetComponent<HorizontalListView>()->SetScrollOffset(500.0f);
        Frames(1);
        Shot("store_strip_" + LocalizationDB::LanguageTypeToString(language));
        GameObject* strip = canvas->FindDescendant("StoreStrip");
        ASSERT_NE(strip, nullptr);
        // Every label shown on a card: one line, inside its button, and the button inside the card.
        std::set<std::string> looks;
        for (const UIStorePurchaseElement* card : strip->GetComponentsInChildren<UIStorePurchaseElement>()) {
            const Rect cardRect = card->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
            for (const Text* label : card->GetGameObject().GetComponentsInChildren<Text>()) {
                if (label->GetText().empty()) continue;
                const GameObject& object = label->GetGameObject();
                const GameObject* holder = object.GetParent();
                const Rect box = holder->GetComponent<RectTransform>()->GetWorldRect();
                const Rect drawn = label->GetDrawnRect();
                SCOPED_TRACE(LocalizationDB::LanguageTypeToString(language) + " " + holder->GetName() + "/" +
                             object.GetName() + " \"" + label->GetText() + "\"");
                ASSERT_GT(drawn.width, 0.0f);
                EXPECT_EQ(label->LayOut(engine.GetRenderer()->GetTextRenderer(),
                                        engine.GetRenderer()->GetPainter().GetRenderScale())
                              .block.lines,
                          1);
                EXPECT_TRUE(Within(drawn, box)) << Describe(drawn) << " in " << Describe(box);
                EXPECT_TRUE(Within(drawn, cardRect)) << Describe(drawn) << " in " << Describe(cardRect);
                if (object.GetName() == "Label") looks.insert(holder->GetName());
            }
        }
        // The cards shown hold every look a card can take.
        EXPECT_EQ(looks, (std::set<std::string>{"ButtonBuySC", "ButtonNotEnough", "ButtonLocked"}));
        engine.Destroy(*strip);
        Frames(1);
        for (const char* path : {UIPointsStore::PREFAB_PATH, UISkillPointsStore::PREFAB_PATH}) {
            Manager().DisplayUIPopup(path);
            Settle();
            Shot(std::string(path == UIPointsStore::PREFAB_PATH ? "points_store_" : "skill_points_store_") +
                 LocalizationDB::LanguageTypeToString(language));
            Manager().HideAll();
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace bramblewick::testing
