/*
 * Checks how messages named by strings reach registered callbacks, and what happens when
 * signatures disagree. Listeners and lambdas append short strings to a log, so one comparison
 * shows both which handlers ran and in which order. The messenger is static state shared between
 * tests, so the fixture empties it before and after each of its tests. Error texts are compared
 * whole, through a helper that turns a thrown exception into its message.
 */
#include "base/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bramblewick {
namespace {

class Listener {
public:
    // The log is held by reference, so several listeners write into one sequence, and the vector
    // must outlive them.
    Listener(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void OnPing() { _log.push_back(_name); }
    void OnOther() { _log.push_back(_name + "-other"); }
    void OnValue(int value) { _log.push_back(_name + std::to_string(value)); }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

class MessengerTest : public ::testing::Test {
protected:
    // Registrations are static and would outlast the fixture. Clearing on both sides keeps a
    // callback bound to _a or _b from being called after they are gone.
    void SetUp() override { Messenger::Cleanup(); }
    void TearDown() override { Messenger::Cleanup(); }

    // Declared before the listeners, so it is built before they refer to it and destroyed after
    // them.
    std::vector<std::string> _log;
    Listener _a{"a", _log};
    Listener _b{"b", _log};
};

// Catches the named exception type only; another type passes through and fails the test by itself.
// The fixed text for a call that throws nothing differs from the messages expected here, so a
// wrongly accepted call shows up in the comparison.
template <class Exception, class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(CallbackTest, EqualityFollowsReceiverAndOperation) {
    std::vector<std::string> log;
    Listener a{"a", log};
    Listener b{"b", log};
    const Callback<> ping = Callback<>::Make<&Listener::OnPing>(&a);

    EXPECT_TRUE(ping == Callback<>::Make<&Listener::OnPing>(&a));
    EXPECT_FALSE(ping == Callback<>::Make<&Listener::OnPing>(&b));
    EXPECT_FALSE(ping == Callback<>::Make<&Listener::OnOther>(&a));
    EXPECT_TRUE(Callback<int>::Make<&Listener::OnValue>(&a) == Callback<int>::Make<&Listener::OnValue>(&a));

    // A callback from a function object equals its copies only.
    const Callback<> lambda = [&log] { log.push_back("lambda"); };
    const Callback<> copy = lambda;
    EXPECT_TRUE(lambda == copy);
    // Two lambda expressions have different types even when their text is the same, so this one is
    // no copy of the first.
    EXPECT_FALSE(lambda == Callback<>([&log] { log.push_back("lambda"); }));
    EXPECT_FALSE(lambda == ping);
}

TEST_F(MessengerTest, BroadcastCallsListenersInOrderAndRemovalTakesTheLastEqualOne) {
    Messenger::Broadcast("Ping");  // nobody listens: nothing happens
    EXPECT_FALSE(Messenger::HasEntry("Ping"));

    Messenger::AddListener("Ping", Callback<>::Make<&Listener::OnPing>(&_a));
    Messenger::AddListener("Ping", Callback<>::Make<&Listener::OnPing>(&_b));
    Messenger::AddListener("Ping", Callback<>::Make<&Listener::OnPing>(&_a));
    Messenger::Broadcast("Ping");
    // The extra parentheses keep the commas between the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(_log, (std::vector<std::string>{"a", "b", "a"}));

    // A handler rebuilt from the same receiver and operation removes the later of the two.
    _log.clear();
    // The list a, b, a becomes a, b. Taking the earlier match instead would leave b, a.
    Messenger::RemoveListener("Ping", Callback<>::Make<&Listener::OnPing>(&_a));
    Messenger::Broadcast("Ping");
    EXPECT_EQ(_log, (std::vector<std::string>{"a", "b"}));

    // Removing a handler that is not in the list changes nothing.
    _log.clear();
    // An unmatched handler is tolerated because the message itself is known; removal from an
    // unknown message throws, as the next test shows.
    Messenger::RemoveListener("Ping", Callback<>::Make<&Listener::OnOther>(&_a));
    Messenger::Broadcast("Ping");
    EXPECT_EQ(_log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessengerTest, RemovingTheLastListenerForgetsTheMessage) {
    Messenger::AddListener<int>("Value", Callback<int>::Make<&Listener::OnValue>(&_a));
    Messenger::Broadcast<int>("Value", 7);
    // The only handler goes and the name goes with it, so the broadcast of 8 reaches nobody and
    // the log keeps just a7.
    Messenger::RemoveListener<int>("Value", Callback<int>::Make<&Listener::OnValue>(&_a));
    EXPECT_FALSE(Messenger::HasEntry("Value"));
    Messenger::Broadcast<int>("Value", 8);
    EXPECT_EQ(_log, (std::vector<std::string>{"a7"}));

    EXPECT_EQ(MessageOf<Messenger::ListenerException>([&] {
                  Messenger::RemoveListener<int>("Value", Callback<int>::Make<&Listener::OnValue>(&_a));
              }),
              "Attempting to remove listener for type \"Value\" but Messenger doesn't know about this event type.");
}

TEST_F(MessengerTest, MixingSignaturesIsRefusedWithTheHandlerTypesNamed) {
    Messenger::AddListener("Ping", Callback<>::Make<&Listener::OnPing>(&_a));

    // The handler already listed fixes the signature of the message: adding, removing and
    // broadcasting with another one are each refused.
    EXPECT_EQ(MessageOf<Messenger::ListenerException>([&] {
                  Messenger::AddListener<int>("Ping", Callback<int>::Make<&Listener::OnValue>(&_a));
              }),
              "Attempting to add listener with inconsistent signature for event type Ping. Current listeners have "
              "type Callback and listener being added has type Callback<int>");
    EXPECT_EQ(MessageOf<Messenger::ListenerException>([&] {
                  Messenger::RemoveListener<std::string>("Ping", Callback<std::string>([](std::string) {}));
              }),
              "Attempting to remove listener with inconsistent signature for event type Ping. Current listeners have "
              "type Callback and listener being removed has type Callback<std::string>");
    EXPECT_EQ(MessageOf<Messenger::BroadcastException>([&] { Messenger::Broadcast<int>("Ping", 1); }),
              "Broadcasting message \"Ping\" but listeners have a different signature than the broadcaster.");

    Messenger::AddListener<int>("Value", Callback<int>::Make<&Listener::OnValue>(&_a));
    // The mismatch is refused in the other direction too, with no argument sent to a handler that
    // takes an int.
    EXPECT_EQ(MessageOf<Messenger::BroadcastException>([&] { Messenger::Broadcast("Value"); }),
              "Broadcasting message \"Value\" but listeners have a different signature than the broadcaster.");

    // The refused calls changed nothing.
    Messenger::Broadcast("Ping");
    EXPECT_EQ(_log, (std::vector<std::string>{"a"}));
}

TEST_F(MessengerTest, ChangesMadeDuringABroadcastCountFromTheNextOne) {
    // The first handler removes itself and b, and adds the late listener.
    const Callback<> late = [this] { _log.push_back("late"); };
    // Declared empty and assigned afterwards, so that the lambda can capture it by reference and
    // hand its own callback to RemoveListener. A capture by value would have copied it while it
    // was still empty.
    Callback<> first;
    first = [&, this] {
        _log.push_back("first");
        Messenger::RemoveListener("Ping", first);
        Messenger::RemoveListener("Ping", Callback<>::Make<&Listener::OnPing>(&_b));
        Messenger::AddListener("Ping", late);
    };
    Messenger::AddListener("Ping", first);
    Messenger::AddListener("Ping", Callback<>::Make<&Listener::OnPing>(&_b));

    // The running broadcast keeps the list it started with, so b is still called after its removal
    // and late is not. Afterwards late is the only handler left.
    Messenger::Broadcast("Ping");
    EXPECT_EQ(_log, (std::vector<std::string>{"first", "b"}));
    _log.clear();
    Messenger::Broadcast("Ping");
    EXPECT_EQ(_log, (std::vector<std::string>{"late"}));
}

TEST_F(MessengerTest, AnErrorInAHandlerEndsTheBroadcastAndReachesTheBroadcaster) {
    // The throwing handler is registered first, so an empty log proves that the one behind it was
    // not reached.
    Messenger::AddListener("Ping", Callback<>([] { throw std::runtime_error("boom"); }));
    Messenger::AddListener("Ping", Callback<>::Make<&Listener::OnPing>(&_a));
    EXPECT_THROW(Messenger::Broadcast("Ping"), std::runtime_error);
    EXPECT_TRUE(_log.empty());
}

}  // namespace
}  // namespace bramblewick
