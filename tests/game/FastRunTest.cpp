// The built-in player running fast: a frame of ten game seconds plays as six hundred real frames,
// so a fast run earns what the same game time at speed 1 earns.
#include <vector>

#include "core/CoreTicks.h"
#include "core/FactoryFreeMergeElements.h"
#include "core/MergeElementsController.h"
#include "tests/game/GameFlowFixture.h"

namespace bramblewick::test {
namespace {

class FastRunTest : public GameFlowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(player().ReachBoard()) << player().Error();
        ASSERT_TRUE(PlayUntil([this] { return misc()._hasFinishedTutorial && !TutorialRunning(); }, 600.0));
        for (int i = 0; i < 20 && UIManager::Instance().IsAnyPopupDisplayed(); ++i) {
            player().Act();
            player().Frames(60);
        }
        ASSERT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
        // A board of producing creatures and nothing else: no gifts drop, nobody taps.
        core().GetFactoryFreeMergeElements().SetEnabled(false);
        for (const Ref<ArenaTile>& tile : Arena()->GetTiles()) {
            if (tile.Get() != nullptr && tile->GetElementPool() != nullptr && !tile->GetElementPool()->IsEmpty()) {
                Arena()->RemoveElement(*tile.Get());
            }
        }
        player().Frames(10);
        MergeElementsController& warehouse = core().GetElementsController();
        ASSERT_EQ(warehouse.GetElementsCount(), 0);
        for (const int32_t level : {0, 1, 2, 4}) {
            auto creature = warehouse.AddGameElement(MergeElementDescriptor::Element, level);
            ASSERT_NE(creature, nullptr);
            creature->MarkAsOld();
            creature->SetState(MergeElementRuntime::Producing);
            _creatures.push_back(creature);
        }
        player().Frames(30);
    }

    // Points earned in `gameSeconds` at `speed`, every production cycle started afresh and a
    // fresh speed booster on one creature, which runs out on the way.
    LInt Earned(double speed, double gameSeconds) {
        player().SetSpeed(speed);
        for (const auto& creature : _creatures) creature->Reset();
        _creatures[1]->ActivateBooster(BoostersType::Speed, 0);
        const LInt before = core().GetSoftCurrencyController().GetAmount();
        player().Frames(static_cast<int>(gameSeconds * 60.0 / speed + 0.5));
        EXPECT_FALSE(_creatures[1]->GetActiveBoosters().IsBoosterActive(BoostersType::Speed));
        return core().GetSoftCurrencyController().GetAmount() - before;
    }

    std::vector<std::shared_ptr<MergeElementRuntime>> _creatures;
};

TEST_F(FastRunTest, AFastRunEarnsWhatTheSameGameTimeAtSpeedOneEarns) {
    EXPECT_EQ(Game::GetLongestCoreTick(), static_cast<double>(CoreTicks::FRAME_MS));
    constexpr double GAME_SECONDS = 120.0;
    const LInt real = Earned(1.0, GAME_SECONDS);
    ASSERT_GT(real, LInt(0));
    const LInt fast = Earned(600.0, GAME_SECONDS);
    // The same ticks: the same points, to the last one.
    EXPECT_EQ(fast, real) << "speed 600 earned " << fast.ToPackedString() << ", speed 1 " << real.ToPackedString();
    const LInt middle = Earned(45.0, GAME_SECONDS);
    EXPECT_EQ(middle, real) << "speed 45 earned " << middle.ToPackedString();
}

TEST_F(FastRunTest, TheEngineAndTheCoreGoBackAsTheyWereWhenThePlayerGoes) {
    player().SetSpeed(600.0);
    EXPECT_GE(engine().GetTime().GetMaximumDeltaTime(), 10.0f);
    _player.reset();
    EXPECT_EQ(engine().GetTime().GetMaximumDeltaTime(), Time::MAXIMUM_DELTA_TIME);
    EXPECT_EQ(Game::GetLongestCoreTick(), 0.0);
}

}  // namespace
}  // namespace bramblewick::test
