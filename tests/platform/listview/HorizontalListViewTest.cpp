/*
 * Runs a HorizontalListView inside the test engine and checks which items get cells, how cells are
 * reused and how the position is kept in range. Before each test, SetUp registers a cell template,
 * builds a canvas with the list and loads 60 items. The template counts the cells it makes, and
 * the update callback writes each index into its cell's text, so a test can scroll by offset,
 * fraction, drag or wheel and then compare labels with indexes.
 */
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/listview/HorizontalListView.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

// A 1000-wide viewport of 200-wide cells with 50 between them (a stride of 250).
class ListViewTest : public EngineTest {
protected:
    void SetUp() override {
        engine.GetTemplates().Register("Prefabs/UI/Cell", [this](GameObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<Image>();
            root.AddComponent<Text>();
            ++made;
        });
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& strip = canvas.AddChild("Strip");
        strip.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, {540, 960}, {1000, 300});
        list = &strip.AddComponent<HorizontalListView>();
        list->SetCellTemplate("Prefabs/UI/Cell");
        list->SetCellSize({200, 280});
        list->SetSpacing(50);
        list->SetCellUpdate([this](GameObject& cell, std::size_t index) {
            cell.GetComponent<Text>()->SetText(std::to_string(index));
            ++updates;
        });
        // Comes last, because the list needs its template, sizes and callback before it has items
        // to show.
        list->ReloadData(60);
    }
    std::string Label(std::size_t index) {
        GameObject* cell = list->GetCell(index);
        // An item out of view has no cell; the placeholder turns that into a readable mismatch
        // instead of a null access.
        return cell ? cell->GetComponent<Text>()->GetText() : "(none)";
    }
    HorizontalListView* list = nullptr;
    int made = 0;
    int updates = 0;
};

