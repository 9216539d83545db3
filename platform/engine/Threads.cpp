/*
 * Clamps the wanted count between 1 and hardware_concurrency(), which itself may report 0 when
 * unknown.
 */
#include "platform/engine/Threads.h"

#include <algorithm>
#include <thread>

namespace bramblewick {

unsigned WorkerThreads(unsigned wanted) {
    return std::max(1u, std::min(wanted, std::thread::hardware_concurrency()));
}

}  // namespace bramblewick
