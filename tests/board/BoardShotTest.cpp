// The board drawn: tiles where the layout says, creatures, an egg, a gift and a booster on them.
// With BRAMBLEWICK_SHOTS_DIR set, the frame is also written there as board.png.
#include <cstdlib>
#include <filesystem>

#include "tests/board/BoardFixture.h"

namespace bramblewick::board_test {
namespace {

class BoardShotTest : public BoardTest {
protected:
    BoardShotTest() : BoardTest(true) { withHud = true; }
};

TEST_F(BoardShotTest, TilesAndElementsAreDrawnWhereTheLayoutPutsThem) {
    Warehouse().SetCapacity(9, false);
    Add(0, 0);
    Add(1, 1);
    Add(2, 4, MergeElementDescriptor::Element, MergeElementRuntime::Producing);
    Add(3, 9, MergeElementDescriptor::Element, MergeElementRuntime::Closed);
    Add(4, 0, MergeElementDescriptor::Element, MergeElementRuntime::Gift);
    Add(5, 2, MergeElementDescriptor::Speed);
    Add(6, 1, MergeElementDescriptor::Points);
    Add(7, 13);
    engine.GetScenes().LoadScene("BoardTest");
    for (int i = 0; i < 40; ++i) engine.StepFrame(STEP, true);
    if (const char* folder = std::getenv("BRAMBLEWICK_SHOTS_DIR")) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine.SaveFrame(std::filesystem::path(folder) / "board.png"));
    }
    // An element held over its merge partner, and one over a creature it cannot merge with.
    engine.GetInput().InjectTouchDown(1, At(1));
    engine.StepFrame(STEP, true);
    engine.GetInput().InjectTouchMove(1, At(1) + Vector2(120.0f, 40.0f));
    engine.StepFrame(STEP, true);
    engine.GetInput().InjectTouchMove(1, At(7) + Vector2(-30.0f, 20.0f));
    engine.StepFrame(STEP, true);
    engine.StepFrame(STEP, true);
    EXPECT_TRUE(Shown(7, "Occupied"));
    if (const char* folder = std::getenv("BRAMBLEWICK_SHOTS_DIR")) {
        EXPECT_TRUE(engine.SaveFrame(std::filesystem::path(folder) / "board_drag.png"));
    }
    engine.GetInput().InjectTouchMove(1, At(1));
    engine.StepFrame(STEP, true);
    engine.GetInput().InjectTouchUp(1, At(1));
    for (int i = 0; i < 3; ++i) engine.StepFrame(STEP, true);
    // A new egg at the widest point of its spawn effect.
    Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 6, 8)->SetState(MergeElementRuntime::Closed);
    for (int i = 0; i < 12; ++i) engine.StepFrame(STEP, true);
    EXPECT_TRUE(Shown(View(8)->_spawnFX.Get()));
    if (const char* folder = std::getenv("BRAMBLEWICK_SHOTS_DIR")) {
        EXPECT_TRUE(engine.SaveFrame(std::filesystem::path(folder) / "board_spawn.png"));
    }
    for (int i = 0; i < 40; ++i) engine.StepFrame(STEP, true);
    // An unlocked tile (8) shows its moss, a locked one (9) its bark: two different looks, and
    // neither is the camera's plain background.
    const Color background = engine.GetMainCamera()->GetBackgroundColor();
    const Color moss = engine.ReadPixel(At(8) + Vector2(-70.0f, -70.0f));
    const Color locked = engine.ReadPixel(At(9) + Vector2(-70.0f, -70.0f));
    EXPECT_FALSE(moss == background);
    EXPECT_FALSE(moss == locked);
    // Off the tiles, the backdrop is drawn.
    EXPECT_FALSE(engine.ReadPixel({540.0f, 1800.0f}) == background);
}

}  // namespace
}  // namespace bramblewick::board_test
