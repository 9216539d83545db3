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

// Renders the strip and both store popups in several game states and, for the strip, measures
// whether the words on the cards fit. A test sets balances and level, builds the strip, lets
// frames run, then takes a shot and passes the strip to CheckCardsRead, which returns the set of
// button looks it saw. Comparing that set exactly proves that the wanted card states were really
// on view when the texts were measured. For each language the table is loaded before the strip is
// built, and the old strip is destroyed before the next one.
class StoreShotsTest : public StoreFixture {
protected:
    // Touching edges count as inside, and each side may overshoot by 0.01 to absorb float
    // rounding: an inner left edge at 9.995 passes against an outer one at 10.
    static bool Within(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.XMax() <= outer.XMax() + 0.01f &&
               inner.YMax() <= outer.YMax() + 0.01f;
    }
    // Every text shown on a card: one line, inside what holds it (its button, or the card), and
    // inside the card. The looks shown are returned (the buttons whose labels were seen).
    std::set<std::string> CheckCardsRead(const GameObject& strip, int32_t language) {
        std::set<std::string> looks;
        for (const UIStorePurchaseElement* card : strip.GetComponentsInChildren<UIStorePurchaseElement>()) {
            const Rect cardRect = card->GetGameObject().GetComponent<RectTransform>()->GetWorldRect();
            // The callers compare the returned looks exactly, so this relies on the search leaving
            // out the labels of hidden buttons.
            for (const Text* label : card->GetGameObject().GetComponentsInChildren<Text>()) {
                // An empty text has nothing to draw and would fail the width check below.
                if (label->GetText().empty()) continue;
                const GameObject& object = label->GetGameObject();
                const GameObject* holder = object.GetParent();
                const Rect box = holder->GetComponent<RectTransform>()->GetWorldRect();
                const Rect drawn = label->GetDrawnRect();
                SCOPED_TRACE(LocalizationDB::LanguageTypeToString(language) + " " + holder->GetName() + "/" +
                             object.GetName() + " \"" + label->GetText() + "\"");
                EXPECT_GT(drawn.width, 0.0f);
                // Lays the label out with the engine's own text renderer and render scale, so the
                // line count is that of the real drawing. It needs its own check because two short
                // lines could still fit inside the box.
                EXPECT_EQ(label->LayOut(engine.GetRenderer()->GetTextRenderer(),
                                        engine.GetRenderer()->GetPainter().GetRenderScale())
                              .block.lines,
                          1);
                EXPECT_TRUE(Within(drawn, box)) << Describe(drawn) << " in " << Describe(box);
                // The holder may itself stick out of the card, so fitting the holder is not
                // enough.
                EXPECT_TRUE(Within(drawn, cardRect)) << Describe(drawn) << " in " << Describe(cardRect);
                // Prices and level numbers are measured like the rest but name no look. A full
                // board's label under "ButtonNotEnough" adds "ButtonNotEnough (board full)", which
                // keeps it apart from the plain one.
                if (object.GetName() == "Label" || object.GetName() == "LabelBoardFull") {
                    looks.insert(holder->GetName() + (object.GetName() == "LabelBoardFull" ? " (board full)" : ""));
                }
            }
        }
        return looks;
    }
    static std::string Describe(const Rect& r) {
        return "[" + std::to_string(r.x) + ".." + std::to_string(r.XMax()) + " x " + std::to_string(r.y) + ".." +
               std::to_string(r.YMax()) + "]";
    }
    // The frame runs even when the variable is unset, so the drawing is exercised in every run and
    // later pixel reads have a current picture. Only the saving depends on the directory.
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
    // A card takes 264 units, so 800 moves the strip on by about three cards.
    canvas->FindDescendant("StoreList")->GetComponent<HorizontalListView>()->SetScrollOffset(800.0f);
    Frames(1);
    Shot("store_strip_scrolled");
    const Color wood = engine.ReadPixel({540.0f, 20.0f});
    const Color board = engine.ReadPixel({540.0f, 1000.0f});
    // Two points far apart must differ in red, which a blank or one-coloured frame would not
    // manage.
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
    // Two skill points at level 5 cost 16 gems. The 3 gems from the start would send the press to
    // the gem shop instead of the confirmation; 23 are enough.
    core->GetHardCurrencyController().AddAmount(20);
    Frames(1);
    Shot("skill_points_store");
    skills.OnPurchaseButtonClick();
    Settle();
    Shot("skill_points_confirm");
}

