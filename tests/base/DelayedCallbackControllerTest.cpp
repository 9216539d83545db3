/*
 * Tests when delayed calls fire, in what order, and what happens when a callback cancels, adds or
 * throws during a pass. The fixture replaces the wall clock with a number the tests move by hand,
 * and callbacks append their names to a list, so each test compares the firing order with an
 * expected one. Nothing fires except through an explicit Update, which lets a test look at the
 * pending count between passes.
 */
#include "base/DelayedCallbackController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/GameTime.h"
#include "base/Singleton.h"

namespace bramblewick {
namespace {

// The wall clock stands still unless a test moves it.
class DelayedCallbackControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed. It reads _nowMs on each call, so changing the member moves the clock.
        GameTime::SetWallClockOverride([this] { return _nowMs; });
    }
    void TearDown() override {
        GameTime::SetWallClockOverride(nullptr);
        // One test creates the game clock; destroying it here returns the next test to the state
        // without one.
        Singleton<GameTime>::DestroyInstance();
    }

    DelayedCall::DelayedCallback Record(std::string name) {
        // The name is captured by value because the callback runs long after the argument is gone.
        return [this, name] { _fired.push_back(name); };
    }

    double _nowMs = 1'000'000.0;
    std::vector<std::string> _fired;
    DelayedCallbackController _controller;
};

TEST_F(DelayedCallbackControllerTest, IdsStartAtOneAndACallFiresOnceAtTheFirstPassAfterItsTime) {
    // A delay of zero is due at once, yet it still waits for the next Update.
    EXPECT_EQ(_controller.Add(Record("now"), 0.0, DelayedCallType::SystemTime), 1u);
    EXPECT_EQ(_controller.Add(Record("later"), 1.0, DelayedCallType::SystemTime), 2u);
    EXPECT_TRUE(_fired.empty());  // not inside Add

    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"now"}));
    EXPECT_EQ(_controller.GetPendingCount(), 1u);

    // Target 1,001,000 ms: 1,000,999.4 rounds down and is too early; 1,000,999.5 rounds to even, which is the
    // target itself.
    _nowMs = 1'000'999.4;
    _controller.Update();
    EXPECT_EQ(_fired.size(), 1u);
    _nowMs = 1'000'999.5;
    _controller.Update();
    // The second pass at the same time shows that a fired call does not fire again.
    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"now", "later"}));
    EXPECT_EQ(_controller.GetPendingCount(), 0u);
    // Ids go on counting after earlier calls have fired: two were given out, so the next is 3
    // although nothing is pending.
    EXPECT_EQ(_controller.Add(Record("next"), 0.0, DelayedCallType::SystemTime), 3u);
}

TEST_F(DelayedCallbackControllerTest, CallsDueInOnePassFireInOrderOfCreation) {
    // The targets are 1,002,000, 1,001,000 and 1,060,000 ms. At 1,003,000 the first two are due,
    // and "slow" goes first because it was added first, although its target is later.
    _controller.Add(Record("slow"), 2.0, DelayedCallType::SystemTime);
    _controller.Add(Record("fast"), 1.0, DelayedCallType::SystemTime);
    _controller.Add(Record("never"), 60.0, DelayedCallType::SystemTime);
    _nowMs += 3000.0;
    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"slow", "fast"}));
    EXPECT_EQ(_controller.GetPendingCount(), 1u);
}

TEST_F(DelayedCallbackControllerTest, CancelStopsAPendingCallAndIgnoresEverythingElse) {
    uint64_t victim = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
    const uint64_t fired = _controller.Add(Record("first"), 0.0, DelayedCallType::SystemTime);
    _controller.Update();

    // The id is captured by reference because the victim is added only afterwards. The canceller
    // runs first in the pass and removes a call that is already due in that same pass.
    _controller.Add([&] { _controller.CancelCallback(victim); _fired.push_back("canceller"); }, 0.0,
                    DelayedCallType::SystemTime);
    victim = _controller.Add(Record("victim"), 0.0, DelayedCallType::SystemTime);
    _controller.Add(Record("other"), 0.0, DelayedCallType::SystemTime);

    // Already fired, never given out, and the invalid id: no effect on the pending calls.
    _controller.CancelCallback(fired);
    _controller.CancelCallback(999);
    _controller.CancelCallback(DelayedCallbackController::INVALID_DELAYED_CALL_ID);

    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"first", "canceller", "other"}));
    EXPECT_EQ(_controller.GetPendingCount(), 0u);
}

