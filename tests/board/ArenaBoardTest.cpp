// The board on the screen: tiles bound to the warehouse, drag highlights, drops, taps and deletes,
// all driven by injected touches through the real element views and input handlers.
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"
#include "base/MessageNames.h"
#include "board/BoardServices.h"
#include "board/DragableColliderHandler.h"
#include "board/UIBoosterIndicator.h"
#include "board/UIPointsProgressBar.h"
#include "core/MergeElementRuntimePool.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

namespace bramblewick::board_test {
namespace {

using Type = MergeElementDescriptor::Type;
using S = MergeElementRuntime::State;
constexpr Type CREATURE = MergeElementDescriptor::Element;
constexpr Type SPEED = MergeElementDescriptor::Speed;
constexpr Type POINTS = MergeElementDescriptor::Points;
// Below the board, in the store band: no collider there.
const Vector2 OFF_BOARD{540.0f, 250.0f};

// Tiles come in two looks, so either variant counts here; which one a tile gets is checked
// separately.
bool ShowsLocked(BoardTest& t, int tile) { return t.Shown(tile, "Looks/Locked0") || t.Shown(tile, "Looks/Locked1"); }
bool ShowsMoss(BoardTest& t, int tile) { return t.Shown(tile, "Looks/Moss0") || t.Shown(tile, "Looks/Moss1"); }

// The text the confirmation shows.
std::string PopupMessage(UIPopup* popup) {
    // A missing popup gives an empty text, so the comparison in the test fails instead of the
    // lookup crashing. The text object named Message comes first, and the data map's description
    // is used only when there is none.
    if (popup == nullptr) return {};
    for (Text* text : popup->GetGameObject().GetComponentsInChildren<Text>(false)) {
        if (text->GetGameObject().GetName() == "Message") return text->GetText();
    }
    return popup->GetDataMap() ? popup->GetDataMap()->GetString("Description") : std::string();
}

TEST_F(BoardTest, TilesShowTheSlotsAndUnlockAsTheWarehouseGrows) {
    Add(0, 2);
    Add(3, 4);
    OpenBoard();
    ASSERT_EQ(static_cast<int>(Arena().GetTiles().size()), board_layout::TILE_COUNT);
    for (int i = 0; i < board_layout::TILE_COUNT; ++i) {
        // The fixture gives the warehouse 8 slots, so tiles 0 to 7 are bound to a slot and the
        // rest are locked, without a pool.
        const bool inWarehouse = i < 8;
        EXPECT_EQ(Tile(i).GetState(), inWarehouse ? ArenaTile::State::Active : ArenaTile::State::Unlockable) << i;
        EXPECT_EQ(ShowsMoss(*this, i), inWarehouse) << i;
        EXPECT_EQ(ShowsLocked(*this, i), !inWarehouse) << i;
        EXPECT_EQ(Tile(i).GetElementPool(), inWarehouse ? &Warehouse().GetSlot(i) : nullptr) << i;
    }
    // Checkered looks.
    EXPECT_TRUE(Shown(0, "Looks/Moss0"));
    EXPECT_TRUE(Shown(1, "Looks/Moss1"));
    // Tile 7 has an odd index yet the same look as tile 0, so the parity of the index alone does
    // not decide it.
    EXPECT_TRUE(Shown(7, "Looks/Moss0"));
    EXPECT_EQ(ViewCount(), 2);
    ASSERT_NE(View(0), nullptr);
    ASSERT_NE(View(3), nullptr);
    EXPECT_EQ(View(3)->GetTutorialElementLevel(), 4);
    const Vector3 pivot = Tile(3).GetPivotPosition();
    EXPECT_EQ(View(3)->GetGameObject().GetPosition(), pivot);
    // The tutorial finds it where the finger must go.
    EXPECT_NEAR(View(3)->GetTutorialScreenPosition().x, At(3).x, 0.5f);
    EXPECT_NEAR(View(3)->GetTutorialScreenPosition().y, At(3).y, 0.5f);

    // The argument is the new total and not the number of slots to add: tiles 8 and 9 become
    // active while tile 10 stays locked.
    Warehouse().IncreaseCapacity(10, true);
    Frames(1);
    for (int i : {8, 9}) {
        EXPECT_EQ(Tile(i).GetState(), ArenaTile::State::Active) << i;
        EXPECT_TRUE(ShowsMoss(*this, i)) << i;
        EXPECT_TRUE(Tile(i).IsFree()) << i;
    }
    EXPECT_EQ(Tile(10).GetState(), ArenaTile::State::Unlockable);
    // The new tiles are empty, so growing the warehouse must leave the two existing views as they
    // were.
    EXPECT_EQ(ViewCount(), 2);

    // A new element on a new tile gets its view from the warehouse's announcement.
    Add(9, 1);
    Settle();
    ASSERT_NE(View(9), nullptr);
    EXPECT_EQ(ViewCount(), 3);
}

// Checks that replacing the warehouse's contents reaches a board that is already open. The old
// views must go, and tile 0 must point at the slot that exists now.
TEST_F(BoardTest, RebindingReplacesEveryView) {
    Add(0, 2);
    Add(1, 2);
    OpenBoard();
    Warehouse().SetCapacity(8, true);  // a fresh, empty warehouse
    Frames(1);
    EXPECT_EQ(ViewCount(), 0);
    EXPECT_TRUE(Tile(0).IsFree());
    EXPECT_EQ(Tile(0).GetElementPool(), &Warehouse().GetSlot(0));
}

TEST_F(BoardTest, DragHighlightTellsWhetherTheDropWouldBeAccepted) {
    Add(0, 2);
    Add(1, 2);
    // Level 5 against the dragged level 2 is the pair that cannot merge; tile 1 holds the matching
    // level 2.
    Add(2, 5);
    OpenBoard();
    struct Case {
        int target;
        bool accepting;
        bool refusing;
    };
    const std::vector<Case> cases = {
        {0, true, false},   // its own tile
        {4, true, false},   // an empty tile
        {1, true, false},   // a partner of the same level
        {2, false, true},   // a creature it cannot merge with
        {12, false, false}  // a locked tile
    };
    for (const Case& c : cases) {
        // Beside the centre, so that even over its own tile the finger has left the tap circle.
        const Vector2 point = At(c.target) + Vector2(40.0f, 20.0f);
        // The finger stays down after this call, so the highlights are read in the middle of the
        // drag.
        DragTo(At(0), point);
        EXPECT_EQ(Shown(c.target, "Free"), c.accepting) << c.target;
        EXPECT_EQ(Shown(c.target, "Occupied"), c.refusing) << c.target;
        // The element follows the finger.
        const Vector3 world = View(0)->GetGameObject().GetPosition();
        // World positions times 100 match screen positions in this scene, so the element must be
        // within one pixel of the finger on each axis.
        EXPECT_NEAR(world.x * 100.0f, point.x, 1.0f) << c.target;
        EXPECT_NEAR(world.y * 100.0f, point.y, 1.0f) << c.target;
        // Going back to its own tile ends the drag without changing the warehouse, so the next
        // case starts from the same board.
        Move(At(0));
        Up(At(0));
        Frames(1);
        EXPECT_EQ(View(0)->GetGameObject().GetPosition(), Tile(0).GetPivotPosition());
        // The drag passes over other tiles on its way, so a highlight left behind could be on a
        // tile other than the target.
        for (int i = 0; i < board_layout::TILE_COUNT; ++i) {
            ASSERT_FALSE(Shown(i, "Free") || Shown(i, "Occupied")) << "after the drag, tile " << i;
        }
    }
}

TEST_F(BoardTest, DroppingOnAFreeTileMovesTheElementAndItsView) {
    auto element = Add(0, 3);
    OpenBoard();
    // Kept across the drop to compare identity: a move must carry the same view to tile 5 and not
    // build another one.
    NewArenaElement* view = View(0);
    Drop(At(0), At(5));
    EXPECT_EQ(SlotElement(0), nullptr);
    EXPECT_EQ(SlotElement(5), element.get());
    EXPECT_TRUE(Tile(0).IsFree());
    EXPECT_EQ(View(5), view);
    EXPECT_EQ(view->GetGameObject().GetPosition(), Tile(5).GetPivotPosition());
    EXPECT_EQ(Playing().count("merge_not_allowed"), 0u);
}

TEST_F(BoardTest, DroppingOnAPartnerMergesIntoOneNewView) {
    Add(0, 3);
    Add(1, 3);
    Add(7, 9);  // no level-up, so no reward lands on the board
    OpenBoard();
    // Silences whatever is still playing from loading the board, so that the merge effect found
    // below comes from the drop.
    StopSounds();
    Drop(At(0), At(1));
    EXPECT_EQ(SlotElement(0), nullptr);
    ASSERT_NE(SlotElement(1), nullptr);
    EXPECT_EQ(SlotElement(1)->GetDescriptor()->_level, 4);
    // Three views become two: the two of level 3 are replaced by one of level 4, and the level 9
    // creature on tile 7 keeps its own.
    EXPECT_EQ(ViewCount(), 2);
    ASSERT_NE(View(1), nullptr);
    EXPECT_TRUE(Playing().count("merge"));
    EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
    Settle();
    EXPECT_EQ(View(1)->GetTutorialElementLevel(), 4);
    // Merged from level 3: the creature of level 4 hatches without an egg.
    EXPECT_TRUE(Shown(View(1)->_animatedGO.Get()));
}

TEST_F(BoardTest, BoostersWorkDroppedEitherWay) {
    struct Case {
        bool boosterIsDragged;
        Type booster;
    };
    for (const Case& c : {Case{true, SPEED}, Case{false, SPEED}, Case{true, POINTS}, Case{false, POINTS}}) {
        SCOPED_TRACE(testing::Message() << "booster dragged " << c.boosterIsDragged << " type " << c.booster);
        // Each round starts with an empty warehouse, and OpenBoard then loads the scene again
        // around the new elements.
        Warehouse().SetCapacity(8, false);
        auto creature = Add(0, 4);
        Add(1, 1, c.booster);
        OpenBoard();
        NewArenaElement* creatureView = View(0);
        if (c.boosterIsDragged) {
            Drop(At(1), At(0));
        } else {
            Drop(At(0), At(1));
        }
        // The creature ends on the tile where the drop was made. With the booster dragged from 1
        // to 0 that is tile 0; with the creature dragged from 0 to 1 it is tile 1. The emptied
        // tile is then 1 - creatureTile.
        const int creatureTile = c.boosterIsDragged ? 0 : 1;
        EXPECT_EQ(ViewCount(), 1);
        EXPECT_EQ(SlotElement(creatureTile), creature.get());
        EXPECT_EQ(SlotElement(1 - creatureTile), nullptr);
        // The creature survives the drop, so its view must be the same object as before, even
        // where it changed tiles.
        EXPECT_EQ(View(creatureTile), creatureView);
        EXPECT_TRUE(Tile(1 - creatureTile).IsFree());
        const auto boosterType = c.booster == SPEED ? BoostersType::Speed : BoostersType::Points;
        EXPECT_TRUE(creature->GetActiveBoosters().IsBoosterActive(boosterType));
        EXPECT_EQ(creatureView->GetGameObject().GetPosition(), Tile(creatureTile).GetPivotPosition());
        // The creature's view shows the booster it received, with its percentage.
        ASSERT_NE(creatureView->GetBoosterIndicator(), nullptr);
        UIBoosterIndicator& indicator = *creatureView->GetBoosterIndicator();
        EXPECT_TRUE(indicator.GetGameObject().ActiveSelf());
        const auto* booster = creature->GetActiveBoosters()._activeBooster[boosterType]->_booster;
        ASSERT_NE(indicator._boosterText.Get(), nullptr);
        // The expected text is built from the booster's own value, with the fraction cut off: a
        // value of 12.5 would read +12%.
        EXPECT_EQ(indicator._boosterText->GetText(), "+" + std::to_string(static_cast<int>(booster->_value)) + "%");
    }
}

TEST_F(BoardTest, RefusedDropsGoBackAndOnlyAStrangerComplains) {
    struct Case {
        const char* name;
        int target;
        bool complains;
    };
    for (const Case& c : {Case{"same tile", 0, false}, Case{"other level", 1, true}, Case{"locked tile, tutorial running", 14, true}}) {
        SCOPED_TRACE(c.name);
        Warehouse().SetCapacity(8, false);
        Add(0, 3);
        Add(1, 6);
        // Tile 14 lies beyond the 8 slots. With the tutorial finished, a drop on a locked tile
        // asks whether to delete the element, so only this case runs with the tutorial unfinished,
        // where the drop is simply refused.
        Misc()._hasFinishedTutorial = c.target != 14;
        OpenBoard();
        StopSounds();
        // The offset gives the case of the same tile a real path; without it the start and the end
        // would be equal and the finger would not move.
        Drop(At(0), At(c.target) + Vector2(30.0f, 0.0f));
        EXPECT_EQ(SlotElement(0)->GetDescriptor()->_level, 3);
        EXPECT_EQ(SlotElement(1)->GetDescriptor()->_level, 6);
        EXPECT_EQ(View(0)->GetGameObject().GetPosition(), Tile(0).GetPivotPosition());
        // Playing returns a set, so the count is 0 or 1 and can be compared with the flag.
        EXPECT_EQ(Playing().count("merge_not_allowed") == 1, c.complains);
        EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
    }
}

TEST_F(BoardTest, TapsOpenGiftsHatchEggsAndSwitchProduction) {
    // The three elements start in different states because a tap means something else in each: a
    // gift opens, an egg hatches and an idle creature starts producing.
    auto gift = Add(0, 3, CREATURE, MergeElementRuntime::Gift);
    auto egg = Add(1, 3, CREATURE, MergeElementRuntime::Closed);
    auto creature = Add(2, 4);
    OpenBoard();
    EXPECT_TRUE(Shown(View(0)->_gift.Get()));
    EXPECT_FALSE(Shown(View(0)->_animatedGO.Get()));
    EXPECT_TRUE(Shown(View(1)->_egg.Get()));

    Tap(At(0));
    EXPECT_EQ(gift->GetState(), MergeElementRuntime::OpeningGiftClosed);  // level 3 comes in an egg
    // While the gift opens, gift and egg are visible together. Once the animation has finished
    // only the egg is left, and it needs a tap of its own.
    EXPECT_TRUE(Shown(View(0)->_gift.Get()));
    EXPECT_TRUE(Shown(View(0)->_egg.Get()));
    Settle();
    EXPECT_EQ(gift->GetState(), MergeElementRuntime::Closed);
    EXPECT_FALSE(Shown(View(0)->_gift.Get()));
    EXPECT_TRUE(Shown(View(0)->_egg.Get()));

    Tap(At(1));
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Opening);
    // The creature is shown as soon as hatching begins; the state becomes Idle only when the
    // animation is over.
    EXPECT_TRUE(Shown(View(1)->_animatedGO.Get()));
    Settle();
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Idle);
    EXPECT_FALSE(Shown(View(1)->_egg.Get()));
    EXPECT_TRUE(View(1)->IsTutorialCreature());

