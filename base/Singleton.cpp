#include "base/Singleton.h"

#include <algorithm>
#include <vector>

#include "base/Messenger.h"

namespace bramblewick {
namespace {

std::vector<SingletonRegistry::Reset>& FilledSlots() {
    static std::vector<SingletonRegistry::Reset> slots;
    return slots;
}

std::vector<SingletonRegistry::Reset>& GlobalState() {
    static std::vector<SingletonRegistry::Reset> state;
    return state;
}

}  // namespace

void SingletonRegistry::Filled(Reset reset) {
    std::vector<Reset>& slots = FilledSlots();
    slots.erase(std::remove(slots.begin(), slots.end(), reset), slots.end());
    slots.push_back(reset);
}

void SingletonRegistry::AddGlobalState(Reset reset) {
    std::vector<Reset>& state = GlobalState();
    if (std::find(state.begin(), state.end(), reset) == state.end()) state.push_back(reset);
}

void SingletonRegistry::ResetAll() {
    // A destructor may fill or empty other slots (a service that lets go of another): take one at a
    // time from the end until none is left.
    std::vector<Reset>& slots = FilledSlots();
    while (!slots.empty()) {
        const Reset reset = slots.back();
        slots.pop_back();
        reset();
    }
    for (const Reset reset : GlobalState()) reset();
    Messenger::Cleanup();
}

}  // namespace bramblewick
