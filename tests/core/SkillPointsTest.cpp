/*
 * Follows skill points from being earned, through buying perks, to saving and loading them. A
 * purchase takes points, records the perk as unlocked and, for capacity perks, enlarges the
 * warehouse or arena at that moment; other perks are looked up later by type through
 * GetSkillValue. Loading restores the points and the unlocked list but does not run purchase
 * effects again, because the warehouse and arena restore their sizes from their own records. The
 * last test feeds in perk values that do not fit an integer.
 */
#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"
#include "base/MessageNames.h"
#include <cstddef>
#include <cstdint>
#include <limits>
#include "core/LevelUpRewards.h"
#include "core/SkillTreeRules.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;
using testing_support::MessageCounter;
using testing_support::StderrCapture;

class SkillPointsTest : public CoreTest {
protected:
    SkillPointsController& Skills() { return Core().GetSkillPointsController(); }
    // The id must exist in the tree: the lookup gives nullptr for an unknown one, and it is
    // dereferenced here.
    const SkillPerk& Perk(int32_t id) { return *Skills().GetSkillTree().GetSkillById(id); }
    // Pays the perk's own listed cost, so a test must add enough points first or the purchase is
    // refused.
    void Buy(int32_t id) { Skills().PurchaseSkill(id, Perk(id)._skillPointsCost, Perk(id)); }
};

TEST_F(SkillPointsTest, ANewGameHasNoPointsAndNoPerkValues) {
    EXPECT_EQ(Skills().GetAmount(), 0);
    // MAX ends the list of perk types, so the loop asks for each of them.
    for (int32_t type = 0; type < SkillPerk::MAX; ++type) {
        EXPECT_EQ(Skills().GetSkillValue(static_cast<SkillPerk::SkillType>(type)), 0.0f) << type;
    }
    EXPECT_EQ(Skills().GetSkillTree().GetSkillById(99), nullptr);
}

TEST_F(SkillPointsTest, AddingBroadcastsOnce) {
    MessageCounter added(Messages::ON_SKILL_POINT_ADDED);
    Skills().AddAmount(1);
    EXPECT_EQ(added.Count(), 1);
    EXPECT_EQ(Skills().GetAmount(), 1);
}

TEST_F(SkillPointsTest, PurchaseNeedsEnoughPoints) {
    // One point short of the cost, so the refusal must leave points, unlocks and capacity as they
    // were.
    Skills().AddAmount(3);
    {
        StderrCapture err;
        Buy(1);  // costs 4
        EXPECT_EQ(err.Take(), "Invalid operation with skill points!\n");
    }
    EXPECT_FALSE(Skills().IsSkillTreeNodeUnlocked(1));
    EXPECT_EQ(Skills().GetAmount(), 3);
    EXPECT_EQ(Warehouse().GetCapacity(), 9);

    // Having exactly the cost is enough: 4 - 4 leaves 0.
    Skills().AddAmount(1);
    Buy(1);
    EXPECT_EQ(Skills().GetAmount(), 0);
    EXPECT_TRUE(Skills().IsSkillTreeNodeUnlocked(1));
}

TEST_F(SkillPointsTest, CapacityPerksActOnceAtPurchaseAndAddUp) {
    MessageCounter increased(Messages::ON_WAREHOUSE_CAPACITY_INCREASED);
    // Slot 8 is the last of the nine, so it shows that growing keeps elements in their places.
    auto element = Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 1, 8);
    Skills().AddAmount(100);
    Buy(1);  // warehouse +3
    EXPECT_EQ(Warehouse().GetCapacity(), 12);
    EXPECT_EQ(Slot(8), element);
    EXPECT_EQ(increased.Count(), 1);
    Buy(9);  // another +3: capacity perks add up
    EXPECT_EQ(Warehouse().GetCapacity(), 15);
    // The lookup gives 3, not 6: the two perks add up in the capacity itself, not in the value
    // reported for their type.
    EXPECT_EQ(Skills().GetSkillValue(SkillPerk::WarehouseCapacity), 3.0f);

    Buy(2);  // arena +2
    // The arena starts at 8, so 8 + 2 = 10.
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 10);
    Buy(4);  // productivity: nothing happens at purchase
    EXPECT_EQ(Warehouse().GetCapacity(), 15);
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 10);
}

TEST_F(SkillPointsTest, PerksOfOneTypeDoNotAddUp) {
    Unlock(5);
    EXPECT_EQ(Skills().GetSkillValue(SkillPerk::Productivity), 5.0f);
    Unlock(4);
    // With 5 and 10 both unlocked the answer is 10, not 15.
    EXPECT_EQ(Skills().GetSkillValue(SkillPerk::Productivity), 10.0f);
    EXPECT_EQ(Skills().GetSkillValue(SkillPerk::StoreDiscount), 0.0f);
}

TEST_F(SkillPointsTest, DependenciesMustAllBeUnlocked) {
    EXPECT_TRUE(SkillTreeRules::HasUnlockedDependencies(Perk(1), Skills()));  // none
    EXPECT_FALSE(SkillTreeRules::HasUnlockedDependencies(Perk(2), Skills()));
    EXPECT_FALSE(SkillTreeRules::HasUnlockedDependencies(Perk(3), Skills()));
    Unlock(1);
    EXPECT_TRUE(SkillTreeRules::HasUnlockedDependencies(Perk(2), Skills()));
    // Perk 1 alone opens perk 2 but not perk 3, which also has to wait for perk 2.
    EXPECT_FALSE(SkillTreeRules::HasUnlockedDependencies(Perk(3), Skills()));
    Unlock(2);
    EXPECT_TRUE(SkillTreeRules::HasUnlockedDependencies(Perk(3), Skills()));
}