TEST_F(DelayedCallbackControllerTest, CallsAddedDuringAPassWaitForTheNextPass) {
    uint64_t cancelledInPass = 0;
    _controller.Add(
        [&] {
            _fired.push_back("adder");
            // Already due when added, but left for the next pass; otherwise a callback that adds
            // itself again with no delay could keep one pass running for ever.
            _controller.Add(Record("added"), 0.0, DelayedCallType::SystemTime);
            cancelledInPass = _controller.Add(Record("cancelled"), 0.0, DelayedCallType::SystemTime);
            _controller.CancelCallback(cancelledInPass);
        },
        0.0, DelayedCallType::SystemTime);
    _controller.Add(Record("after"), 0.0, DelayedCallType::SystemTime);

    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"adder", "after"}));
    // The adder and "after" took ids 1 and 2, and "added" took 3, so the cancelled call got 4.
    EXPECT_EQ(cancelledInPass, 4u);
    // Only "added" is left; the call cancelled within the pass is gone before it could run.
    EXPECT_EQ(_controller.GetPendingCount(), 1u);

    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"adder", "after", "added"}));
    EXPECT_EQ(_controller.GetPendingCount(), 0u);
}

TEST_F(DelayedCallbackControllerTest, AThrowingCallbackNeverRunsAgainAndNoOtherCallIsLostOrDoubled) {
    int throws = 0;
    _controller.Add(Record("before"), 0.0, DelayedCallType::SystemTime);
    _controller.Add(
        [&] {
            ++throws;
            _controller.Add(Record("added-by-thrower"), 0.0, DelayedCallType::SystemTime);
            throw std::runtime_error("boom");
        },
        0.0, DelayedCallType::SystemTime);
    _controller.Add(Record("after"), 0.0, DelayedCallType::SystemTime);

    // The exception leaves Update and ends the pass, so "after" has not run yet, though it was
    // due.
    EXPECT_THROW(_controller.Update(), std::runtime_error);
    EXPECT_EQ(_fired, (std::vector<std::string>{"before"}));
    EXPECT_EQ(_controller.GetPendingCount(), 2u);  // "after" and the call added before the throw

    // The first of these passes runs the two remaining calls in order of creation; the second
    // shows that nothing comes back, the thrower included.
    _controller.Update();
    _controller.Update();
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(_fired, (std::vector<std::string>{"before", "after", "added-by-thrower"}));
    EXPECT_EQ(_controller.GetPendingCount(), 0u);
}

TEST_F(DelayedCallbackControllerTest, GameClockCallsFollowTheGameClockOnly) {
    // Without a game clock, game time is zero: a delay of zero is due at once.
    _controller.Add(Record("no clock"), 0.0, DelayedCallType::GameTime);
    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"no clock"}));

    Singleton<GameTime>::CreateInstance();
    GameTime& gameTime = *Singleton<GameTime>::Get();
    gameTime.AdvanceGameClock(500.0);
    // The game clock stands at 500 ms, so a delay of one second sets the target at 1,500.
    _controller.Add(Record("game"), 1.0, DelayedCallType::GameTime);

    _nowMs += 3'600'000.0;  // the wall clock does not move game-clock calls
    // Brings the game clock to 1,499 ms, one short of the target.
    gameTime.AdvanceGameClock(999.0);
    _controller.Update();
    EXPECT_EQ(_fired.size(), 1u);

    gameTime.AdvanceGameClock(1.0);
    _controller.Update();
    EXPECT_EQ(_fired, (std::vector<std::string>{"no clock", "game"}));
}

}  // namespace
}  // namespace bramblewick
