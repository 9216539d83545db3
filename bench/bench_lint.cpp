// The number type's operations on game-like amounts (1 to about 1e75, the thousands letters up to "av").
// bench/lint_compare runs the same operations with break_infinity.js side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/LInt.h"

namespace {

using bramblewick::LInt;

constexpr size_t COUNT = 1024;  // a power of two: the index wraps with a mask
// Eight entries, picked by i & 7. COUNT is a multiple of 8, so an operand meets the same factor on
// each round: operand 9 always gets FACTORS[1], 3.1. Values below one make results shrink as well
// as grow.
constexpr float FACTORS[8] = {2.03f, 3.1f, 1.15f, 0.5f, 17.5f, 1.25f, 0.7f, 1.35f};
constexpr float DIVISORS[8] = {100.0f, 5.5f, 3.0f, 6.0f, 200.0f, 1000.0f, 4.5f, 2.5f};

struct Operands {
    std::vector<LInt> high, low;  // pairs with high >= low
};

// A xorshift generator that advances the caller's state in place. The state must not be zero,
// since zero shifts and xors to zero forever; both seeds used here are nonzero.
uint64_t Next(uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// The pairs are built on the first call and shared by all the benchmarks, so each one works on the
// same numbers. Callers fetch them before their timed loop, which keeps the building out of the
// figures.
const Operands& GetOperands() {
    static const Operands operands = [] {
        Operands o;
        uint64_t state = 0x9E3779B97F4A7C15ULL;
        for (size_t i = 0; i < COUNT; ++i) {
            // The first argument runs from 1 to MAX_CAPACITY - 1, so it is never zero, and the
            // second from 0 to 20.
            LInt a(1 + Next(state) % (LInt::MAX_CAPACITY - 1), static_cast<int32_t>(Next(state) % 21));
            LInt b(1 + Next(state) % (LInt::MAX_CAPACITY - 1), static_cast<int32_t>(Next(state) % 21));
            // The swap keeps high >= low, so BM_sub never subtracts the larger number from the
            // smaller.
            if (a < b) std::swap(a, b);
            o.high.push_back(a);
            o.low.push_back(b);
        }
        return o;
    }();
    return operands;
}

void BM_add(benchmark::State& state) {
    const Operands& o = GetOperands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.high[i] + o.low[i]);
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_add);

void BM_sub(benchmark::State& state) {
    const Operands& o = GetOperands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.high[i] - o.low[i]);
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_sub);

void BM_compare(benchmark::State& state) {
    const Operands& o = GetOperands();
    size_t i = 0;
    for (auto _ : state) {
        // Compares with the next pair's high. Within one pair low > high is false by construction,
        // which would make the answer the same each time. The mask pairs the last low with
        // high[0].
        benchmark::DoNotOptimize(o.low[i] > o.high[(i + 1) & (COUNT - 1)]);
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_compare);

void BM_mul_float(benchmark::State& state) {
    const Operands& o = GetOperands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.high[i] * FACTORS[i & 7]);
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_mul_float);

void BM_div_float(benchmark::State& state) {
    const Operands& o = GetOperands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.high[i] / DIVISORS[i & 7]);
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_div_float);

// Every call a different divisor: no two neighbouring divisions share a reciprocal.
void BM_div_float_varied(benchmark::State& state) {
    const Operands& o = GetOperands();
    std::vector<float> divisors;
    uint64_t seed = 12345;
    // Divisors run from 1 to about 101.3 (1 + 99999 / 997), never zero, and are prepared before
    // the timed loop.
    for (size_t k = 0; k < COUNT; ++k) divisors.push_back(1.0f + static_cast<float>(Next(seed) % 100000) / 997.0f);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.high[i] / divisors[i]);
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_div_float_varied);

void BM_display(benchmark::State& state) {
    const Operands& o = GetOperands();
    size_t i = 0;
    for (auto _ : state) {
        // The string is created and destroyed inside the loop, so its memory handling counts as
        // part of the cost.
        std::string text = o.high[i].GetStringValue(false, true);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) & (COUNT - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_display);

}  // namespace

BENCHMARK_MAIN();