    Tap(At(2));
    EXPECT_EQ(creature->GetState(), MergeElementRuntime::Producing);
    ASSERT_NE(View(2)->GetProgressBar(), nullptr);
    EXPECT_TRUE(View(2)->GetProgressBar()->GetGameObject().ActiveSelf());
    // Production and dragging exclude each other: the first tap starts the one and disables the
    // other, and the second tap reverses both.
    EXPECT_FALSE(View(2)->GetDragHandler()->IsDragEnabled());
    Tap(At(2));
    EXPECT_EQ(creature->GetState(), MergeElementRuntime::Idle);
    EXPECT_FALSE(View(2)->GetProgressBar()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(View(2)->GetDragHandler()->IsDragEnabled());
}

TEST_F(BoardTest, EachProductionShowsItsPointsOverTheCreature) {
    // Runs once with the tutorial finished and once with it running, because the extra tutorial
    // message is expected only in the second case.
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        Misc()._hasFinishedTutorial = !tutorial;
        Warehouse().SetCapacity(8, false);
        auto creature = Add(0, 4, CREATURE, MergeElementRuntime::Producing);
        OpenBoard();
        UIPointsProgressBar* bar = View(0)->GetProgressBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
        int tutorialMessages = 0;
        const Callback<> counter([&tutorialMessages] { ++tutorialMessages; });
        Messenger::AddListener(Messages::ON_TUTORIAL_ELEMENT_PRODUCING, counter);
        // One second past the production time, so that the production is complete; the tutorial
        // message must then have come a single time.
        core->Update(creature->GetProductionTime() + 1.0);
        // Removed before the counter goes out of scope, because the callback writes to it by
        // reference.
        Messenger::RemoveListener(Messages::ON_TUTORIAL_ELEMENT_PRODUCING, counter);
        EXPECT_EQ(tutorialMessages, tutorial ? 1 : 0);
        const std::string expected =
            creature->GetDescriptor()->GetProductionSc(creature->GetActiveBoosters()).GetStringValue(false, true);
        ASSERT_NE(bar->_pointsText.Get(), nullptr);
        EXPECT_EQ(bar->_pointsText->GetText(), expected);
        // The overlay stands over the creature on the screen.
        Frames(1);
        // The bar's position is compared with screen pixels directly, without the factor of 100
        // that the creature's world position needs.
        const Vector3 overlay = bar->GetGameObject().GetPosition();
        EXPECT_NEAR(overlay.x, At(0).x, 1.0f);
        EXPECT_NEAR(overlay.y, At(0).y, 1.0f);
    }
}

