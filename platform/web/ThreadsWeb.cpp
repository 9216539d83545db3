// The browser build is made without threads (they would need SharedArrayBuffer and a page served
// with cross-origin isolation headers): no task gets a worker.
#include "platform/engine/Threads.h"

namespace bramblewick {

unsigned WorkerThreads(unsigned /*wanted*/) { return 0; }

}  // namespace bramblewick
