/*
 * Checks how rewards are worded, paid out and put together after a level-up. Rewards are built by
 * kind, collected in a RewardList and handed to the reward controller; the tests then read the
 * balances, warehouse slots and save count they should have changed. The level-up tests describe a
 * merge by hand and pass it, with a small two-row table, to LevelUpRewards, where building a list
 * leaves the game untouched and giving it also pays it out.
 */
#include <gtest/gtest.h>

#include "tests/core/CoreFixture.h"
#include "base/MessageNames.h"
#include "core/LevelUpRewards.h"

namespace bramblewick {
namespace {

using testing_support::CoreTest;
using testing_support::MessageCounter;

using RewardsTest = CoreTest;

TEST_F(RewardsTest, DisplayTextOfEachKind) {
    // The decimals are cut, not rounded: rounding would end in 1.235.
    EXPECT_EQ(Reward::OfPoints(LInt(1234567)).GetStringValue(), "1.234 K");
    // A small amount has no unit letter, but the space before the unit stays.
    EXPECT_EQ(Reward::OfPoints(LInt(7)).GetStringValue(), "7 ");
    EXPECT_EQ(Reward::OfSkillPoints(3).GetStringValue(), "3");
    EXPECT_EQ(Reward::OfHC(25).GetStringValue(), "25");
    EXPECT_EQ(Reward::OfElement(12).GetStringValue(), "12");
    Reward other;
    other._rewardType = Reward::MAX;
    EXPECT_EQ(other.GetStringValue(), "");
}

TEST_F(RewardsTest, EachKindGoesToItsController) {
    MessageCounter skillPointAdded(Messages::ON_SKILL_POINT_ADDED);
    RewardList list;
    list._rewards = {Reward::OfPoints(LInt(500)), Reward::OfSkillPoints(2), Reward::OfHC(7), Reward::OfElement(4)};
    Core().GetRewardController().GiveRewards(list);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(500));
    EXPECT_EQ(Core().GetSkillPointsController().GetAmount(), 2);
    EXPECT_EQ(skillPointAdded.Count(), 1);
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 7);
    ASSERT_NE(Slot(0), nullptr);
    // An element reward carries a level, not a count: 4 means one element of level 4.
    EXPECT_EQ(Slot(0)->GetDescriptor()->_level, 4);
    EXPECT_EQ(Slot(0)->GetState(), MergeElementRuntime::Idle);
    // Four rewards in one list lead to a single save.
    EXPECT_EQ(_saves, 1);
}

TEST_F(RewardsTest, AnEmptyListStillSaves) {
    Core().GetRewardController().GiveRewards(RewardList{});
    EXPECT_EQ(_saves, 1);
}

TEST_F(RewardsTest, AnElementRewardWaitsForAFreeSlot) {
    // Nine elements fill the starting capacity, so the reward has to queue.
    for (int32_t i = 0; i < 9; ++i) Warehouse().AddGameElementAt(MergeElementDescriptor::Element, 1, i);
    Core().GetRewardController().GiveReward(Reward::OfElement(8));
    EXPECT_EQ(Core().GetFactoryFreeMergeElements().GetPendingRewardElements(), std::deque<int32_t>{8});
    // Slot 6 becomes the one gap, which fixes where the next update must put the waiting element.
    Warehouse().RemoveGameElement(Slot(6).get());
    Core().Update(16.6);
    ASSERT_NE(Slot(6), nullptr);
    EXPECT_EQ(Slot(6)->GetDescriptor()->_level, 8);
    EXPECT_TRUE(Core().GetFactoryFreeMergeElements().GetPendingRewardElements().empty());
}

class LevelUpRewardsTest : public CoreTest {
protected:
    // The second row starts as a copy of the first, so both keep the default level offsets of 3
    // and 10.
    static std::vector<LevelUpPointsRewardDB> Table() {
        LevelUpPointsRewardDB first;
        first._percentageMaxLevelElementReward = 50.0f;
        LevelUpPointsRewardDB second = first;
        second._percentageMaxLevelElementReward = 100.0f;
        second._amountElmentRewars = 2;
        second._HC = 3;
        return {first, second};
    }
    // No merge is run here, so the player level and the result are set by hand to agree with each
    // other.
    MergeResult LevelUp(int32_t from, int32_t to) {
        Warehouse()._playerLevel = to;
        MergeResult result;
        result._element = Warehouse().AddGameElement(MergeElementDescriptor::Element, to);
        result._preLevel = from;
        result._postLevel = to;
        return result;
    }
};

