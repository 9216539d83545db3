#pragma once
// A test's hold on the global state: every singleton of every kind emptied, the UI services cleared
// and the message bus empty, when the test starts and again when it ends, so that nothing one test
// leaves behind reaches the next. A fixture that must tear its objects down in an order of its own
// (the engine before the services it used) calls End() at that point; the destructor then finds
// nothing left to do.
#include <gtest/gtest.h>

#include "base/Singleton.h"

namespace bramblewick::testing_support {

class TestScope {
public:
    TestScope() { SingletonRegistry::ResetAll(); }
    ~TestScope() { End(); }
    TestScope(const TestScope&) = delete;
    TestScope& operator=(const TestScope&) = delete;

    static void End() { SingletonRegistry::ResetAll(); }
};

// A fixture whose every test runs inside a TestScope: the scope is built before the fixture's own
// members and ends after them.
class ScopedTest : public ::testing::Test {
private:
    TestScope _scope;
};

}  // namespace bramblewick::testing_support