TEST_F(BoardTest, AFullArenaKeepsTheCreatureIdleAndShowsTheHudsCapacity) {
    withHud = true;
    // With a capacity of 1, the creature already producing on tile 0 fills the arena. The tap on
    // the second one must then leave it idle and announce the full capacity once.
    core->GetArenaController()._currentCapacity = 1;
    Add(0, 2, CREATURE, MergeElementRuntime::Producing);
    auto idle = Add(1, 2);
    OpenBoard();
    int capacityAnimations = 0;
    const Callback<> counter([&capacityAnimations] { ++capacityAnimations; });
    Messenger::AddListener(Messages::ON_CAPACITY_REACHED_PLAY_SOUND, counter);
    Tap(At(1));
    Messenger::RemoveListener(Messages::ON_CAPACITY_REACHED_PLAY_SOUND, counter);
    EXPECT_EQ(idle->GetState(), MergeElementRuntime::Idle);
    EXPECT_EQ(capacityAnimations, 1);
}

TEST_F(BoardTest, AProductionSendsAStarToTheHud) {
    withHud = true;
    auto creature = Add(0, 4, CREATURE, MergeElementRuntime::Producing);
    OpenBoard();
    GameObject* stars = canvas->FindDescendant("UISCIndicators");
    ASSERT_NE(stars, nullptr);
    // The layer may already have children, so they are counted first. The new star is then the
    // child at index `before`, which the assertion on the count makes valid to read.
    const std::size_t before = stars->GetChildCount();
    core->Update(creature->GetProductionTime() + 1.0);
    Frames(1);
    ASSERT_EQ(stars->GetChildCount(), before + 1);
    EXPECT_TRUE(stars->GetChild(before)->ActiveSelf());
}