TEST_F(LevelUpRewardsTest, LowLevelGivesASkillPointAndPoints) {
    const MergeResult result = LevelUp(2, 3);
    const RewardList list = LevelUpRewards::GiveLevelUpRewardList(Core(), result, Table());
    // Level 3 divides by neither 4 nor 5, so elements and hard currency are left out.
    ASSERT_EQ(list._rewards.size(), 2u);
    EXPECT_EQ(list._rewards[0]._rewardType, Reward::SkillPoints);
    EXPECT_EQ(list._rewards[0]._skillPoints, 1);
    EXPECT_EQ(list._rewards[1]._rewardType, Reward::Points);
    // Half the price of level clamp(3 - 3, 0, 3) = 0.
    EXPECT_EQ(list._rewards[1]._points, LInt(50));
    EXPECT_EQ(Core().GetSkillPointsController().GetAmount(), 1);
    EXPECT_EQ(Core().GetSoftCurrencyController().GetAmount(), LInt(50));
    EXPECT_EQ(_saves, 1);
}

TEST_F(LevelUpRewardsTest, EveryFourthAndFifthLevelAddElementsAndHardCurrency) {
    const MergeResult result = LevelUp(19, 20);
    const RewardList list = LevelUpRewards::BuildLevelUpRewardList(Core(), result, Table());
    ASSERT_EQ(list._rewards.size(), 4u);
    EXPECT_EQ(list._rewards[0]._rewardType, Reward::SkillPoints);
    EXPECT_EQ(list._rewards[1]._rewardType, Reward::Element);
    // The element lies ten levels back: 20 - 10 = 10.
    EXPECT_EQ(list._rewards[1]._elementOfLevel, 10);
    EXPECT_EQ(list._rewards[2]._rewardType, Reward::HC);
    EXPECT_EQ(list._rewards[2]._HC, 1);
    EXPECT_EQ(list._rewards[3]._rewardType, Reward::Points);
    // Points are priced three levels back: 20 - 3 = 17.
    const LInt price17 = Core().GetStore().GetMergeElementCost(17);
    EXPECT_EQ(list._rewards[3]._points, (price17 * 50.0f) / 100.0f);
    EXPECT_EQ(_saves, 0);  // built, not given
}

TEST_F(LevelUpRewardsTest, TheLevelUpPerkSelectsTheRow) {
    EXPECT_EQ(LevelUpRewards::GetSkillLevel(Core()), 0);
    Unlock(8);  // LevelUp 1
    EXPECT_EQ(LevelUpRewards::GetSkillLevel(Core()), 1);
    const MergeResult result = LevelUp(7, 8);
    const RewardList list = LevelUpRewards::BuildLevelUpRewardList(Core(), result, Table());
    ASSERT_EQ(list._rewards.size(), 4u);  // 1 skill point, 2 elements, points
    EXPECT_EQ(list._rewards[1]._elementOfLevel, 0);  // clamp(8 - 10, 0, 8)
    EXPECT_EQ(list._rewards[2]._elementOfLevel, 0);
    // Row 1 pays the full price of level 8 - 3 = 5.
    EXPECT_EQ(list._rewards[3]._points, Core().GetStore().GetMergeElementCost(5));  // 100 %

    // A perk beyond the table takes its last row instead of failing.
    testing_support::StderrCapture err;
    const RewardList clamped = LevelUpRewards::BuildLevelUpRewardList(Core(), result, {Table()[0]});
    EXPECT_EQ(err.Take(), "No level-up reward row 1, using row 0\n");
    // Row 0 grants one element where row 1 grants two: skill point, element and points make 3.
    EXPECT_EQ(clamped._rewards.size(), 3u);
}

}  // namespace
}  // namespace bramblewick
