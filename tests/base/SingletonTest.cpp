/*
 * Checks two ways of reaching one shared object per type: a slot that creates and destroys its own
 * instance, and one that points at an object owned elsewhere. Captured diagnostics show that a
 * failed assertion is reported while the call still completes. The types are local to this file,
 * so no other code fills their slots.
 */
#include "base/Diagnostics.h"
#include "base/Singleton.h"

#include <gtest/gtest.h>

#include <string>

namespace bramblewick {
namespace {

struct Service {
    int _value = 7;
};
struct OtherService {
    int _value = 1;
};
struct Core {};

TEST(SingletonTest, CreateReplacesAndDestroyEmptiesTheTypesOwnSlot) {
    EXPECT_FALSE(Singleton<Service>::IsValid());
    EXPECT_EQ(Singleton<Service>::Get(), nullptr);

    Singleton<Service>::CreateInstance();
    // Moves the value away from its default of 7, so that reading 7 after the second creation
    // proves the object was replaced.
    Singleton<Service>::Get()->_value = 42;
    EXPECT_FALSE(Singleton<OtherService>::IsValid());

    Singleton<Service>::CreateInstance();  // a fresh object, without notice
    EXPECT_EQ(Singleton<Service>::Get()->_value, 7);

    Singleton<Service>::DestroyInstance();
    EXPECT_FALSE(Singleton<Service>::IsValid());
    EXPECT_EQ(Singleton<Service>::Get(), nullptr);
}

TEST(WeakSingletonTest, BindsWithoutOwningAndAssertionsOnlyReport) {
    Core first;
    Core second;
    WeakSingleton<Core>::InitInstance(&first);
    EXPECT_EQ(WeakSingleton<Core>::Get(), &first);

    // Binding over a bound slot reports and still binds.
    {
        DiagnosticsCapture diagnostics;
        WeakSingleton<Core>::InitInstance(&second);
        EXPECT_NE(diagnostics.Text(), "");
    }
    EXPECT_EQ(WeakSingleton<Core>::Get(), &second);

    // Empties the slot so that the next lookup has nothing to return: it reports that and gives
    // null.
    WeakSingleton<Core>::RemoveInstance();
    {
        DiagnosticsCapture diagnostics;
        EXPECT_EQ(WeakSingleton<Core>::Get(), nullptr);
        EXPECT_NE(diagnostics.Text().find("Instance doesn't exist"), std::string::npos);
    }

    {
        DiagnosticsCapture diagnostics;
        WeakSingleton<Core>::InitInstance(nullptr);
        EXPECT_NE(diagnostics.Text().find("Instance bramblewick::(anonymous namespace)::Core doesn't exist"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace bramblewick