TEST_F(BoardTest, IdleBoostersCannotBeTapped) {
    auto booster = Add(0, 1, SPEED);
    OpenBoard();
    Tap(At(0));
    EXPECT_EQ(booster->GetState(), MergeElementRuntime::Idle);
    EXPECT_FALSE(View(0)->_hasClick);
}

// A booster's look is the medallion of its level, not the first level's for every booster.
TEST_F(BoardTest, EachBoosterShowsTheMedallionOfItsLevel) {
    // Ten slots hold the speed boosters in 0 to 4 and the points boosters in 5 to 9. The fixed
    // offset of 5 relies on BOOSTER_LEVELS being 5; with more levels the two ranges would overlap.
    Warehouse().SetCapacity(10, false);
    for (int level = 0; level < MergeElementDescriptors::BOOSTER_LEVELS; ++level) {
        Add(level, level, SPEED);
        Add(5 + level, level, POINTS);
    }
    OpenBoard();
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        // The reverse of the filling above: slot 7 gives level 2, and as it is not below 5 its
        // picture is booster_points_2.
        const int level = slot % 5;
        ASSERT_NE(View(slot), nullptr);
        const SpriteRenderer* look = View(slot)->_animatedGO->GetComponentInChildren<SpriteRenderer>();
        // An assertion rather than an expectation, because the sprite is dereferenced right after
        // it.
        ASSERT_TRUE(look != nullptr && look->GetSprite() != nullptr);
        EXPECT_EQ(look->GetSprite()->name,
                  std::string(slot < 5 ? "Images/Gameplay/booster_speed_" : "Images/Gameplay/booster_points_") + std::to_string(level));
        EXPECT_TRUE(Shown(&look->GetGameObject()));
    }
}

