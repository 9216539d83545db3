// Amounts of points: exact integer arithmetic on a mantissa and a power of 1000, scaled by decimal
// factors with the rounding of the 128-bit decimal type.
#include "core/LInt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/NumberText.h"
#include "platform/decimal/PowerOfTenDivision.h"

namespace bramblewick {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr uint64_t GROW_LIMIT = LInt::MAX_CAPACITY / 1000;  // below it, value x 1000 stays below MAX_CAPACITY
constexpr uint64_t U64_MAX = std::numeric_limits<uint64_t>::max();

constexpr std::array<uint64_t, 20> MakePowersOfTen() {
    std::array<uint64_t, 20> table{};
    uint64_t power = 1;
    for (uint64_t& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}
constexpr std::array<uint64_t, 20> POW10 = MakePowersOfTen();

// Levels only move by a handful at a time, but a damaged save can hold any level: never wrap.
int32_t LevelPlus(int32_t level, int64_t steps) {
    const int64_t sum = static_cast<int64_t>(level) + steps;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Divisions by each power of ten through constant divisors, which compile to multiplications: a
// hardware division costs several times more and the float scaling needs two per product.
template <size_t N>
uint64_t DivideByPowerOfTen(uint64_t value) {
    return value / POW10[N];
}

// x (below 2^96) / 10^N rounded to an integer, ties to even; N at most 9, so that the divisor fits
// 32 bits and a wide x can be divided in 32-bit pieces.
template <size_t N>
u128 RoundedDivideByPowerOfTen(u128 x) {
    static_assert(N > 0 && N <= 9);
    constexpr uint64_t divisor = POW10[N];
    u128 quotient;
    uint64_t remainder;
    if ((x >> 64) == 0) {
        const uint64_t narrow = static_cast<uint64_t>(x);
        quotient = narrow / divisor;
        remainder = narrow % divisor;
    } else {
        const uint64_t top = static_cast<uint64_t>(x >> 64);
        const uint64_t middle = (top % divisor) << 32 | (static_cast<uint64_t>(x) >> 32);
        const uint64_t bottom = (middle % divisor) << 32 | (static_cast<uint64_t>(x) & 0xFFFFFFFFu);
        quotient = (u128(top / divisor) << 64) + (u128(middle / divisor) << 32) + bottom / divisor;
        remainder = bottom % divisor;
    }
    // Written without branches: whether a product rounds up is as good as random.
    constexpr uint64_t half = divisor / 2;
    const bool up = (remainder > half) | ((remainder == half) & ((static_cast<uint64_t>(quotient) & 1) != 0));
    return quotient + (up ? 1 : 0);
}

// value / 10^digits: a switch of constant divisions, inlined, rather than one hardware division.
uint64_t DropDecimalDigits(uint64_t value, int64_t digits) {
    switch (digits) {
        case 0: return value;
        case 1: return DivideByPowerOfTen<1>(value);
        case 2: return DivideByPowerOfTen<2>(value);
        case 3: return DivideByPowerOfTen<3>(value);
        case 4: return DivideByPowerOfTen<4>(value);
        case 5: return DivideByPowerOfTen<5>(value);
        case 6: return DivideByPowerOfTen<6>(value);
        case 7: return DivideByPowerOfTen<7>(value);
        case 8: return DivideByPowerOfTen<8>(value);
        case 9: return DivideByPowerOfTen<9>(value);
        case 10: return DivideByPowerOfTen<10>(value);
        case 11: return DivideByPowerOfTen<11>(value);
        case 12: return DivideByPowerOfTen<12>(value);
        case 13: return DivideByPowerOfTen<13>(value);
        case 14: return DivideByPowerOfTen<14>(value);
        case 15: return DivideByPowerOfTen<15>(value);
        case 16: return DivideByPowerOfTen<16>(value);
        case 17: return DivideByPowerOfTen<17>(value);
        case 18: return DivideByPowerOfTen<18>(value);
        case 19: return DivideByPowerOfTen<19>(value);
        default: return 0;
    }
}

// x / 10^power rounded to an integer, ties to even (power at most 9).
u128 RoundedDivideByPowerOfTen(u128 x, int32_t power) {
    switch (power) {
        case 1: return RoundedDivideByPowerOfTen<1>(x);
        case 2: return RoundedDivideByPowerOfTen<2>(x);
        case 3: return RoundedDivideByPowerOfTen<3>(x);
        case 4: return RoundedDivideByPowerOfTen<4>(x);
        case 5: return RoundedDivideByPowerOfTen<5>(x);
        case 6: return RoundedDivideByPowerOfTen<6>(x);
        case 7: return RoundedDivideByPowerOfTen<7>(x);
        case 8: return RoundedDivideByPowerOfTen<8>(x);
        case 9: return RoundedDivideByPowerOfTen<9>(x);
        default: return x;
    }
}

// The value brought down by `levels` levels, three digits dropped per level.
uint64_t TruncateLevels(uint64_t value, int64_t levels) {
    for (; levels > 0 && value != 0; --levels) value /= 1000;
    return value;
}

// Stores an integer product at the number's level: three digits drop per level while it is not below
// MAX_CAPACITY (also while it does not fit 64 bits), then the level is clamped. Forced inline with
// MultiplyByFactor: on the path of every float scaling that saves about a third of its time.
[[gnu::always_inline]] inline void StoreProduct(LInt& number, u128 product) {
    int64_t levels = 0;
    for (; (product >> 64) != 0; ++levels) product /= 1000;
    uint64_t value = static_cast<uint64_t>(product);
    // The first reduction step without a branch: whether a product reaches MAX_CAPACITY is as good as
    // random, and most products need at most this one step.
    const bool reduce = value >= LInt::MAX_CAPACITY;
    value = reduce ? value / 1000 : value;
    number._value = value;
    number._level = LevelPlus(number._level, levels + (reduce ? 1 : 0));
    number.ReduceToMaxCapacity();
    number.ClampToMax();
}

void StoreProduct(LInt& number, std::array<uint64_t, 3> words) {
    int64_t levels = 0;
    for (; words[2] != 0; ++levels) {
        u128 remainder = 0;
        for (int i = 2; i >= 0; --i) {
            const u128 current = (remainder << 64) | words[static_cast<size_t>(i)];
            words[static_cast<size_t>(i)] = static_cast<uint64_t>(current / 1000);
            remainder = current % 1000;
        }
    }
    number._level = LevelPlus(number._level, levels);
    StoreProduct(number, (u128(words[1]) << 64) | words[0]);
}

// Stores a x 10^tens exactly as StoreProduct would store the whole integer, without forming it: whole
// thousands become levels, and are given back while the value x 1000 stays below MAX_CAPACITY.
void StoreScaledProduct(LInt& number, u128 a, int32_t tens) {
    static constexpr uint64_t SMALL_POWERS[3] = {1, 10, 100};
    const int32_t floorLevel = number._level;
    u128 value = a * SMALL_POWERS[tens % 3];
    int64_t level = static_cast<int64_t>(floorLevel) + tens / 3;
    if (value < LInt::MAX_CAPACITY) {
        while (level > floorLevel && value < GROW_LIMIT) {
            value *= 1000;
            --level;
        }
    }
    number._level = LevelPlus(0, level);
    StoreProduct(number, value);
}

// A small per-thread memo of a function of a float, two entries per set, the newest first: the game
// scales by few distinct factors (its tuning values, 100 for every percentage, the cycle lengths).
template <typename Value, Value (*Compute)(float)>
const Value& Memo(float key) {
    struct Entry {
        uint32_t bits = 0;
        bool filled = false;
        Value value;
    };
    thread_local std::array<std::array<Entry, 2>, 32> sets;
    const uint32_t bits = std::bit_cast<uint32_t>(key);
    uint32_t hash = (bits ^ (bits >> 16)) * 0x85EBCA6Bu;
    hash ^= hash >> 13;
    std::array<Entry, 2>& set = sets[hash & 31];
    if (set[0].filled && set[0].bits == bits) return set[0].value;
    if (set[1].filled && set[1].bits == bits) return set[1].value;
    set[1] = set[0];
    set[0].bits = bits;
    set[0].filled = true;
    set[0].value = Compute(key);
    return set[0].value;
}

// A float factor, digits x 10^exponent with at most 7 significant digits (FloatDigits), prepared for
// the product: its product with a 64-bit value is exact in 128 bits, so one multiplication and one
// rounding give the decimal path's result.
struct FloatFactor {
    uint32_t digits = 0;    // 0: the factor converts to a decimal zero
    int32_t exponent = 0;
    int32_t steps = 0;      // the steps of x 10 that bring a factor below 1 to 1 or more
    int32_t divisorPower = 0;  // after them the factor is digits / 10^divisorPower
    bool isUnit = false;       // digits / 10^divisorPower is exactly 1 (every division by 100)
};

void MarkUnit(FloatFactor& factor) {
    factor.isUnit = factor.exponent < 0 && factor.divisorPower >= 0 && factor.divisorPower < 20 &&
                    factor.digits == POW10[static_cast<size_t>(factor.divisorPower)];
}

FloatFactor PrepareFactor(float factor) {
    FloatFactor prepared;
    Decimal::FloatDigits(factor, prepared.digits, prepared.exponent);
    if (prepared.digits == 0 || prepared.exponent >= 0) return prepared;
    const int32_t scale = -prepared.exponent;
    int32_t digitCount = 1;
    while (digitCount < 10 && prepared.digits >= POW10[static_cast<size_t>(digitCount)]) ++digitCount;
    prepared.steps = std::max(0, scale - digitCount + 1);
    prepared.divisorPower = scale - prepared.steps;
    MarkUnit(prepared);
    return prepared;
}

// x / 10^P rounded as RoundedDivideByPowerOfTen(x, P) rounds it, the power fixed at compile time
// (P = 0 for the powers it leaves alone).
template <int32_t P>
[[gnu::always_inline]] inline u128 RoundedDivideByFixedPower(u128 x) {
    if constexpr (P >= 1 && P <= 9) {
        return RoundedDivideByPowerOfTen<static_cast<size_t>(P)>(x);
    } else {
        return x;
    }
}

// P < 0: the factor's own divisorPower, looked up at run time; otherwise the caller has checked
// that P stands for it.
template <int32_t P = -1>
[[gnu::always_inline]] inline void MultiplyByFactor(LInt& number, const FloatFactor& factor) {
    if (factor.exponent >= 0) {
        StoreScaledProduct(number, u128(number._value) * factor.digits, factor.exponent);
        return;
    }
    const uint64_t value = DropDecimalDigits(number._value, factor.steps);
    if (factor.isUnit) {
        // A product with exactly 1 rounds nothing.
        StoreProduct(number, u128(value));
        return;
    }
    const u128 product = u128(value) * factor.digits;
    if constexpr (P < 0) {
        StoreProduct(number, RoundedDivideByPowerOfTen(product, factor.divisorPower));
    } else {
        StoreProduct(number, RoundedDivideByFixedPower<P>(product));
    }
}

FloatFactor PreparedFactor(uint32_t digits, int32_t exponent, int32_t steps, int32_t divisorPower, bool isUnit) {
    FloatFactor factor;
    factor.digits = digits;
    factor.exponent = exponent;
    factor.steps = steps;
    factor.divisorPower = divisorPower;
    factor.isUnit = isUnit;
    return factor;
}

// The sum of operator+, inlined where prices rise in a loop.
[[gnu::always_inline]] inline LInt Sum(const LInt& a, const LInt& b) {
    const bool bIsHigh = b._level > a._level;
    const LInt& high = bIsHigh ? b : a;
    const LInt& low = bIsHigh ? a : b;
    const int64_t gap = static_cast<int64_t>(high._level) - low._level;
    if (gap >= 6) return LInt::Copy(high);
    const u128 sum = u128(high._value) + TruncateLevels(low._value, gap);
    if (sum > U64_MAX) {
        // Only values far beyond MAX_CAPACITY get here; the reduction's first step is taken early.
        LInt result;
        result._value = static_cast<uint64_t>(sum / 1000);
        result._level = LevelPlus(high._level, 1);
        result.ReduceToMaxCapacity();
        result.ClampToMax();
        return result;
    }
    LInt result(static_cast<uint64_t>(sum), high._level);
    result.ReduceToMaxCapacity();
    result.ClampToMax();
    return result;
}

// price + (price × percent) ÷ 100 with a prepared percentage, as the three operators give it.
template <int32_t P>
[[gnu::always_inline]] inline LInt Rise(const LInt& price, const FloatFactor& factor) {
    // price × percent, as operator*(float) does it.
    LInt bonus = LInt::Copy(price);
    MultiplyByFactor<P>(bonus, factor);
    bonus.ClampToMax();
    // ÷ 100, as operator/(float) does it for 100.
    LInt share = LInt::Copy(bonus);
    StoreProduct(share, u128(DivideByPowerOfTen<2>(share._value)));
    return Sum(price, share);
}

// x / 1000 and x / 100 for any 64-bit x, written as the multiplications the compiler makes of them:
// left to it, a division on a path it guesses rare becomes a slow hardware division.
[[gnu::always_inline]] inline uint64_t Thousandth(uint64_t x) {
    return static_cast<uint64_t>((u128(x >> 3) * 0x20C49BA5E353F7CFULL) >> 68);
}
[[gnu::always_inline]] inline uint64_t Hundredth(uint64_t x) {
    return static_cast<uint64_t>((u128(x >> 2) * 0x28F5C28F5C28F5C3ULL) >> 66);
}

// Whether a price is in the form every rise of a fair price keeps: a level from 0 to MAX_LEVEL and a
// value below MAX_CAPACITY that has grown as far as it can (or sits at level 0).
[[gnu::always_inline]] inline bool IsSettled(uint64_t value, int32_t level) {
    return level >= 0 && level <= LInt::MAX_LEVEL && value < LInt::MAX_CAPACITY && (level == 0 || value >= GROW_LIMIT);
}

// Rise<P> for a settled price and a factor below 1000 written with decimals (exponent < 0), with
// every step that cannot happen to such a price left out; the result is settled again. Returns
// whether the price moved.
template <int32_t P>
[[gnu::always_inline]] inline bool RiseSettled(uint64_t& value, int32_t& level, const FloatFactor& factor) {
    // price × percent at the price's level, as StoreProduct keeps it.
    const uint64_t kept = factor.steps == 0 ? value : DropDecimalDigits(value, factor.steps);
    const u128 wide = u128(kept) * factor.digits;
    int32_t bonusLevel = level;
    uint64_t bonus;
    if (factor.isUnit) {
        bonus = kept;
    } else if ((wide >> 64) == 0) {
        // The usual case, in 64 bits: the same rounding, ties to even.
        const uint64_t narrow = static_cast<uint64_t>(wide);
        if constexpr (P >= 1 && P <= 9) {
            constexpr uint64_t divisor = POW10[static_cast<size_t>(P)];
            const uint64_t quotient = narrow / divisor;
            const uint64_t remainder = narrow - quotient * divisor;
            const bool up = (remainder > divisor / 2) | ((remainder == divisor / 2) & ((quotient & 1) != 0));
            bonus = quotient + (up ? 1 : 0);
        } else {
            bonus = narrow;
        }
    } else {
        u128 product = RoundedDivideByFixedPower<P>(wide);
        while ((product >> 64) != 0) {
            product /= 1000;
            ++bonusLevel;
        }
        bonus = static_cast<uint64_t>(product);
    }
    // The first reduction without a branch, as in StoreProduct.
    const bool reduce = bonus >= LInt::MAX_CAPACITY;
    bonus = reduce ? Thousandth(bonus) : bonus;
    bonusLevel += reduce ? 1 : 0;
    while (bonus >= LInt::MAX_CAPACITY) {
        bonus = Thousandth(bonus);
        ++bonusLevel;
    }
    if (bonusLevel > LInt::MAX_LEVEL) {
        bonus = LInt::MAX_CAPACITY - 1;
        bonusLevel = LInt::MAX_LEVEL;
    }
    // ÷ 100 after the copy's growth; the share stays below MAX_CAPACITY at its level.
    if (bonusLevel > 0) {
        if (bonus == 0) {
            bonusLevel = 0;
        } else {
            while (bonus < GROW_LIMIT) {
                bonus *= 1000;
                if (--bonusLevel == 0) break;
            }
        }
    }
    const uint64_t share = Hundredth(bonus);
    // price + share; the levels differ by at most one but for tiny or huge rises.
    const bool shareIsHigh = bonusLevel > level;
    const uint64_t high = shareIsHigh ? share : value;
    int32_t sumLevel = shareIsHigh ? bonusLevel : level;
    const uint64_t low = shareIsHigh ? value : share;
    const int32_t gap = sumLevel - (shareIsHigh ? level : bonusLevel);
    uint64_t sum = high;
    if (gap <= 1) {
        sum += gap == 0 ? low : Thousandth(low);
    } else if (gap < 6) {
        sum += TruncateLevels(low, gap);
    } else if (!shareIsHigh) {
        return false;  // the share is too small to show
    }
    if (sumLevel > 0) {
        if (sum == 0) {
            sumLevel = 0;
        } else {
            while (sum < GROW_LIMIT) {
                sum *= 1000;
                if (--sumLevel == 0) break;
            }
        }
    }
    const bool carry = sum >= LInt::MAX_CAPACITY;
    sum = carry ? Thousandth(sum) : sum;
    sumLevel += carry ? 1 : 0;
    while (sum >= LInt::MAX_CAPACITY) {
        sum = Thousandth(sum);
        ++sumLevel;
    }
    if (sumLevel > LInt::MAX_LEVEL) {
        sum = LInt::MAX_CAPACITY - 1;
        sumLevel = LInt::MAX_LEVEL;
    }
    const bool moved = sum != value || sumLevel != level;
    value = sum;
    level = sumLevel;
    return moved;
}

// Raises a price up to `left` times on the general path, one rise at a time, while it is not settled
// (only a damaged save holds such a price); stops when it no longer moves. Returns the rises left.
template <int32_t P>
int32_t RiseUntilSettled(LInt& price, int32_t left, const FloatFactor& factor, bool settles) {
    while (left > 0 && !(settles && IsSettled(price._value, price._level))) {
        const LInt raised = Rise<P>(price, factor);
        if (raised == price) return 0;
        price = raised;
        --left;
    }
    return left;
}

// Raises every price up to its count of times, the prices in turn: each price's rises depend on one
// another, but the prices do not, so the processor works on several at once.
template <int32_t P>
void RiseSideBySide(const FloatFactor& factor, LInt* prices, const int32_t* counts, size_t n) {
    constexpr size_t BATCH = 64;
    // A factor of 1000 or more rises on the general path, one price after the other.
    const bool settles = factor.exponent < 0;
    const FloatFactor f = factor;
    for (size_t first = 0; first < n; first += BATCH) {
        std::array<uint64_t, BATCH> values{};
        std::array<int32_t, BATCH> levels{};
        std::array<int32_t, BATCH> left{};
        std::array<uint32_t, BATCH> index{};
        size_t active = 0;
        for (size_t i = first; i < std::min(n, first + BATCH); ++i) {
            const int32_t rises = RiseUntilSettled<P>(prices[i], counts[i], f, settles);
            if (rises <= 0) continue;
            values[active] = prices[i]._value;
            levels[active] = prices[i]._level;
            left[active] = rises;
            index[active] = static_cast<uint32_t>(i);
            ++active;
        }
        // Settled prices stay settled.
        while (active > 0) {
            for (size_t k = 0; k < active;) {
                // A price that no longer moves stays where it is (at MAX, or too small for the rise).
                if (!RiseSettled<P>(values[k], levels[k], f) || --left[k] == 0) {
                    LInt& price = prices[index[k]];
                    price._value = values[k];
                    price._level = levels[k];
                    --active;
                    values[k] = values[active];
                    levels[k] = levels[active];
                    left[k] = left[active];
                    index[k] = index[active];
                    continue;
                }
                ++k;
            }
        }
    }
}

// 1.0 / d in decimal, with its scaling steps already taken: the factor coefficient / 10^scale.
struct Reciprocal {
    u128 coefficient = 0;        // 0: the factor is zero (or d converts to a decimal zero)
    int32_t scale = 0;
    int32_t steps = 0;
    bool divisorIsZero = false;  // d converts to a decimal zero
    // A factor of at most 9 decimal places and a 32-bit coefficient (1 / 100 is 1.00 after its two
    // steps) multiplies exactly like a float factor.
    bool isShort = false;
    FloatFactor shortFactor;
};

constexpr u128 COEFFICIENT_LIMIT = u128(1) << 96;

constexpr std::array<u128, 39> MakeWidePowersOfTen() {
    std::array<u128, 39> table{};
    u128 power = 1;
    for (u128& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}
constexpr std::array<u128, 39> WIDE_POW10 = MakeWidePowersOfTen();  // every power of ten below 2^128

// The smallest n with 10^n > x.
int WideDigitCount(u128 x) {
    const int bits = (x >> 64) != 0 ? 128 - std::countl_zero(static_cast<uint64_t>(x >> 64))
                                    : 64 - std::countl_zero(static_cast<uint64_t>(x) | 1);
    int n = bits * 1233 >> 12;  // bits x log10(2), at most one too small
    if (n < 39 && WIDE_POW10[static_cast<size_t>(n)] <= x) ++n;
    return n;
}

// 1.0 / d for a decimal d = coefficient / 10^scale with a coefficient below 2^32: the coefficient and
// scale that the decimal division gives, from one integer division instead of its long division.
//
// The long division takes digits of 1 / d while the quotient fits 96 bits and the scale 28, and
// rounds the last one ties to even. Written as a whole: it stops at the first scale S at which one
// digit more would leave 96 bits (floor(10^(S+1) / d) reaches 2^96), or at 28, and the result is
// 10^(S + scale) / coefficient rounded to an integer. That S follows from the number of digits of
// 2^96 x coefficient alone. Trailing zeros are then dropped as the division drops them.
void ShortDivisorReciprocal(uint32_t divisor, int32_t divisorScale, u128& coefficient, int32_t& scale) {
    if (divisor <= 10 && 10 % divisor == 0) {
        // 1.0 / 1, / 2, / 5 and / 10 end at their first digit, and keep its scale.
        coefficient = 10 / divisor;
        scale = 1 - divisorScale;
        if (scale < 0) {
            coefficient *= WIDE_POW10[static_cast<size_t>(-scale)];
            scale = 0;
        }
        return;
    }
    const int32_t power = std::min(28 + divisorScale, WideDigitCount(u128(divisor) << 96) - 1);
    scale = power - divisorScale;
    // 10^power / divisor in 32-bit pieces: each partial dividend fits 64 bits.
    const u128 dividend = WIDE_POW10[static_cast<size_t>(power)];
    const uint64_t top = static_cast<uint64_t>(dividend >> 64), low = static_cast<uint64_t>(dividend);
    const uint64_t topQuotient = top / divisor;
    const uint64_t middle = (top % divisor) << 32 | (low >> 32);
    const uint64_t middleQuotient = middle / divisor;
    const uint64_t bottom = (middle % divisor) << 32 | (low & 0xFFFFFFFFu);
    const uint64_t bottomQuotient = bottom / divisor;
    const uint64_t remainder = bottom % divisor;
    u128 quotient = (u128(topQuotient) << 64) + (u128(middleQuotient) << 32) + bottomQuotient;
    if (2 * remainder > divisor || (2 * remainder == divisor && (quotient & 1) != 0)) ++quotient;
    if (quotient == COEFFICIENT_LIMIT) {
        // Rounded up out of 96 bits: one digit less (2^96 / 10 = ...033.6 rounds up).
        quotient = COEFFICIENT_LIMIT / 10 + 1;
        --scale;
    }
    // A multiple of ten, told from the two words (2^64 = 6 mod 10) without a 128-bit division.
    const auto endsInZero = [](u128 x) {
        return (static_cast<uint64_t>(x >> 64) % 10 * 6 + static_cast<uint64_t>(x) % 10) % 10 == 0;
    };
    while (scale > 0 && (quotient >> 64) != 0 && endsInZero(quotient)) {
        quotient /= 10;
        --scale;
    }
    if ((quotient >> 64) == 0) {
        uint64_t narrow = static_cast<uint64_t>(quotient);
        while (scale > 0 && narrow % 10 == 0) {
            narrow /= 10;
            --scale;
        }
        quotient = narrow;
    }
    coefficient = quotient;
}

// 1.0 / d exactly as the decimal division gives it.
void DecimalReciprocal(const Decimal& d, u128& coefficient, int32_t& scale) {
    static const Decimal ONE_POINT_ZERO = Decimal::FromParts(10, 0, 0, false, 1);
    if (d.Hi() == 0 && d.Mid() == 0) {
        ShortDivisorReciprocal(d.Lo(), d.Scale(), coefficient, scale);
        return;
    }
    const Decimal m = ONE_POINT_ZERO / d;
    coefficient = (u128(m.Hi()) << 64) | (u128(m.Mid()) << 32) | m.Lo();
    scale = m.Scale();
}

Reciprocal ComputeReciprocal(float divisor) {
    Reciprocal reciprocal;
    if (divisor >= 0x1p96f) return reciprocal;  // past the decimal range its reciprocal rounds to zero
    const Decimal d = Decimal::FromFloat(divisor);
    if (d.IsZero()) {
        reciprocal.divisorIsZero = true;
        return reciprocal;
    }
    u128 coefficient;
    int32_t scale;
    DecimalReciprocal(d, coefficient, scale);
    if (coefficient == 0) return reciprocal;
    // The steps while m is below 1, on its coefficient: m x 10 appends a zero, or drops one place of
    // the scale when the coefficient would leave 96 bits (the product rounds that zero away).
    while (coefficient < WIDE_POW10[static_cast<size_t>(scale)]) {
        if (coefficient * 10 < COEFFICIENT_LIMIT) {
            coefficient *= 10;
        } else {
            --scale;
        }
        ++reciprocal.steps;
    }
    reciprocal.coefficient = coefficient;
    reciprocal.scale = scale;
    if ((coefficient >> 32) == 0 && scale <= 9) {
        reciprocal.isShort = true;
        reciprocal.shortFactor.digits = static_cast<uint32_t>(coefficient);
        reciprocal.shortFactor.exponent = -scale;
        reciprocal.shortFactor.divisorPower = scale;
        MarkUnit(reciprocal.shortFactor);
    }
    return reciprocal;
}

// ---- Division of a few words by a power of ten ----
//
// With a reciprocal of the divisor computed once, a step of 128 by 64 bits takes two multiplications
// (Moller and Granlund, "Improved division by invariant integers", 2011): the library's 128-bit
// division is many times slower.

// The words (lowest first) divided in place by 10^k, 1 <= k <= 19; returns the remainder.
template <size_t N>
[[gnu::always_inline]] inline uint64_t DivideWordsByPowerOfTen(std::array<uint64_t, N>& words, int k) {
    const power_of_ten::Reciprocal& r = power_of_ten::RECIPROCALS[static_cast<size_t>(k)];
    const int s = r.shift;  // 0 only for 10^19
    uint64_t remainder = s == 0 ? 0 : words[N - 1] >> (64 - s);
    for (size_t i = N; i-- > 0;) {
        const uint64_t below = i == 0 || s == 0 ? 0 : words[i - 1] >> (64 - s);
        words[i] = power_of_ten::DivideStep(remainder, (words[i] << s) | below, r, remainder);
    }
    return remainder >> s;
}

// x / 10^k rounded to an integer, ties to even, 1 <= k <= 19.
template <size_t N>
[[gnu::always_inline]] inline u128 RoundedQuotient(std::array<uint64_t, N> words, int k) {
    const uint64_t remainder = DivideWordsByPowerOfTen(words, k);
    const uint64_t half = POW10[static_cast<size_t>(k)] / 2;
    const u128 quotient = (u128(words[1]) << 64) | words[0];
    const bool up = remainder > half || (remainder == half && (words[0] & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// The smallest n with 10^n > x.
int DigitCount(uint64_t x) {
    const int n = (64 - std::countl_zero(x | 1)) * 1233 >> 12;  // bits x log10(2), at most one too small
    return n < 20 && POW10[static_cast<size_t>(n)] <= x ? n + 1 : n;
}

// number's value x (coefficient / 10^scale) as the decimal type's MulToInteger gives it, stored at the
// number's level: the exact product rounded to the decimal's 96-bit precision, then to an integer,
// both ties to even. The usual case, a product past 96 bits with both roundings by at most 19
// digits, is taken here in a few multiplications; the rest goes to the decimal type.
void MultiplyByReciprocal(LInt& number, u128 coefficient, int32_t scale) {
    const uint64_t value = number._value;
    const u128 low = u128(value) * static_cast<uint64_t>(coefficient);
    const u128 high = u128(value) * static_cast<uint64_t>(coefficient >> 64) + (low >> 64);
    const std::array<uint64_t, 3> product = {static_cast<uint64_t>(low), static_cast<uint64_t>(high),
                                             static_cast<uint64_t>(high >> 64)};
    const uint64_t above = product[2] << 32 | product[1] >> 32;  // the product's bits past 96
    if (above != 0) {
        const int drop = DigitCount(above);  // the digits the decimal precision drops
        const int32_t rest = scale - drop;   // the decimal places left after that
        if (drop <= 19 && rest >= 0 && rest <= 19) {
            const u128 kept = RoundedQuotient(product, drop);
            if (kept != COEFFICIENT_LIMIT) {
                if (rest == 0) {
                    StoreProduct(number, kept);
                } else {
                    const std::array<uint64_t, 2> words = {static_cast<uint64_t>(kept), static_cast<uint64_t>(kept >> 64)};
                    StoreProduct(number, RoundedQuotient(words, rest));
                }
                return;
            }
        }
    }
    const Decimal factor = Decimal::FromParts(static_cast<uint32_t>(coefficient), static_cast<uint32_t>(coefficient >> 32),
                                              static_cast<uint32_t>(coefficient >> 64), false, scale);
    StoreProduct(number, factor.MulToInteger(value));
}

char* WriteChunk(char* out, uint32_t value) {
    out[0] = static_cast<char>('0' + value / 100);
    out[1] = static_cast<char>('0' + value / 10 % 10);
    out[2] = static_cast<char>('0' + value % 10);
    return out + 3;
}

// Room for "?" and any 32-bit level.
constexpr size_t LETTER_BUFFER = 16;

char* WriteLevelLetter(char* out, int32_t level) {
    static constexpr char NAMED[] = "KMBT";
    if (level <= 0) return out;
    if (level <= 4) {
        *out = NAMED[level - 1];
        return out + 1;
    }
    const int32_t index = level - 5, first = index / 26;
    if (first >= 26) {
        // No code exists this high (only damaged saves get here): show the level itself.
        *out = '?';
        return std::to_chars(out + 1, out + LETTER_BUFFER, level).ptr;
    }
    out[0] = LInt::TYPE_DICTIONARY[first];
    out[1] = LInt::TYPE_DICTIONARY[index - 26 * first];
    return out + 2;
}

template <typename T>
T ParseWhole(std::string_view text, std::string_view packed) {
    T result{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("malformed packed number: \"" + std::string(packed) + "\"");
    }
    return result;
}

}  // namespace

LInt::LInt(uint64_t value, int32_t level) : _value(value), _level(level) {
    // A value at or above MAX_CAPACITY (a sum before its reduction, a damaged save) is kept as it is.
    IncreseToMaxCapacity();
}

LInt LInt::MAX() { return LInt(MAX_CAPACITY - 1, MAX_LEVEL); }

void LInt::IncreseToMaxCapacity() {
    if (_level <= 0) return;
    if (_value == 0) {
        _level = 0;  // the same end as one step per level, without the steps
        return;
    }
    while (_value < GROW_LIMIT) {
        _value *= 1000;
        if (--_level == 0) return;
    }
}

void LInt::ReduceToMaxCapacity() {
    while (_value >= MAX_CAPACITY) {
        _value /= 1000;
        _level = LevelPlus(_level, 1);
    }
}

void LInt::ClampToMax() {
    if (_level > MAX_LEVEL) *this = MAX();
}

void LInt::ScaleToLevel(int32_t targetLevel) {
    if (_level >= targetLevel) return;
    _value = TruncateLevels(_value, static_cast<int64_t>(targetLevel) - _level);
    _level = targetLevel;
}

LInt LInt::operator+(const LInt& other) const { return Sum(*this, other); }

LInt LInt::operator-(const LInt& other) const {
    const LInt a = Copy(*this), b = Copy(other);
    const int32_t level = std::max(a._level, b._level);
    const uint64_t left = TruncateLevels(a._value, static_cast<int64_t>(level) - a._level);
    const uint64_t right = TruncateLevels(b._value, static_cast<int64_t>(level) - b._level);
    if (left > right) return LInt(left - right, level);
    return LInt();
}

LInt LInt::operator*(const Decimal& factor) const {
    static const Decimal ONE(1), TEN(10);
    if (factor.IsZero() || factor.IsNegative()) return LInt();
    LInt result = Copy(*this);
    Decimal m = factor;
    while (m < ONE) {
        result._value /= 10;
        m = m * TEN;
    }
    StoreProduct(result, m.MulToInteger(result._value));
    return result;
}

LInt LInt::operator*(float factor) const {
    if (!(factor > 0.0f)) return LInt();  // zero, negative or NaN
    if (std::isinf(factor)) return _value == 0 ? LInt() : MAX();
    const FloatFactor& prepared = Memo<FloatFactor, PrepareFactor>(factor);
    if (prepared.digits == 0) return LInt();  // the factor converts to a decimal zero
    LInt result = Copy(*this);
    MultiplyByFactor(result, prepared);
    result.ClampToMax();
    return result;
}

LIntPercentRise::LIntPercentRise(float percent) : _percent(percent) {
    if (!(percent > 0.0f) || std::isinf(percent)) return;
    const FloatFactor prepared = PrepareFactor(percent);
    if (prepared.digits == 0) return;
    _fast = true;
    _digits = prepared.digits;
    _exponent = prepared.exponent;
    _steps = prepared.steps;
    _divisorPower = prepared.divisorPower;
    _isUnit = prepared.isUnit;
}

LInt LIntPercentRise::Apply(const LInt& price) const {
    if (!_fast) return price + ((price * _percent) / 100.0f);
    return Rise<-1>(price, PreparedFactor(_digits, _exponent, _steps, _divisorPower, _isUnit));
}

void LIntPercentRise::ApplyRepeatedly(LInt* prices, const int32_t* counts, size_t n) const {
    if (!_fast) {
        for (size_t i = 0; i < n; ++i) {
            for (int32_t k = 0; k < counts[i]; ++k) {
                const LInt raised = Apply(prices[i]);
                if (raised == prices[i]) break;
                prices[i] = raised;
            }
        }
        return;
    }
    // The rounding's power of ten chosen once, so that the loop divides by constants.
    const FloatFactor factor = PreparedFactor(_digits, _exponent, _steps, _divisorPower, _isUnit);
    switch (factor.divisorPower) {
        case 1: RiseSideBySide<1>(factor, prices, counts, n); return;
        case 2: RiseSideBySide<2>(factor, prices, counts, n); return;
        case 3: RiseSideBySide<3>(factor, prices, counts, n); return;
        case 4: RiseSideBySide<4>(factor, prices, counts, n); return;
        case 5: RiseSideBySide<5>(factor, prices, counts, n); return;
        case 6: RiseSideBySide<6>(factor, prices, counts, n); return;
        case 7: RiseSideBySide<7>(factor, prices, counts, n); return;
        case 8: RiseSideBySide<8>(factor, prices, counts, n); return;
        case 9: RiseSideBySide<9>(factor, prices, counts, n); return;
        default: RiseSideBySide<0>(factor, prices, counts, n); return;
    }
}

LInt LInt::operator/(float divisor) const {
    if (std::isnan(divisor) || std::isinf(divisor) || divisor < 0.0f) return LInt();
    const LInt zeroOrMax = _value == 0 ? LInt() : MAX();
    if (divisor == 0.0f) return zeroOrMax;
    if (divisor == 100.0f) {
        // Every percentage ends here: 1 / 100 takes two truncating steps to the factor 1.00, whose
        // product rounds nothing, so this is the general path below without its look-ups.
        LInt result = Copy(*this);
        StoreProduct(result, u128(DivideByPowerOfTen<2>(result._value)));
        return result;
    }
    // The 28-digit division is the slow part: the reciprocals are kept like the factors.
    const Reciprocal& reciprocal = Memo<Reciprocal, ComputeReciprocal>(divisor);
    if (reciprocal.divisorIsZero) return zeroOrMax;
    if (reciprocal.coefficient == 0) return LInt();
    LInt result = Copy(*this);
    result._value = DropDecimalDigits(result._value, reciprocal.steps);
    if (reciprocal.isShort) {
        MultiplyByFactor(result, reciprocal.shortFactor);
    } else {
        MultiplyByReciprocal(result, reciprocal.coefficient, reciprocal.scale);
    }
    return result;
}

bool LInt::operator>(const LInt& other) const {
    return _level > other._level || (_level == other._level && _value > other._value);
}

bool LInt::operator<(const LInt& other) const {
    return _level < other._level || (_level == other._level && _value < other._value);
}

bool LInt::operator==(const LInt& other) const { return _level == other._level && _value == other._value; }

bool LInt::operator>=(const LInt& other) const { return *this > other || *this == other; }

std::size_t LInt::GetHashCode() const {
    uint64_t h = _value ^ (static_cast<uint64_t>(static_cast<uint32_t>(_level)) * 0x9E3779B97F4A7C15ULL);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

LInt LInt::GetValue() const {
    LInt shown = Copy(*this);
    while (shown._value >= MAX_DISPLAY_CAPACITY) {
        shown._value /= 1000;
        shown._level = LevelPlus(shown._level, 1);
    }
    return shown;
}

std::string LInt::GetLevelLeter(int32_t level) {
    char buffer[LETTER_BUFFER];
    return std::string(buffer, WriteLevelLetter(buffer, level));
}

std::string LInt::GetChunkWithPreZeros(int32_t value) {
    if (value == 0) return "000";
    std::string text = value < 10 ? "00" : (value < 100 ? "0" : "");
    return text.append(std::to_string(value));
}

std::string LInt::GetStringValue(bool fillZeros, bool emptySpace) const {
    const LInt shown = GetValue();
    const uint32_t value = static_cast<uint32_t>(shown._value), whole = value / 1000, part = value % 1000;
    char buffer[32 + LETTER_BUFFER];
    char* out = buffer;
    if (!fillZeros && whole == 0) {
        out = std::to_chars(out, buffer + 32, part).ptr;
    } else {
        out = fillZeros ? WriteChunk(out, whole) : std::to_chars(out, buffer + 32, whole).ptr;
        *out++ = '.';
        out = WriteChunk(out, part);
    }
    if (emptySpace) *out++ = ' ';
    out = WriteLevelLetter(out, shown._level);
    return std::string(buffer, out);
}

std::string LInt::ToPackedString() const { return std::to_string(_value) + ";" + std::to_string(_level); }

LInt LInt::ParsePacked(std::string_view text) {
    const size_t separator = text.find(';');
    if (separator == std::string_view::npos || text.find(';', separator + 1) != std::string_view::npos) {
        throw std::invalid_argument("malformed packed number: \"" + std::string(text) + "\"");
    }
    // The value is plain digits; the level is a signed 32-bit value, read as every such saved value
    // is read: an optional sign, blanks around it.
    const uint64_t value = ParseWhole<uint64_t>(text.substr(0, separator), text);
    int32_t level = 0;
    try {
        level = NumberText::ParseInt32(text.substr(separator + 1));
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("malformed packed number: \"" + std::string(text) + "\"");
    }
    return LInt(value, level);
}

}  // namespace bramblewick
