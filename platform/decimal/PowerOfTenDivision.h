#pragma once
// Division of a two-word number by a power of ten through a precomputed reciprocal (a multiply and
// at most two corrections instead of a hardware division), shared by the decimal and the large
// number type. The divisor is normalised (its top bit set); callers shift the dividend to match.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace bramblewick::power_of_ten {

__extension__ typedef unsigned __int128 u128;

struct Reciprocal {
    uint64_t d = 0;  // the divisor shifted left until its top bit is set
    uint64_t v = 0;  // floor((2^128 - 1) / d) - 2^64
    int shift = 0;
};

constexpr Reciprocal MakeReciprocal(uint64_t divisor) {
    Reciprocal r;
    r.shift = std::countl_zero(divisor);
    r.d = divisor << r.shift;
    r.v = static_cast<uint64_t>(~u128(0) / r.d - (u128(1) << 64));
    return r;
}

constexpr std::array<Reciprocal, 20> MakeReciprocals() {
    std::array<Reciprocal, 20> table{};
    uint64_t power = 1;
    for (std::size_t k = 1; k < table.size(); ++k) {
        power *= 10;
        table[k] = MakeReciprocal(power);
    }
    return table;
}
// RECIPROCALS[k] divides by 10^k, 1 <= k <= 19.
inline constexpr std::array<Reciprocal, 20> RECIPROCALS = MakeReciprocals();

// (high:low) / d for a normalised d and high < d; the remainder goes to `remainder`.
[[gnu::always_inline]] inline uint64_t DivideStep(uint64_t high, uint64_t low, const Reciprocal& r,
                                                  uint64_t& remainder) {
    const u128 estimate = u128(r.v) * high + ((u128(high) << 64) | low);
    uint64_t quotient = static_cast<uint64_t>(estimate >> 64) + 1;
    uint64_t rest = low - quotient * r.d;
    if (rest > static_cast<uint64_t>(estimate)) {
        --quotient;
        rest += r.d;
    }
    if (rest >= r.d) {
        ++quotient;
        rest -= r.d;
    }
    remainder = rest;
    return quotient;
}

}  // namespace bramblewick::power_of_ten
