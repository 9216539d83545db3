// The steady player's rules, on small boards set up by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/GameCore.h"
#include "data/databases/DataBase.h"
#include "tools/sim/SimPlayer.h"

namespace bramblewick {
namespace {

class SimPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _database = std::make_unique<DataBase>();
        _database->Load();
    }
    static void TearDownTestSuite() { _database.reset(); }

    void SetUp() override {
        _core = std::make_unique<GameCore>();
        _core->Init(_database->_mergeElementsDescriptorsDB._data, _database->_skillTree._skillTreeDB);
        // No free gifts arrive while a test looks at the board.
        _core->GetFactoryFreeMergeElements().SetEnabled(false);
        _player = std::make_unique<SimPlayer>(*_core, [](const MergeResult&) {});
    }
    void TearDown() override {
        _player.reset();
        _core.reset();
    }

    std::shared_ptr<MergeElementRuntime> Add(MergeElementDescriptor::Type type, int32_t level, MergeElementRuntime::State state) {
        auto element = _core->GetElementsController().AddGameElement(type, level);
        element->SetState(state);
        return element;
    }
    std::vector<int32_t> CreatureLevels() const {
        std::vector<int32_t> levels;
        for (const auto& slot : _core->GetElementsController().GetPool()) {
            if (slot->_element != nullptr && !slot->_element->IsBooster()) levels.push_back(slot->_element->GetDescriptor()->_level);
        }
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    // Looks at the board every 250 ms for the given time.
    void Play(double fromMs, double toMs) {
        for (double t = fromMs; t <= toMs; t += 250.0) _player->Act(t);
    }

    static std::unique_ptr<DataBase> _database;
    std::unique_ptr<GameCore> _core;
    std::unique_ptr<SimPlayer> _player;
};
std::unique_ptr<DataBase> SimPlayerTest::_database;

TEST_F(SimPlayerTest, BoosterGoesOntoTheHighestProducingCreature) {
    const auto low = Add(MergeElementDescriptor::Element, 3, MergeElementRuntime::Producing);
    const auto high = Add(MergeElementDescriptor::Element, 7, MergeElementRuntime::Producing);
    Add(MergeElementDescriptor::Element, 9, MergeElementRuntime::Idle);
    _core->GetArenaController().SetCapacity(2);  // the idle one cannot start producing
    const auto booster = Add(MergeElementDescriptor::Speed, 0, MergeElementRuntime::Idle);

    _player->Act(0.0);

    EXPECT_TRUE(high->GetActiveBoosters().IsBoosterActive(BoostersType::Speed));
    EXPECT_FALSE(low->GetActiveBoosters().IsBoosterActive(BoostersType::Speed));
    EXPECT_EQ(_core->GetElementsController().GetElementIndex(booster.get()), -1);
    EXPECT_EQ(_player->GetActivity()._boostersApplied, 1u);
}

TEST_F(SimPlayerTest, AFullArenaTradesItsWeakestProducerForABetterCreature) {
    _core->GetArenaController().SetCapacity(2);
    const auto weak = Add(MergeElementDescriptor::Element, 2, MergeElementRuntime::Producing);
    const auto strong = Add(MergeElementDescriptor::Element, 6, MergeElementRuntime::Producing);
    const auto better = Add(MergeElementDescriptor::Element, 4, MergeElementRuntime::Idle);

    _player->Act(0.0);

    EXPECT_EQ(weak->GetState(), MergeElementRuntime::Idle);
    EXPECT_EQ(strong->GetState(), MergeElementRuntime::Producing);
    EXPECT_EQ(better->GetState(), MergeElementRuntime::Producing);
}

TEST_F(SimPlayerTest, MergesClimbFromTheLowestPairAndHatchWhatTheyMake) {
    // Two 1s and two 4s: the 1s merge first into a 2 that meets the waiting 2, and so on up.
    for (const int32_t level : {1, 1, 2, 4, 4}) Add(MergeElementDescriptor::Element, level, MergeElementRuntime::Idle);
    _core->GetSoftCurrencyController().SpendAmount(_core->GetSoftCurrencyController().GetAmount());

    Play(0.0, 20000.0);

    EXPECT_EQ(CreatureLevels(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(_player->GetActivity()._merges, 3u);
}

TEST_F(SimPlayerTest, AFullBoardWhereNothingMergesMakesRoomAndGoesOn) {
    MergeElementsController& elements = _core->GetElementsController();
    // Distinct levels in every slot: nothing can merge and nothing can be bought into the board.
    for (int32_t level = 1; level <= elements.GetCapacity(); ++level) {
        Add(MergeElementDescriptor::Element, level, MergeElementRuntime::Idle);
    }
    ASSERT_FALSE(elements.HasEmptySlot());
    _core->GetSoftCurrencyController().AddAmount(LInt(1000000000ULL));

    Play(0.0, 30000.0);

    EXPECT_GE(_player->GetActivity()._creaturesDropped, 1u);
    EXPECT_GE(_player->GetActivity()._eggsBoughtWithSC, 1u);
    EXPECT_GE(_player->GetActivity()._merges, 1u) << "the egg bought in the freed slot found a partner";
    // The partner bought for one of them set off a chain of merges past the best creature there was.
    EXPECT_GT(CreatureLevels().back(), elements.GetCapacity());
}

}  // namespace
}  // namespace bramblewick