TEST_F(SkillPointsTest, SaveAndLoadKeepUnlockOrderWithoutReapplying) {
    Skills().AddAmount(10);
    Buy(4);
    Buy(1);
    Buy(7);
    const SkillPointsControllerSaveData record = Skills().GetSaveData();
    // The three perks cost 6 together, 4 of it for perk 1, so 10 - 6 = 4 is left.
    EXPECT_EQ(record._currentAmount, 4);
    // Ids are saved in order of purchase, not sorted.
    EXPECT_EQ(record._unlockedSkillTreeNodes, (std::vector<int32_t>{4, 1, 7}));

    // A fresh game brings the capacities back to 9 and 8, so an effect applied again by loading
    // would show.
    Start(testing_support::MakeData(), testing_support::MakeSkillTree());
    Skills().LoadFromSaveData(record);
    EXPECT_EQ(Skills().GetAmount(), 4);
    ASSERT_EQ(Skills().GetUnlockedSkills().size(), 3u);
    EXPECT_EQ(Skills().GetUnlockedSkills()[0]->_id, 4);
    EXPECT_EQ(Skills().GetUnlockedSkills()[1]->_id, 1);
    EXPECT_EQ(Skills().GetUnlockedSkills()[2]->_id, 7);
    // Perk 1 is unlocked again, yet its +3 is not added; adding it at each load would make the
    // warehouse grow with every restart.
    EXPECT_EQ(Warehouse().GetCapacity(), 9);
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 8);
}

TEST_F(SkillPointsTest, SavedPerksMissingFromTheTreeAreSkipped) {
    SkillPointsControllerSaveData record;
    record._currentAmount = -3;  // damaged
    record._unlockedSkillTreeNodes = {4, 404, 7};
    StderrCapture err;
    Skills().LoadFromSaveData(record);
    EXPECT_EQ(err.Take(), "Skill 404 is not in the skill tree\n");
    ASSERT_EQ(Skills().GetUnlockedSkills().size(), 2u);
    EXPECT_EQ(Skills().GetUnlockedSkills()[1]->_id, 7);
    // A negative balance is loaded as 0.
    EXPECT_EQ(Skills().GetAmount(), 0);
    // The unknown id is gone from the next save as well, and the others keep their order.
    EXPECT_EQ(Skills().GetSaveData()._unlockedSkillTreeNodes, (std::vector<int32_t>{4, 7}));
}

// Perk values come from a data file. One that no 32-bit integer holds (not a number, infinite, past
// the range) converts without undefined behaviour: a capacity perk raises nothing, a level-up perk
// reaches past any table (its last row), and the sizes a save may load are not cut by it.
TEST_F(SkillPointsTest, PerkValuesPastTheIntegersRaiseNoCapacityAndCutNoSave) {
    struct Row {
        float value;
        int32_t levelUpRow;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Both 3e9 values lie outside the 32-bit range, which ends at 2147483647. Values too large
    // reach the upper limit, while NaN and the negative ones give row 0.
    const Row rows[] = {{std::numeric_limits<float>::quiet_NaN(), 0},
                        {inf, INT32_MAX},
                        {-inf, 0},
                        {3e9f, INT32_MAX},
                        {-3e9f, 0}};
    for (const Row& row : rows) {
        // Each value gets its own tree and game, so purchases from one round cannot affect the
        // next.
        SkillTree tree = testing_support::MakeSkillTree();
        tree._skillTreeDB.push_back(testing_support::MakePerk(20, SkillPerk::WarehouseCapacity, row.value));
        tree._skillTreeDB.push_back(testing_support::MakePerk(21, SkillPerk::ArenaCapacity, row.value));
        tree._skillTreeDB.push_back(testing_support::MakePerk(22, SkillPerk::LevelUp, row.value));
        Start(testing_support::MakeData(), tree);
        ArenaController& arena = Core().GetArenaController();
        const int32_t warehouseBefore = Warehouse().GetCapacity(), arenaBefore = arena.GetCapacity();
        Skills().AddAmount(10);
        {
            StderrCapture err;
            Buy(20);
            Buy(21);
        }
        EXPECT_EQ(Warehouse().GetCapacity(), warehouseBefore) << row.value;
        EXPECT_EQ(arena.GetCapacity(), arenaBefore) << row.value;
        Buy(22);
        EXPECT_EQ(LevelUpRewards::GetSkillLevel(Core()), row.levelUpRow) << row.value;

        // A save with a few slots more than the defaults keeps them.
        ArenaControllerSaveData arenaRecord;
        arenaRecord._currentCapacity = arenaBefore + 2;
        arena.LoadFromSaveData(arenaRecord);
        EXPECT_EQ(arena.GetCapacity(), arenaBefore + 2) << row.value;
        MergeElementsControllerSaveData warehouseRecord;
        // The number of entries sets the loaded capacity, here 9 + 3 = 12 slots.
        warehouseRecord._elements.resize(static_cast<std::size_t>(warehouseBefore) + 3);
        Warehouse().LoadFromSaveData(warehouseRecord);
        EXPECT_EQ(Warehouse().GetCapacity(), warehouseBefore + 3) << row.value;
    }
}

}  // namespace
}  // namespace bramblewick