TEST_F(BoardTest, AProducingCreatureRefusesToBeDragged) {
    auto producing = Add(0, 2, CREATURE, MergeElementRuntime::Producing);
    OpenBoard();
    StopSounds();
    // Still over the creature when the press turns into a pull.
    Down(At(0));
    // The moves are made by hand because the first step of DragTo covers a quarter of the way and
    // could already leave the creature.
    Move(At(0) + Vector2(30.0f, 0.0f));
    Move(At(4));
    Up(At(4));
    EXPECT_EQ(SlotElement(0), producing.get());
    EXPECT_EQ(View(0)->GetGameObject().GetPosition(), Tile(0).GetPivotPosition());
    EXPECT_TRUE(Playing().count("move_not_allowed"));
    // The refusal plays on the tile and not on the creature, and returns to Idle by itself while
    // production goes on.
    EXPECT_TRUE(Tile(0).GetGameObject().GetComponent<Animator>()->IsInState("TileLockDrag"));
    Settle();
    EXPECT_TRUE(Tile(0).GetGameObject().GetComponent<Animator>()->IsInState("Idle"));
    EXPECT_EQ(producing->GetState(), MergeElementRuntime::Producing);
}

TEST_F(BoardTest, DeletingAsksOnceOrTwiceAndCancelPutsItBack) {
    struct Case {
        const char* name;
        int level;         // of the dropped creature; the board also holds a level-9 creature
        bool twice;        // within 1 of the highest level
        bool accept;
        Vector2 dropPoint;
    };
    const std::vector<Case> cases = {
        {"low, off the board", 3, false, true, OFF_BOARD},
        {"low, on a locked tile", 3, false, true, At(20)},
        {"high", 8, true, true, OFF_BOARD},
        {"cancelled", 3, false, false, OFF_BOARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Warehouse().SetCapacity(8, false);
        auto dropped = Add(0, c.level);
        Add(1, 9);
        OpenBoard();
        // The finger is still down here, because the delete icon is shown during the drag, before
        // any question is asked.
        DragTo(At(0), c.dropPoint);
        EXPECT_TRUE(Shown(View(0)->_deleteIcon.Get()));
        Up(c.dropPoint);
        Frames(1);
        ASSERT_NE(TopPopup(), nullptr);
        EXPECT_EQ(TopPopup()->GetPrefabContentName(), "Prefabs/UI/UIConfirm");
        EXPECT_EQ(PopupMessage(TopPopup()), board_services::Localize("Alert_delete_element"));
        if (!c.accept) {
            // The answers are given by calling the callbacks in the data map, so this checks what
            // the board does with them and not the buttons of the popup.
            TopPopup()->GetDataMap()->GetCallback("OnCancel")();
            EXPECT_EQ(SlotElement(0), dropped.get());
            EXPECT_EQ(View(0)->GetGameObject().GetPosition(), Tile(0).GetPivotPosition());
            EXPECT_FALSE(Shown(View(0)->_deleteIcon.Get()));
            // This skips the closing of popups at the end of the loop. The cancelled case is the
            // last one, so no further round follows it.
            continue;
        }
        // Kept to tell the two questions apart: accepting the first must put a different popup on
        // top, and the element stays in its slot until the second is accepted.
        UIPopup* first = TopPopup();
        first->GetDataMap()->GetCallback("OnAccept")();
        if (c.twice) {
            ASSERT_NE(TopPopup(), first);
            Frames(1);
            EXPECT_EQ(PopupMessage(TopPopup()), board_services::Localize("Alert_delete_high_element"));
            EXPECT_EQ(SlotElement(0), dropped.get());
            TopPopup()->GetDataMap()->GetCallback("OnAccept")();
        }
        Frames(1);
        EXPECT_EQ(SlotElement(0), nullptr);
        EXPECT_TRUE(Tile(0).IsFree());
        EXPECT_EQ(ViewCount(), 1);
        EXPECT_TRUE(Playing().count("delete_element"));
        UIManager::Instance().HideAll();
        Frames(1);
    }
}

TEST_F(BoardTest, DeletingTheLastElementSpawnsTheCheapestOne) {
    Add(0, 3);
    OpenBoard();
    Drop(At(0), OFF_BOARD);
    ASSERT_NE(TopPopup(), nullptr);
    TopPopup()->GetDataMap()->GetCallback("OnAccept")();
    // Alone, it is within 1 of the highest level: the second question.
    ASSERT_NE(TopPopup(), nullptr);
    TopPopup()->GetDataMap()->GetCallback("OnAccept")();
    // The count is 1 as soon as the callback returns, before another frame is stepped; the view is
    // checked only after the board has had time to show it.
    EXPECT_EQ(Warehouse().GetElementsCount(), 1);
    UIManager::Instance().HideAll();
    Settle();
    EXPECT_EQ(ViewCount(), 1);
}

TEST_F(BoardTest, BoostersAndEggsAreNeverDeleted) {
    for (S state : {MergeElementRuntime::Closed, MergeElementRuntime::Idle}) {
        Warehouse().SetCapacity(8, false);
        // The state also picks the kind of element: Closed gives a creature still in its egg, Idle
        // gives a points booster.
        const bool booster = state == MergeElementRuntime::Idle;
        Add(0, 3, booster ? POINTS : CREATURE, state);
        // A second element keeps the dragged one from being the last on the board, so that special
        // case plays no part here.
        Add(1, 5);
        OpenBoard();
        DragTo(At(0), OFF_BOARD);
        EXPECT_FALSE(Shown(View(0)->_deleteIcon.Get()));
        Up(OFF_BOARD);
        EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
        EXPECT_NE(SlotElement(0), nullptr);
        EXPECT_EQ(View(0)->GetGameObject().GetPosition(), Tile(0).GetPivotPosition());
    }
}

TEST_F(BoardTest, AnOpenPopupFreezesTheBoard) {
    auto egg = Add(0, 3, CREATURE, MergeElementRuntime::Closed);
    Add(1, 2);
    OpenBoard();
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", "?");
    // Opened directly and not through a drop, so the test covers popups that have nothing to do
    // with the board's own questions.
    UIManager::Instance().DisplayOnTop("Prefabs/UI/UIConfirm", dataMap);
    Frames(1);
    Tap(At(0));
    Drop(At(1), At(5));
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Closed);
    EXPECT_NE(SlotElement(1), nullptr);
    EXPECT_EQ(View(1)->GetGameObject().GetPosition(), Tile(1).GetPivotPosition());
    UIManager::Instance().HideAll();
    Frames(2);
    // The same tap that did nothing before now opens the egg, which shows that the popup was what
    // held it back.
    Tap(At(0));
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Opening);
}

