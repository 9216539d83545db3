#pragma once
// How many worker threads the platform lets a task start. A page without threads (the browser
// build) has none: such tasks then run their work on the calling thread.
namespace bramblewick {

// At most `wanted`, at least 1 where there are threads (however few cores), 0 where there are none.
unsigned WorkerThreads(unsigned wanted);

}  // namespace bramblewick
