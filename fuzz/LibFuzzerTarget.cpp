// libFuzzer's entry, built once per target with BW_FUZZ_ENTRY naming the function it calls.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzEntries.h"

#ifndef BW_FUZZ_ENTRY
#error "BW_FUZZ_ENTRY must name one of the functions of fuzz/FuzzEntries.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return bramblewick::fuzz::BW_FUZZ_ENTRY(data, size);
}
