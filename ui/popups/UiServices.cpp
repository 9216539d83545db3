#include "ui/popups/UiServices.h"

namespace bramblewick {

namespace {
UiServices& Slot() {
    static UiServices services;
    return services;
}
}  // namespace

UiServices& UiServices::Get() { return Slot(); }

void UiServices::Reset() { Slot() = UiServices{}; }

}  // namespace bramblewick