TEST_F(BoardTest, ASecondFingerIsIgnoredUntilTheFirstIsLifted) {
    auto egg = Add(0, 3, CREATURE, MergeElementRuntime::Closed);
    Add(1, 2);
    OpenBoard();
    // Finger 1 stays down on the creature, so the whole tap of finger 2 falls within its press.
    // After finger 1 is lifted, the same tap works.
    Down(At(1), 1);
    Tap(At(0), 2);
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Closed);
    Up(At(1), 1);
    Tap(At(0), 2);
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Opening);
}

TEST_F(BoardTest, ANewEggSpawnsUnderTheEffectAndHatchesByItselfDuringTheTutorial) {
    Misc()._hasFinishedTutorial = false;
    OpenBoard();
    // Added through the warehouse and not with the fixture's Add, which marks elements as old;
    // this one must count as new to get its spawn effect.
    auto egg = Warehouse().AddGameElementAt(CREATURE, 3, 2);
    egg->SetState(MergeElementRuntime::Closed);
    Frames(2);
    ASSERT_NE(View(2), nullptr);
    EXPECT_TRUE(View(2)->IsAnimatingSpawnFX());
    EXPECT_TRUE(Shown(View(2)->_spawnFX.Get()));
    EXPECT_FALSE(Shown(View(2)->_egg.Get()));
    Tap(At(2));  // ignored under the effect
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Closed);
    // Counting the 2 frames above and the 2 of the tap, 16 frames have run since the egg was
    // added, about 0.27 seconds at 60 frames a second.
    Frames(12);  // past the effect's widest point
    EXPECT_FALSE(View(2)->IsAnimatingSpawnFX());
    EXPECT_TRUE(Shown(View(2)->_egg.Get()));
    // This brings the total to 36 frames, or 0.6 seconds. The egg must have left Closed by then
    // without a tap.
    Frames(20);  // the effect ends: the tutorial's egg opens
    EXPECT_FALSE(Shown(View(2)->_spawnFX.Get()));
    EXPECT_NE(egg->GetState(), MergeElementRuntime::Closed);
    Settle();
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Idle);
}

TEST_F(BoardTest, AfterTheTutorialANewEggWaitsForItsTap) {
    // Nothing here sets the tutorial flag, so the test rests on the state that the fixture's save
    // starts with.
    OpenBoard();
    auto egg = Warehouse().AddGameElementAt(CREATURE, 3, 2);
    egg->SetState(MergeElementRuntime::Closed);
    Frames(2);
    EXPECT_TRUE(Playing().count("spawn"));
    // These 60 frames are longer than the 36 after which the tutorial's egg had begun to open, so
    // an egg still closed is really waiting.
    Settle();
    EXPECT_EQ(egg->GetState(), MergeElementRuntime::Closed);
    EXPECT_TRUE(Shown(View(2)->_egg.Get()));
}

}  // namespace
}  // namespace bramblewick::board_test
