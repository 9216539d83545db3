/*
 * Checks the warehouse through a running core: placing, merging, moving and removing elements in a
 * row of numbered slots, production per tick, the arena's view of producing elements, and saved
 * rows. A test typically puts elements into slots, calls the controller and reads the slots back.
 * Side effects show up in logs, message counters, captured stderr text and the count of scheduled
 * saves, so an observer must exist before the action it watches. Many expected ids rest on call
 * order, because elements draw them from one counter whose first id is 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/core/CoreFixture.h"
#include "base/MessageNames.h"

namespace bramblewick {
namespace {

using testing_support::AddedToArenaLog;
using testing_support::CoreTest;
using testing_support::MessageCounter;
using testing_support::StderrCapture;
using Type = MergeElementDescriptor::Type;
using State = MergeElementRuntime::State;

class MergeElementsControllerTest : public CoreTest {
protected:
    // The state is forced after placement, Idle by default, because a new creature of level 0 or
    // 3, for instance, starts Closed and could not be merged. The slot must not be negative:
    // AddGameElementAt then returns null, which the next step would dereference. For an occupied
    // slot or one beyond the capacity, an element comes back that no slot holds.
    std::shared_ptr<MergeElementRuntime> AddAt(Type type, int32_t level, int32_t slot, State state = MergeElementRuntime::Idle) {
        auto element = Warehouse().AddGameElementAt(type, level, slot);
        element->SetState(state);
        return element;
    }
};

TEST_F(MergeElementsControllerTest, ANewGame) {
    EXPECT_EQ(Warehouse().GetCapacity(), 9);
    EXPECT_EQ(Warehouse().GetEmptySlot(), 0);
    // -1 means that no creature has been placed yet, since 0 is a real level. The highest element
    // level of an empty warehouse, by contrast, reads 0.
    EXPECT_EQ(Warehouse().GetPlayerLevel(), -1);
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 8);
    EXPECT_EQ(Warehouse().GetElementsCount(), 0);
    EXPECT_EQ(Warehouse().GetCurrentMaxElementLevel(), 0);
    EXPECT_EQ(Warehouse().GetProductionPerSecond(), LInt());
}

TEST_F(MergeElementsControllerTest, AddingTheFirstElement) {
    AddedToArenaLog added;
    auto element = Warehouse().AddGameElement(MergeElementDescriptor::Element, 0);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->_id, 1u);
    EXPECT_EQ(element->GetState(), MergeElementRuntime::Closed);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 0);
    ASSERT_EQ(added.Slots().size(), 1u);
    EXPECT_EQ(added.Slots()[0], &Warehouse().GetSlot(0));
    EXPECT_EQ(added.Slots()[0]->_element, element);
    EXPECT_EQ(_scheduledSaves, 1);
}

TEST_F(MergeElementsControllerTest, BoostersDoNotRaiseThePlayerLevelNorCountAsElements) {
    AddAt(MergeElementDescriptor::Speed, 4, 0);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), -1);
    AddAt(MergeElementDescriptor::Element, 5, 1);
    AddAt(MergeElementDescriptor::Element, 2, 2);
    // The player level follows the highest creature placed, so the later level 2 leaves it at 5.
    // The count is 2 because the speed booster is left out.
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 5);
    EXPECT_EQ(Warehouse().GetElementsCount(), 2);
    EXPECT_EQ(Warehouse().GetCurrentMaxElementLevel(), 5);
}

TEST_F(MergeElementsControllerTest, RefusedPlacementsLeaveTheWarehouseUnchanged) {
    auto first = AddAt(MergeElementDescriptor::Element, 1, 3);
    AddedToArenaLog added;
    StderrCapture err;
    // Level 7 would raise the player level if either placement were accepted, so the level 1
    // expected below shows that both were refused. Slot 3 is taken, and with a capacity of 9 the
    // valid slots are 0 to 8.
    auto second = Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 7, 3);
    auto beyond = Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 7, 9);
    const std::string text = err.Take();
    EXPECT_EQ(text, "Position 3 in warehouse is already occupied \n"
                    "Position 9 not valid for warehouse, current capacity 9\n");
    // The elements are still made (their ids are used), though no slot holds them.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->_id, 2u);
    EXPECT_EQ(beyond->_id, 3u);
    EXPECT_EQ(Slot(3), first);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 1);
    EXPECT_TRUE(added.Slots().empty());
    // A negative slot makes nothing and uses no id.
    EXPECT_EQ(Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 1, -1), nullptr);
    // _nextId holds the id handed out last, not the one to come: three elements were made with ids
    // 1, 2 and 3, and it reads 3.
    EXPECT_EQ(Core().GetNextElementId()._nextId, 3u);
}

TEST_F(MergeElementsControllerTest, MergingTwoCreaturesMakesTheNextLevelInTheTargetSlot) {
    AddAt(MergeElementDescriptor::Element, 2, 4);
    auto target = AddAt(MergeElementDescriptor::Element, 2, 7);
    auto source = Slot(4);
    ASSERT_EQ(Warehouse().GetPlayerLevel(), 2);
    AddedToArenaLog added;
    ASSERT_TRUE(Warehouse().IsMergeCandidate(source.get(), target.get()));
    // The second argument is the target, whose slot receives the result, while the source's slot
    // is emptied. Both level 2 creatures give way to a new one of level 3, with the next id, 3,
    // and its own starting state Closed.
    const MergeResult result = Warehouse().Merge(source, target);
    ASSERT_TRUE(result.IsSuccessMerge());
    EXPECT_EQ(Slot(4), nullptr);
    EXPECT_EQ(Slot(7), result._element);
    EXPECT_EQ(result._element->GetDescriptor()->_level, 3);
    EXPECT_EQ(result._element->GetState(), MergeElementRuntime::Closed);
    EXPECT_EQ(result._element->_id, 3u);
    EXPECT_TRUE(result._element->IsElementFromMerge());
    EXPECT_EQ(result._preLevel, 2);
    EXPECT_EQ(result._postLevel, 3);
    EXPECT_TRUE(result.IsLevelUp());
    // IsLevelUp() and the field _isLevelUp are separate: the method is true because the player
    // level went from 2 to 3, while the field is still false after Merge.
    EXPECT_FALSE(result._isLevelUp);
    ASSERT_EQ(added.Slots().size(), 1u);
    EXPECT_EQ(added.Slots()[0], &Warehouse().GetSlot(7));
}

TEST_F(MergeElementsControllerTest, MergingBelowThePlayerLevelIsNoLevelUpAndTheTopLevelStays) {
    AddAt(MergeElementDescriptor::Element, 59, 0);
    AddAt(MergeElementDescriptor::Element, 59, 1);
    // 59 is the highest creature level, so the result is level 59 again instead of 60, and the
    // player level does not move.
    MergeResult top = Warehouse().Merge(Slot(0), Slot(1));
    ASSERT_TRUE(top.IsSuccessMerge());
    EXPECT_EQ(top._element->GetDescriptor()->_level, 59);
    EXPECT_FALSE(top.IsLevelUp());

    AddAt(MergeElementDescriptor::Element, 3, 2);
    AddAt(MergeElementDescriptor::Element, 3, 3);
    MergeResult low = Warehouse().Merge(Slot(2), Slot(3));
    // _preLevel and _postLevel are player levels, not element levels: two level 3 creatures merge
    // far below 59, so both stay at 59.
    EXPECT_EQ(low._preLevel, 59);
    EXPECT_EQ(low._postLevel, 59);
    EXPECT_FALSE(low.IsLevelUp());
}

TEST_F(MergeElementsControllerTest, TheBoosterIsRemovedWhicheverWayItIsDragged) {
    auto creature = AddAt(MergeElementDescriptor::Element, 5, 0, MergeElementRuntime::Producing);
    auto speed = AddAt(MergeElementDescriptor::Speed, 0, 1);
    auto points = AddAt(MergeElementDescriptor::Points, 2, 2);

    MergeResult dragged = Warehouse().Merge(speed, creature);  // booster onto creature
    EXPECT_EQ(dragged._element, creature);
    EXPECT_EQ(Slot(0), creature);
    EXPECT_EQ(Slot(1), nullptr);
    EXPECT_EQ(creature->GetActiveBoosters().GetBoosterValue(BoostersType::Speed), 50.0f);
    EXPECT_EQ(creature->_lastBoosterAdded, BoostersType::Speed);

    // Here the creature is the source, yet it stays in slot 0 and does not move to the booster's
    // slot 2. A booster merge returns the same creature object, still Producing, instead of making
    // a new one.
    MergeResult onto = Warehouse().Merge(creature, points);  // creature onto booster
    EXPECT_EQ(onto._element, creature);
    EXPECT_EQ(Slot(0), creature);
    EXPECT_EQ(Slot(2), nullptr);
    EXPECT_EQ(creature->GetActiveBoosters().GetBoosterValue(BoostersType::Points), 60.0f);
    EXPECT_EQ(creature->GetState(), MergeElementRuntime::Producing);
    // A booster merge reports 0 for both levels although the player level is 5, so they must not
    // be read as the player level here.
    EXPECT_EQ(onto._preLevel, 0);
    EXPECT_EQ(onto._postLevel, 0);
    EXPECT_FALSE(onto.IsLevelUp());
}

// Both elements must be ready, that is Idle or Producing. Two creatures then need equal levels. A
// creature and a booster match in either direction without regard to level, such as Speed 1 onto
// Element 40. Two boosters do not match, even with the same type and level.
TEST_F(MergeElementsControllerTest, MergeCandidates) {
    struct Case {
        Type sourceType;
        int32_t sourceLevel;
        State sourceState;
        Type targetType;
        int32_t targetLevel;
        State targetState;
        bool candidate;
    };
    const State idle = MergeElementRuntime::Idle;
    const State producing = MergeElementRuntime::Producing;
    const Case cases[] = {
        {Type::Element, 2, idle, Type::Element, 2, producing, true},
        {Type::Element, 2, idle, Type::Element, 3, idle, false},
        {Type::Element, 2, idle, Type::Speed, 0, idle, true},
        {Type::Element, 9, producing, Type::Points, 4, idle, true},
        {Type::Speed, 1, idle, Type::Element, 40, idle, true},
        {Type::Points, 1, idle, Type::Element, 0, idle, true},
        {Type::Speed, 1, idle, Type::Points, 1, idle, false},
        {Type::Speed, 1, idle, Type::Speed, 1, idle, false},
        {Type::Element, 2, MergeElementRuntime::Gift, Type::Element, 2, idle, false},
        {Type::Element, 2, idle, Type::Element, 2, MergeElementRuntime::Closed, false},
        {Type::Element, 2, MergeElementRuntime::Opening, Type::Element, 2, idle, false},
        {Type::Element, 2, idle, Type::Element, 2, MergeElementRuntime::OpeningGiftClosed, false},
        {Type::Speed, 0, MergeElementRuntime::OpeningGiftIdle, Type::Element, 2, idle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceType << "/" << c.sourceLevel << "/" << c.sourceState << " -> "
                                        << c.targetType << "/" << c.targetLevel << "/" << c.targetState);
        // SetCapacity empties the row, which frees slots 0 and 1 for the next case; otherwise
        // AddAt would be refused and return elements that no slot holds.
        Warehouse().SetCapacity(9, false);
        auto source = AddAt(c.sourceType, c.sourceLevel, 0, c.sourceState);
        auto target = AddAt(c.targetType, c.targetLevel, 1, c.targetState);
        EXPECT_EQ(Warehouse().IsMergeCandidate(source.get(), target.get()), c.candidate);
        // Merging elements that are not both ready, or two boosters, fails and changes nothing.
        if (!c.candidate && !(c.sourceType == Type::Element && c.targetType == Type::Element &&
                              c.sourceLevel != c.targetLevel)) {
            StderrCapture err;
            EXPECT_FALSE(Warehouse().Merge(source, target).IsSuccessMerge());
            EXPECT_EQ(Slot(0), source);
            EXPECT_EQ(Slot(1), target);
        }
    }
}

TEST_F(MergeElementsControllerTest, CapacityChanges) {
    MessageCounter initialized(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED);
    MessageCounter increased(Messages::ON_WAREHOUSE_CAPACITY_INCREASED);
    auto element = AddAt(MergeElementDescriptor::Element, 1, 8);
    // Slot 8 is the last of the nine. Its address is kept to show that growing the row does not
    // move existing slots, so a slot reference stays valid across IncreaseCapacity.
    MergeElementRuntimePool* slot8 = &Warehouse().GetSlot(8);

    Warehouse().IncreaseCapacity(12, true);
    EXPECT_EQ(Warehouse().GetCapacity(), 12);
    EXPECT_EQ(&Warehouse().GetSlot(8), slot8);  // slots keep their identity
    EXPECT_EQ(Slot(8), element);
    EXPECT_EQ(increased.Count(), 1);

    Warehouse().IncreaseCapacity(5, true);  // never shrinks, still announces
    EXPECT_EQ(Warehouse().GetCapacity(), 12);
    EXPECT_EQ(increased.Count(), 2);

    // Unlike IncreaseCapacity, SetCapacity can shrink the row, and it drops the elements. It sends
    // the initialized message, which a false second argument turns off.
    Warehouse().SetCapacity(4, true);
    EXPECT_EQ(Warehouse().GetCapacity(), 4);
    EXPECT_EQ(Warehouse().GetElementsCount(), 0);
    EXPECT_EQ(initialized.Count(), 1);
    Warehouse().SetCapacity(6, false);
    EXPECT_EQ(initialized.Count(), 1);
}

TEST_F(MergeElementsControllerTest, RemoveAndMove) {
    auto element = AddAt(MergeElementDescriptor::Element, 1, 2);
    // AddAt has already scheduled a save, so the test counts from here: one more for the move and
    // one for the removal, none for the call that finds nothing.
    const int before = _scheduledSaves;
    Warehouse().MoveElement(Warehouse().GetSlot(2), Warehouse().GetSlot(5));
    EXPECT_EQ(Slot(5), element);
    EXPECT_EQ(Slot(2), nullptr);
    EXPECT_EQ(Warehouse().GetElementIndex(element.get()), 5);
    EXPECT_EQ(_scheduledSaves, before + 1);

    // The stranger shares the stored element's descriptor, so a match of type and level is not
    // enough to be found.
    MergeElementRuntime stranger(99, element->GetDescriptor());
    Warehouse().RemoveGameElement(&stranger);  // in no slot: nothing
    EXPECT_EQ(_scheduledSaves, before + 1);
    EXPECT_EQ(Warehouse().GetElementIndex(&stranger), -1);
    Warehouse().RemoveGameElement(element.get());
    EXPECT_EQ(Slot(5), nullptr);
    EXPECT_EQ(_scheduledSaves, before + 2);
}

// Counts the production cycles the warehouse reports.
struct ProductionLog : IElementProductionListener {
    // Keeps one id per reported cycle, so a second cycle in the same tick would show up as a
    // repeated id.
    void OnElementProduceSC(MergeElementRuntime& element) override { ids.push_back(element._id); }
    std::vector<uint64_t> ids;
};

TEST_F(MergeElementsControllerTest, ATickCompletesAtMostOneCycle) {
    ProductionLog log;
    Warehouse().AddListener(&log);
    auto element = AddAt(MergeElementDescriptor::Element, 0, 0, MergeElementRuntime::Producing);
    AddAt(MergeElementDescriptor::Element, 0, 1, MergeElementRuntime::Idle);
    AddAt(MergeElementDescriptor::Speed, 0, 2, MergeElementRuntime::Producing);  // boosters never produce
    int gained = 0;
    element->SetPointsGainedCallback([&gained] { ++gained; });

    // 10000 ms cover one 6000 ms cycle and 4000 ms of a second. One cycle is paid, 25 in soft
    // currency, and the timer restarts at 0 rather than 4000. The idle creature and the booster
    // add nothing.
    Warehouse().Update(10000.0f);
    EXPECT_EQ(log.ids, std::vector<uint64_t>{element->_id});
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(element->GetCurrentProductionTime(), 0.0f);  // overshoot dropped
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(25));
    Warehouse().RemoveListener(&log);
    // Paying does not depend on listeners: with the log removed, a full 6000 ms brings another 25,
    // for 50 in total.
    Warehouse().Update(6000.0f);
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(50));
}

TEST_F(MergeElementsControllerTest, ProductionPerSecondSumsTheProducingElements) {
    AddAt(MergeElementDescriptor::Element, 0, 0, MergeElementRuntime::Producing);
    AddAt(MergeElementDescriptor::Element, 6, 3, MergeElementRuntime::Producing);
    AddAt(MergeElementDescriptor::Element, 6, 4, MergeElementRuntime::Idle);
    // Level 0 yields 25 per 6 s, about 4 a second, so nearly all of the 323 comes from the
    // producing level 6 creature. Counting the idle one of the same level would roughly double the
    // sum.
    EXPECT_EQ(Warehouse().GetProductionPerSecond(), LInt(323));
}

TEST_F(MergeElementsControllerTest, TheArenaCountsProducingElements) {
    ArenaController& arena = Core().GetArenaController();
    AddAt(MergeElementDescriptor::Element, 1, 0, MergeElementRuntime::Producing);
    AddAt(MergeElementDescriptor::Element, 1, 1, MergeElementRuntime::Producing);
    AddAt(MergeElementDescriptor::Element, 1, 2, MergeElementRuntime::Idle);
    EXPECT_EQ(arena.GetAmountArenaElements(), 2);
    EXPECT_EQ(arena.GetActiveElements().size(), 2u);
    EXPECT_EQ(arena.GetActiveElements()[1], Slot(1));
    EXPECT_TRUE(arena.HasFreeCapacity());

    StderrCapture err;
    // A smaller capacity is reported on stderr but still applied. With 2 producing elements and
    // room for 1, the arena is simply over its limit and has no free capacity.
    arena.SetCapacity(1);
    EXPECT_EQ(err.Take(), "New capacity 1 is smaller than the current capacity 8\n");
    EXPECT_EQ(arena.GetCapacity(), 1);
    EXPECT_FALSE(arena.HasFreeCapacity());
    EXPECT_EQ(Slot(1)->GetState(), MergeElementRuntime::Producing);  // nothing is stopped
}

TEST_F(MergeElementsControllerTest, SaveAndLoadTheWarehouse) {
    auto a = AddAt(MergeElementDescriptor::Element, 4, 0, MergeElementRuntime::Producing);
    auto b = AddAt(MergeElementDescriptor::Points, 1, 5, MergeElementRuntime::Gift);
    MergeElementsControllerSaveData record = Warehouse().GetSaveData();
    EXPECT_EQ(record._playerLevel, 4);
    // The record has an entry per slot, empty ones included, so the position in the list is the
    // slot number. An empty slot is saved with id 0 and with level and state -1; its type 0 does
    // not tell it apart, as creatures have that type too.
    ASSERT_EQ(record._elements.size(), 9u);
    EXPECT_EQ(record._elements[1]._id, 0u);
    EXPECT_EQ(record._elements[1]._type, 0);
    EXPECT_EQ(record._elements[1]._descriptorLevel, -1);
    EXPECT_EQ(record._elements[1]._currentState, -1);

    // Twelve slots (the tree holds warehouse perks), two of them filled.
    record._elements.resize(12);
    // The id counter is saved apart from the warehouse and must be read before Start replaces the
    // core. Once put back, it continues after ids 1 and 2, so the element added after the load
    // gets 3.
    NextElementIdSaveData ids = Core().GetNextElementId().GetSaveData();
    Start(testing_support::MakeData(), testing_support::MakeSkillTree());
    // The observers are set up after Start, so they hear just the load: it announces the capacity
    // once, reports no added elements and schedules no save.
    AddedToArenaLog added;
    MessageCounter initialized(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED);
    Core().GetNextElementId().LoadFromSaveData(ids);
    Warehouse().LoadFromSaveData(record);
    EXPECT_EQ(Warehouse().GetCapacity(), 12);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 4);
    EXPECT_EQ(Warehouse().GetElementsCount(), 1);
    EXPECT_EQ(Slot(0)->_id, a->_id);
    EXPECT_EQ(Slot(0)->GetState(), MergeElementRuntime::Producing);
    EXPECT_FALSE(Slot(0)->IsNewElement());
    EXPECT_EQ(Slot(5)->GetDescriptor()->_type, MergeElementDescriptor::Points);
    EXPECT_EQ(Slot(5)->GetState(), MergeElementRuntime::Gift);
    EXPECT_TRUE(added.Slots().empty());
    EXPECT_EQ(initialized.Count(), 1);
    EXPECT_EQ(_scheduledSaves, 0);
    EXPECT_EQ(Warehouse().AddGameElement(MergeElementDescriptor::Element, 0)->_id, 3u);

    // A record without slots keeps the current row.
    MergeElementsControllerSaveData empty;
    empty._playerLevel = 7;
    // With no slot entries the row stays at 12, while the player level is still taken from the
    // record.
    Warehouse().LoadFromSaveData(empty);
    EXPECT_EQ(Warehouse().GetCapacity(), 12);
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 7);
}

TEST_F(MergeElementsControllerTest, DamagedWarehouseRecordsLoadSafely) {
    MergeElementsControllerSaveData record;
    // 500 is above the top creature level, so the load cuts the player level to 59.
    record._playerLevel = 500;
    auto slot = [](int32_t type, uint64_t id, int32_t level, int32_t state) {
        MergeElementRuntimeSaveData s;
        s._type = type;
        s._id = id;
        s._descriptorLevel = level;
        s._currentState = state;
        return s;
    };
    // A damaged entry here has one bad field among valid ones, which tests the checks separately.
    // It costs its own slot but not the load: slots 0 and 6 still get their elements.
    record._elements = {
        slot(0, 40, 3, 5),   // fine
        slot(0, 41, 60, 5),  // no creature of level 60
        slot(1, 42, 5, 5),   // no speed booster of level 5
        slot(7, 43, 1, 5),   // no such kind
        slot(0, 44, 2, 7),   // state out of range
        slot(0, 45, 2, -1),  // state out of range
        slot(2, 46, 0, 0),   // fine
    };
    StderrCapture err;
    Warehouse().LoadFromSaveData(record);
    EXPECT_EQ(err.Take(),
              "Damaged element in warehouse slot 1 loaded as an empty slot\n"
              "Damaged element in warehouse slot 2 loaded as an empty slot\n"
              "Damaged element in warehouse slot 3 loaded as an empty slot\n"
              "Damaged element in warehouse slot 4 loaded as an empty slot\n"
              "Damaged element in warehouse slot 5 loaded as an empty slot\n");
    EXPECT_EQ(Warehouse().GetCapacity(), 9);  // never below the default row
    EXPECT_EQ(Warehouse().GetPlayerLevel(), 59);
    EXPECT_EQ(Slot(0)->_id, 40u);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(Slot(i), nullptr) << i;
    EXPECT_EQ(Slot(6)->_id, 46u);
    // The id source lagged behind the loaded ids; new elements must not reuse them.
    EXPECT_EQ(Warehouse().AddGameElement(MergeElementDescriptor::Element, 0)->_id, 47u);
}

// The row of a save is rebuilt with the saved slot count even when today's tuning has fewer
// warehouse perks than the save's: no slot and no creature in a trailing slot is taken away. Only
// a count no game can reach is damage.
TEST_F(MergeElementsControllerTest, ASavedWarehouseKeepsItsSizeWhateverTheTuningReaches) {
    struct Case {
        size_t saved;
        int32_t capacity;
        std::string diagnostic;
    };
    // The loaded row has the saved count, held between the default 9 and the limit 1024: 5 becomes
    // 9, 15 stays 15, 100000 becomes 1024. Growing is silent, cutting is reported.
    const Case cases[] = {
        {5, 9, ""},  // shorter than today's default row: grows to it, nothing lost
        {9, 9, ""},
        {15, 15, ""},  // what the perks of the save's tuning reached
        {36, 36, ""},
        {1024, 1024, ""},
        {100000, 1024, "Saved warehouse of 100000 slots loaded with 1024 slots\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        MergeElementsControllerSaveData record;
        record._elements.resize(c.saved);
        // A creature in the first and in the last slot the row keeps.
        const size_t last = std::min(c.saved, static_cast<size_t>(c.capacity)) - 1;
        // For 5 saved slots last is 4; for 100000 it is 1023, the highest index in the cut row.
        // The type keeps its default, which is that of a creature, so both entries are counted
        // below.
        for (size_t i : {size_t{0}, last}) {
            record._elements[i]._id = 10 + i;
            record._elements[i]._descriptorLevel = 2;
            record._elements[i]._currentState = MergeElementRuntime::Idle;
        }
        // Today's tuning has no warehouse perk at all.
        Start(testing_support::MakeData(), SkillTree{});
        StderrCapture err;
        Warehouse().LoadFromSaveData(record);
        EXPECT_EQ(err.Take(), c.diagnostic);
        // This check stops the test on a wrong size, because the lookups of Slot(last) below need
        // a row that reaches that far.
        ASSERT_EQ(Warehouse().GetCapacity(), c.capacity);
        EXPECT_EQ(Warehouse().GetElementsCount(), 2);
        ASSERT_NE(Slot(static_cast<int32_t>(last)), nullptr);
        EXPECT_EQ(Slot(static_cast<int32_t>(last))->_id, 10 + last);
        // Saving again writes the same row back.
        EXPECT_EQ(Warehouse().GetSaveData()._elements.size(), static_cast<size_t>(c.capacity));
    }
}

}  // namespace
}  // namespace bramblewick