TEST_F(ListViewTest, OnlyTheVisibleItemsGetCells) {
    // 0..1000 shows items 0 to 3 (item 4 would start at exactly 1000).
    EXPECT_EQ(list->GetShownIndexes(), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(made, 4);
    EXPECT_EQ(Label(2), "2");
    list->SetScrollOffset(100);  // 100..1100: items 0 to 4
    EXPECT_EQ(list->GetShownIndexes(), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST_F(ListViewTest, ScrollingReusesCells) {
    // Steps of 37 share no factor with the stride of 250, so the view edges fall at many different
    // places within a cell. The labels prove that a reused cell was updated for its new index.
    for (float offset = 0; offset <= list->GetMaxScrollOffset(); offset += 37.0f) {
        list->SetScrollOffset(offset);
        for (std::size_t index : list->GetShownIndexes()) ASSERT_EQ(Label(index), std::to_string(index));
    }
    list->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_EQ(list->GetShownIndexes().back(), 59u);
    EXPECT_EQ(Label(59), "59");
    // A cell is in view while its start lies in a span of 1000 + 200, and 1200 / 250 = 4.8, so at
    // most 5 show at once. The bound leaves room for one spare.
    EXPECT_LE(made, 6);
    // Every cell ever made still belongs to the list, so none was thrown away and built again.
    EXPECT_EQ(list->GetCellCount(), static_cast<std::size_t>(made));
}

TEST_F(ListViewTest, TheScrollPositionIsAFraction) {
    // 60 cells: 60 * 200 + 59 * 50 = 14950 wide, so 13950 to scroll.
    EXPECT_FLOAT_EQ(list->GetMaxScrollOffset(), 13950.0f);
    list->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), 6975.0f);
    EXPECT_FLOAT_EQ(list->GetHorizontalNormalizedPosition(), 0.5f);
    list->SetHorizontalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(list->GetHorizontalNormalizedPosition(), 1.0f);
}

// Positions come from saves: one that is not a number is the start, an infinite one its end of the
// list, and the view always shows cells and reports a fraction.
TEST_F(ListViewTest, PositionsThatAreNotNumbersOrInfiniteStayWithinTheList) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At the end the view covers 13950 to 14950. Item 55 spans 13750 to 13950 and only touches the
    // left edge, so 56 is the first one shown.
    const std::vector<std::size_t> start{0, 1, 2, 3}, end{56, 57, 58, 59};
    struct Row {
        float position;
        bool normalized;
        std::vector<std::size_t> shown;
        float fraction;
    };
    const Row rows[] = {
        {nan, true, start, 0.0f}, {inf, true, end, 1.0f}, {-inf, true, start, 0.0f},
        {nan, false, start, 0.0f}, {inf, false, end, 1.0f}, {-inf, false, start, 0.0f},
    };
    for (const Row& row : rows) {
        // Starting from the middle means that an input that is merely ignored fails the row, as
        // the fraction would stay 0.5.
        list->SetHorizontalNormalizedPosition(0.5f);
        if (row.normalized) {
            list->SetHorizontalNormalizedPosition(row.position);
        } else {
            list->SetScrollOffset(row.position);
        }
        EXPECT_EQ(list->GetShownIndexes(), row.shown) << row.position << (row.normalized ? " (fraction)" : " (offset)");
        EXPECT_EQ(list->GetHorizontalNormalizedPosition(), row.fraction) << row.position;
        // A reload works from the stored position again, so a bad value kept inside the list would
        // show here.
        list->ReloadData(60);
        EXPECT_EQ(list->GetShownIndexes(), row.shown) << row.position << " after a reload";
    }
    // A drag by a distance that is not a number leaves the list at its start, drawn.
    list->SetScrollOffset(500.0f);
    PointerEventData drag;
    drag.delta = {nan, 0.0f};
    list->OnBeginDrag(drag);
    list->OnDrag(drag);
    list->OnEndDrag(drag);
    // Lets any movement left over from the drag run, so a velocity spoiled by the bad distance
    // would show up too.
    Frames(2);
    EXPECT_EQ(list->GetShownIndexes(), start);
    EXPECT_EQ(list->GetHorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ListViewTest, ReloadUpdatesTheCellsInViewAndKeepsThePositionInRange) {
    list->SetHorizontalNormalizedPosition(1.0f);
    // Cleared after the scroll, so the count covers the reload alone: one update for each cell in
    // view.
    updates = 0;
    list->ReloadData(60);
    EXPECT_EQ(updates, static_cast<int>(list->GetShownIndexes().size()));
    // 3 * 200 + 2 * 50 = 700 is narrower than the view of 1000, so the scroll range is 0 and the
    // fraction must come out as 0, not as 0 divided by 0.
    list->ReloadData(3);  // fits: nothing to scroll
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), 0.0f);
    EXPECT_EQ(list->GetShownIndexes(), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list->GetHorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ListViewTest, DraggingScrollsAndCoastsAndTheWheelScrolls) {
    Input& input = engine.GetInput();
    input.InjectTouchDown(0, {900, 960});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 40 to the left, one per frame, take the finger from 900 to 500 and the
        // offset from 0 to 400.
        input.InjectTouchMove(0, {900.0f - 40.0f * static_cast<float>(i), 960});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), 400.0f);  // the content follows the finger
    input.InjectTouchUp(0, {500, 960});
    Frames(1);
    EXPECT_GT(list->GetVelocity(), 0.0f);
    Frames(60);
    const float coasted = list->GetScrollOffset();
    EXPECT_GT(coasted, 400.0f);
    Frames(240);
    // The list must have come to a full stop before rest is read, or leftover coasting would add
    // to the wheel's distance.
    EXPECT_FLOAT_EQ(list->GetVelocity(), 0.0f);
    const float rest = list->GetScrollOffset();
    // Puts the pointer over the strip before the wheel turns. A negative wheel value scrolls
    // towards the end, so -2 adds two steps.
    input.InjectMouseMove({540, 960});
    input.InjectMouseWheel(-2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), rest + 2.0f * HorizontalListView::WHEEL_STEP);
}

}  // namespace
}  // namespace bramblewick::test