// The longest button words of the six languages stay on one line inside the cards.
TEST_F(StoreShotsTest, TheCardsReadInEveryLanguage) {
    // With 2,000 points level 1 at 1,500 can be paid and level 2 at 3,900 cannot. No gems are
    // added, which is why "ButtonBuyHC" is absent from the looks expected below.
    core->GetSoftCurrencyController().AddAmount(LInt(2000));
    core->GetElementsController()._playerLevel = 5;
    for (const int32_t language : {SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                   SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE}) {
        Singleton<GameSettings>::Get()->SetLanguage(language);
        // The table is loaded after the language is set and before anything is built, so that the
        // new strip and popups get their words from it.
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        BuildStoreStrip(*canvas);
        Frames(2);
        canvas->FindDescendant("StoreList")->GetComponent<HorizontalListView>()->SetScrollOffset(500.0f);
        Frames(1);
        Shot("store_strip_" + LocalizationDB::LanguageTypeToString(language));
        GameObject* strip = canvas->FindDescendant("StoreStrip");
        ASSERT_NE(strip, nullptr);
        const std::set<std::string> looks = CheckCardsRead(*strip, language);
        // The cards shown hold every look a card can take.
        EXPECT_EQ(looks, (std::set<std::string>{"ButtonBuySC", "ButtonNotEnough", "ButtonLocked"}));
        // The next round looks the strip and its list up by name, so the old ones must be gone by
        // then or the search could find them first.
        engine.Destroy(*strip);
        Frames(1);
        for (const char* path : {UIPointsStore::PREFAB_PATH, UISkillPointsStore::PREFAB_PATH}) {
            Manager().DisplayUIPopup(path);
            Settle();
            // Compares addresses, not characters. That works because path was copied from these
            // same constants.
            Shot(std::string(path == UIPointsStore::PREFAB_PATH ? "points_store_" : "skill_points_store_") +
                 LocalizationDB::LanguageTypeToString(language));
            Manager().HideAll();
            Frames(1);
        }
    }
}

// From the mid game on prices run to many digits; with the board full every card says so.
TEST_F(StoreShotsTest, LateGameCardsReadInEveryLanguage) {
    MergeElementsController& warehouse = core->GetElementsController();
    warehouse._playerLevel = 40;
    // A long game: every level sold for points has been bought many times.
    for (int32_t level = 0; level <= 36; ++level) core->GetStore().SetMergeCost(level, 60);
    // Gives exactly the raised price of level 33, so that card can be paid while dearer ones
    // cannot. It must come after the loop above, which changes the price. Nothing is bought in
    // this test, so every language starts from the same balances.
    core->GetSoftCurrencyController().AddAmount(core->GetStore().GetMergeElementCost(33));
    core->GetHardCurrencyController().AddAmount(40);
    for (const int32_t language : {SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                   SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE}) {
        SCOPED_TRACE(language);
        const std::string code = LocalizationDB::LanguageTypeToString(language);
        Singleton<GameSettings>::Get()->SetLanguage(language);
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        BuildStoreStrip(*canvas);
        Frames(2);
        // Levels 33 to 36 for points, then the gem-priced ones.
        canvas->FindDescendant("StoreList")->GetComponent<HorizontalListView>()->SetScrollOffset(33.0f * 264.0f);
        Frames(1);
        Shot("store_strip_late_" + code);
        GameObject* strip = canvas->FindDescendant("StoreStrip");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(CheckCardsRead(*strip, language), (std::set<std::string>{"ButtonBuySC", "ButtonNotEnough", "ButtonBuyHC"}));

        while (warehouse.HasEmptySlot()) warehouse.AddGameElement(MergeElementDescriptor::Element, 0);
        Frames(1);
        Shot("store_strip_full_" + code);
        // A full board overrides the price, so the cards that could be paid a moment ago must
        // change to this single look too.
        EXPECT_EQ(CheckCardsRead(*strip, language), (std::set<std::string>{"ButtonNotEnough (board full)"}));
        // Empties the board again, because the next language first expects the looks of a board
        // with room. Every slot holds an element here, since the filling loop ran until none was
        // free.
        for (std::size_t i = 0; i < warehouse.GetPool().size(); ++i) {
            warehouse.RemoveGameElement(warehouse.GetSlot(static_cast<int32_t>(i))._element.get());
        }
        engine.Destroy(*strip);
        Frames(1);
    }
}

}  // namespace
}  // namespace bramblewick::testing
