#include "ui/popups/UiServices.h"

#include "base/Singleton.h"

namespace bramblewick {

namespace {
UiServices& Slot() {
    static UiServices services;
    // A fresh start (a test's) clears what the application plugged in, with the singletons.
    static const bool tracked = (SingletonRegistry::AddGlobalState(&UiServices::Reset), true);
    (void)tracked;
    return services;
}
}  // namespace

UiServices& UiServices::Get() { return Slot(); }

void UiServices::Reset() { Slot() = UiServices{}; }

}  // namespace bramblewick
