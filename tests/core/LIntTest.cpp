/*
 * Checks LInt, an unsigned 64-bit value paired with a level that counts factors of 1000, and the
 * prepared percentage rise built on it. Small tables of worked results pin down rounding,
 * truncation, clamping, display and packed text, mostly field by field, because two different
 * pairs can stand for one amount. Larger tests draw inputs from fixed seeds and compare the
 * operators with ReferenceMul, a slow route through Decimal, or with a longer chain of the
 * operators themselves. One more test replays expected results from a data file. The tests share
 * only constants and helpers, so they can run in any order.
 */
#include "core/LInt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bramblewick {
namespace {

// __extension__ keeps pedantic builds from warning about a type that ISO C++ does not have.
__extension__ typedef unsigned __int128 u128;

// 10^19 is the largest power of ten that fits an unsigned 64-bit integer, so the table ends at
// index 19.
constexpr uint64_t POWERS_OF_TEN[20] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                        10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                        100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                        100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                        100000000000000000ULL, 1000000000000000000ULL, 10000000000000000000ULL};

// The smallest value that counts as normalised at a positive level: below it, the constructor
// trades levels for digits.
constexpr uint64_t TRILLION = 1000000000000ULL;
constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Builds a number with exactly these fields, as an arithmetic result can leave it (no normalisation).
LInt Raw(uint64_t value, int32_t level) {
    // Writing the fields directly bypasses the constructor, which would turn 5 at level 2 into
    // 5000000 at level 0.
    LInt n;
    n._value = value;
    n._level = level;
    return n;
}

// Looks at the two fields instead of using operator==, so a failure shows which of them is off.
// EXPECT lets the remaining rows of a table run after a mismatch.
void ExpectFields(const LInt& n, uint64_t value, int32_t level, const std::string& what) {
    EXPECT_EQ(n._value, value) << what;
    EXPECT_EQ(n._level, level) << what;
}

// The scaling rules written out with the decimal type's own operations: the general path that the fast
// integer paths must agree with. Empty where the product leaves 64 bits (the rules stop there).
std::optional<LInt> ReferenceMul(const LInt& a, Decimal m) {
    // The copy is normalised before any digit is dropped, so 5 at level 2 enters as 5000000 and
    // has digits to lose. Scaling the bare 5 by 0.5 would leave nothing.
    LInt r = LInt::Copy(a);
    // Zero never reaches 1 by being multiplied by ten, so it must leave before the loop. A
    // negative factor would not reach 1 either; the tests here pass factors of zero or more.
    if (m.IsZero()) return LInt();
    // Each round truncates the value's last digit before the rounding further down. For 35 x 0.5
    // the value becomes 3 and the factor 5, giving 15 and not 17 or 18.
    while (m < Decimal(1)) {
        r._value /= 10;
        m = m * Decimal(10);
    }
    uint64_t product = 0;
    try {
        // Overflow shows up in two ways: the decimal product throws when it leaves the decimal
        // range, and the conversion returns false when the product fits a decimal but not 64 bits.
        // Both mean that there is no reference result.
        if (!(Decimal(r._value) * m).TryToUInt64RoundHalfEven(product)) return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
    r._value = product;
    // Reducing raises the level, so the clamp has to come second to see the final one: 1.5e15 at
    // level 677 becomes 1.5e12 at level 678 and only then counts as past the top.
    r.ReduceToMaxCapacity();
    r.ClampToMax();
    return r;
}

TEST(LIntTest, ConstructorNormalisesUpwardsOnly) {
    struct Row {
        uint64_t value;
        int32_t level;
        uint64_t expectedValue;
        int32_t expectedLevel;
    };
    // Each step multiplies the value by 1000 and takes one level off, until the value reaches a
    // trillion or the level reaches 0. So 5 at level 5 takes four steps to 5 trillion at level 1,
    // while 5 at level 2 runs out of levels at 5000000.
    const Row rows[] = {
        {0, 5, 0, 0},
        {5, 2, 5000000, 0},
        {5, 5, 5 * TRILLION, 1},
        {1, 1, 1000, 0},
        {TRILLION, 3, TRILLION, 3},                   // already normalised
        {TRILLION - 1, 3, (TRILLION - 1) * 1000, 2},  // one step
        {7, -2, 7, -2},                               // levels of 0 and below are left alone
        {0, -3, 0, -3},
        {5000 * TRILLION, 2, 5000 * TRILLION, 2},  // too large: kept, not reduced
        {0, std::numeric_limits<int32_t>::max(), 0, 0},
    };
    for (const Row& row : rows) {
        ExpectFields(LInt(row.value, row.level), row.expectedValue, row.expectedLevel,
                     std::to_string(row.value) + ";" + std::to_string(row.level));
    }
    // Half a trillion at level 1 is one step short of normal form, so the two ways of copying give
    // different fields: the plain copy keeps them, and LInt::Copy gives 500 trillion at level 0.
    const LInt source = Raw(5 * TRILLION / 10, 1);
    const LInt plain = source;  // plain C++ copy: fields as they are
    ExpectFields(plain, 5 * TRILLION / 10, 1, "plain copy");
    ExpectFields(LInt::Copy(source), 5 * TRILLION * 100, 0, "normalising copy");
    ExpectFields(LInt::MAX(), LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "MAX");
}

TEST(LIntTest, InPlaceSteps) {
    // Two divisions by 1000 are needed: 1234567e12 becomes 1234567e9, still not below 10^15, then
    // 1234567e6, and the level goes from 3 to 5.
    LInt n = Raw(1234567 * TRILLION, 3);
    n.ReduceToMaxCapacity();
    ExpectFields(n, 1234567 * 1000000ULL, 5, "reduce");
    // The value still shrinks by two steps, but the level is already the largest int32_t and must
    // stay there, since one more would overflow a signed integer.
    n = Raw(std::numeric_limits<uint64_t>::max(), std::numeric_limits<int32_t>::max());
    n.ReduceToMaxCapacity();
    ExpectFields(n, std::numeric_limits<uint64_t>::max() / 1000000, std::numeric_limits<int32_t>::max(), "no wrap");
    // 677 is the highest level allowed. One above it replaces even a tiny value with MAX, while a
    // value at 677 itself is left alone.
    n = Raw(5, 678);
    n.ClampToMax();
    ExpectFields(n, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "clamp");
    n = Raw(5, 677);
    n.ClampToMax();
    ExpectFields(n, 5, 677, "at the limit");
    // Going up two levels divides by 1000 twice and truncates: 123456789 becomes 123. The lost
    // digits can't come back, and a lower target leaves both fields unchanged.
    n = Raw(123456789, 1);
    n.ScaleToLevel(3);
    ExpectFields(n, 123, 3, "scale up");
    n.ScaleToLevel(1);
    ExpectFields(n, 123, 3, "never down");
    // A target this far away has to end at 0 with the level set.
    n.ScaleToLevel(std::numeric_limits<int32_t>::max());
    ExpectFields(n, 0, std::numeric_limits<int32_t>::max(), "far");
}

TEST(LIntTest, Addition) {
    struct Row {
        LInt a, b;
        uint64_t value;
        int32_t level;
        const char* what;
    };
    // Operands meet at the higher level, where the lower one is truncated: 123456 at level 0 adds
    // 123 at level 1. From a gap of six levels on, the higher operand is returned as a normalised
    // copy, without a clamp. The gap comes from the levels as given: normalising Raw(1, 677) first
    // would move it to level 673 and push the 682 row past six as well. The damaged values add up
    // to 36893488147419103230, which needs 65 bits, and two steps of 1000 bring that to
    // 36893488147419 at level 4.
    const Row rows[] = {
        {LInt(999999999999999), LInt(1), TRILLION, 1, "carry into a level"},
        {Raw(5 * TRILLION, 1), LInt(123456), 5 * TRILLION + 123, 1, "lower operand truncated"},
        {LInt(123456), Raw(5 * TRILLION, 1), 5 * TRILLION + 123, 1, "either order"},
        {Raw(5 * TRILLION, 7), LInt(999999999999999), 5 * TRILLION, 7, "six levels apart: the higher one"},
        {Raw(5 * TRILLION, 5), LInt(999999999999999), 5 * TRILLION, 5, "five apart: truncates to nothing"},
        {Raw(5, 9), LInt(1), 5 * TRILLION, 5, "six apart: a normalised copy"},
        {Raw(5 * TRILLION, 683), Raw(1, 677), 5 * TRILLION, 683, "six apart: copied, not clamped"},
        {Raw(5 * TRILLION, 682), Raw(1, 677), LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "five apart: summed, clamped"},
        {LInt::MAX(), LInt::MAX(), LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "past the top: MAX"},
        {Raw(999999999999999, 677), Raw(1, 677), LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "carry past 677"},
        {LInt(0), LInt(0), 0, 0, "zeros"},
        {Raw(std::numeric_limits<uint64_t>::max(), 2), Raw(std::numeric_limits<uint64_t>::max(), 2),
         36893488147419ULL, 4, "damaged values: no wrap"},
    };
    for (const Row& row : rows) ExpectFields(row.a + row.b, row.value, row.level, row.what);
    // A named operand, so that its fields can be read again after the sum has scaled it
    // internally.
    const LInt low(123456);
    (void)(Raw(5 * TRILLION, 1) + low);
    ExpectFields(low, 123456, 0, "operands unchanged");
}

TEST(LIntTest, SubtractionSaturatesAtZero) {
    struct Row {
        LInt a, b;
        uint64_t value;
        int32_t level;
    };
    // The value is unsigned, so a larger right operand must end at 0 instead of wrapping to a huge
    // number. The fifth row takes 5 percent of 150, which truncates to 7, and leaves 143.
    const Row rows[] = {
        {LInt(30), LInt(100), 0, 0},
        {LInt(100), LInt(100), 0, 0},
        {LInt(100), LInt(30), 70, 0},
        {Raw(5 * TRILLION, 1), LInt(123456), 4999999999877ULL, 1},
        {LInt(150), LInt(150) * 5.0f / 100.0f, 143, 0},
        {Raw(5, 9), LInt(1), 5 * TRILLION, 5},  // normalised copies first
        {LInt(1), Raw(5, 9), 0, 0},
    };
    for (const Row& row : rows) {
        ExpectFields(row.a - row.b, row.value, row.level, row.a.ToPackedString() + " - " + row.b.ToPackedString());
    }
}

TEST(LIntTest, ComparisonsUseTheFieldsAsTheyAre) {
    EXPECT_TRUE(LInt(0) == LInt(0, 5));
    EXPECT_TRUE(LInt(1, 1) < LInt(999999999999));
    // Multiplying drops one digit for the factor 0.5 and then multiplies by 5, leaving half a
    // trillion at level 1. The result is not normalised again, which the comparisons below depend
    // on.
    const LInt product = Raw(TRILLION, 1) * 0.5f;
    ExpectFields(product, TRILLION / 2, 1, "left below normal form");
    // The higher level wins before the values are looked at. The product stands for 500 trillion,
    // less than 600 trillion, yet it compares as greater because it sits at level 1 and the other
    // at level 0.
    EXPECT_TRUE(product > LInt(600 * TRILLION));
    EXPECT_FALSE(product < LInt(600 * TRILLION));
    EXPECT_TRUE(product >= product);
    // The normalised copy stands for the same amount with other fields, so equality is false.
    EXPECT_FALSE(product == LInt::Copy(product));
    EXPECT_TRUE(Raw(5, 2) > Raw(6, 1));
    EXPECT_TRUE(Raw(6, 2) > Raw(5, 2));
    EXPECT_FALSE(Raw(5, 2) > Raw(5, 2));
    EXPECT_TRUE(Raw(5, 2) >= Raw(5, 2));
    EXPECT_TRUE(Raw(5, 2).Equals(Raw(5, 2)));
    EXPECT_EQ(Raw(5, 2).GetHashCode(), Raw(5, 2).GetHashCode());
    // Swapping value and level must change the hash, which a plain sum or exclusive-or of the two
    // fields would not do.
    EXPECT_NE(Raw(5, 2).GetHashCode(), Raw(2, 5).GetHashCode());
}

TEST(LIntTest, WorkedProducts) {
    struct Row {
        uint64_t value;
        char op;
        float factor;
        uint64_t expected;
    };
    // Division multiplies by the reciprocal, so it loses digits in the same way as a factor below
    // 1. For 25 / 6 the factor 0.1666... drops one digit, and 2 x 1.666... rounds to 3, although
    // the true quotient is above 4. Ties go to the even neighbour: 10 x 1.25 gives 12 and 10 x
    // 1.35 gives 14.
    const Row rows[] = {
        {25, '*', 2.03f, 51},     {14415, '*', 3.1f, 44686},  {1000, '/', 3.0f, 333},  {750, '/', 100.0f, 7},
        {1000000, '/', 200.0f, 5000}, {7, '*', 0.5f, 0},      {25, '*', 0.5f, 10},     {35, '*', 0.5f, 15},
        {10, '*', 1.25f, 12},     {10, '*', 1.35f, 14},       {1234, '*', 2.5f, 3085}, {25, '/', 6.0f, 3},
        {1764, '/', 5.5f, 320},   {150, '*', 5.0f, 750},      {25, '*', 10.0f, 250},   {250, '/', 100.0f, 2},
    };
    for (const Row& row : rows) {
        const LInt result = row.op == '*' ? LInt(row.value) * row.factor : LInt(row.value) / row.factor;
        ExpectFields(result, row.expected, 0, std::to_string(row.value) + row.op + std::to_string(row.factor));
    }
    // The steps run left to right: 150 x 5 is 750, and dividing by 100 truncates two digits to 7.
    ExpectFields(LInt(150) * 5.0f / 100.0f, 7, 0, "a percentage");
}

TEST(LIntTest, DescriptorCurvesThroughLevel59) {
    // Prices grow by 3.1 from level 1, production by 2.03 from level 0; each step rounds half to even.
    LInt price(1500), production(25);
    const uint64_t prices[] = {1500, 4650, 14415, 44686, 138527, 429434, 1331245};
    const uint64_t productions[] = {51, 104, 211, 428, 869, 1764, 3581};
    for (int level = 1; level <= 59; ++level) {
        // Production grows before its first comparison, so its list starts at 51 (50.75 rounded),
        // while the price keeps its starting 1500 for level 1. Each step works on the rounded
        // result of the one before, so a single wrong rounding carries on to the end.
        production = production * 2.03f;
        if (level >= 2) price = price * 3.1f;
        if (level <= 7) {
            EXPECT_EQ(price._value, prices[level - 1]) << level;
            EXPECT_EQ(production._value, productions[level - 1]) << level;
        }
    }
    // After 58 price steps and 59 production steps only the text is compared. 47.322ae reads as
    // 47322 at level 9, about 4.7e31.
    EXPECT_EQ(price.GetStringValue(false, false), "47.322ae");
    EXPECT_EQ(production.GetStringValue(false, false), "34.976aa");
    EXPECT_EQ(LInt(1331245).GetStringValue(false, false), "1.331K");
}

TEST(LIntTest, DefinedResultsOutsideNormalUse) {
    // Float arithmetic would give NaN or infinity for many of these. Here negative and NaN
    // operands give 0, a zero value stays 0 even against infinity or a zero divisor, and a nonzero
    // value that is multiplied by infinity or divided by zero gives MAX.
    const LInt some(12345);
    ExpectFields(some * 0.0f, 0, 0, "x 0");
    ExpectFields(some * -0.0f, 0, 0, "x -0");
    ExpectFields(some * -2.0f, 0, 0, "x negative");
    ExpectFields(some * NOT_A_NUMBER, 0, 0, "x NaN");
    ExpectFields(some * INF, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "x inf");
    ExpectFields(LInt(0, 4) * INF, 0, 0, "zero x inf");
    ExpectFields(some * -INF, 0, 0, "x -inf");
    ExpectFields(some * 1e-30f, 0, 0, "a factor that converts to zero");
    ExpectFields(some * Decimal::Parse("-0.5"), 0, 0, "decimal negative");
    ExpectFields(some * Decimal(0), 0, 0, "decimal zero");
    ExpectFields(some / 0.0f, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "/ 0");
    ExpectFields(some / -0.0f, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "/ -0");
    ExpectFields(LInt(0) / 0.0f, 0, 0, "0 / 0");
    ExpectFields(some / 1e-30f, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "/ a divisor that converts to zero");
    ExpectFields(some / INF, 0, 0, "/ inf");
    ExpectFields(some / -INF, 0, 0, "/ -inf");
    ExpectFields(some / -2.0f, 0, 0, "/ negative");
    ExpectFields(some / NOT_A_NUMBER, 0, 0, "/ NaN");
    ExpectFields(some / 1e30f, 0, 0, "/ past the decimal range");
    // The reciprocal 1e-27 takes 27 digit drops to reach 1, and the value has only 15 digits.
    ExpectFields(LInt(999999999999999) / 1e27f, 0, 0, "a tiny reciprocal scales the value away");

    // Products past 64 bits (and past the decimal range) drop three digits per level.
    ExpectFields(LInt(999999999999999) * 100000.0f, 99999999999999ULL, 2, "past 64 bits");
    ExpectFields(LInt(1) * 1e30f, TRILLION, 6, "past the decimal range");
    // The float counts as 3.402823e38, seven significant digits. Its full binary value would give
    // 340282346638528 instead of the 340282299999999 expected here.
    ExpectFields(LInt(999999999999999) * std::numeric_limits<float>::max(), 340282299999999ULL, 13, "largest float");
    ExpectFields(LInt(999999999999999) * Decimal::Parse("79228162514264337593543950335"), 79228162514264ULL, 10,
                 "largest decimal");
    ExpectFields(LInt(999999999999999) / 1e-27f, 999999999999999ULL, 9, "tiny divisor");
    ExpectFields(Raw(5 * TRILLION * 100, 677) * 3.0f, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "past 677");
    ExpectFields(LInt::MAX() * 1e30f, LInt::MAX_CAPACITY - 1, LInt::MAX_LEVEL, "MAX x huge");
    // Levels of 0 and below are not normalised, so the 1 stays as it is and the product alone
    // raises the level by six.
    ExpectFields(Raw(1, std::numeric_limits<int32_t>::min()) * 1e30f, TRILLION,
                 std::numeric_limits<int32_t>::min() + 6, "levels far below zero");
}

TEST(LIntTest, FloatPathsAgreeWithTheDecimalRules) {
    // mulValue and divValue take integer short cuts; they must give what the rules give when carried
    // out with the decimal type step by step.
    uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const Decimal onePointZero = Decimal::Parse("1.0");
    int compared = 0;
    for (int i = 0; i < 40000; ++i) {
        const uint64_t r = next();
        // About a third of the values stay below 100000, where dropped digits and ties matter
        // most. Levels run to 699, so some results go past 677 and test the clamp as well.
        const LInt a(r % (r % 3 == 0 ? 100000 : LInt::MAX_CAPACITY), static_cast<int32_t>(next() % 700));
        // Floats from about 1e-9 to 1e9, any mantissa.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(((97 + next() % 60) << 23) | (next() & 0x7FFFFF)));
        const std::optional<LInt> product = ReferenceMul(a, Decimal::FromFloat(f));
        if (product) {
            LInt expected = *product;
            expected.ClampToMax();
            const LInt actual = a * f;
            ASSERT_TRUE(actual == expected) << a.ToPackedString() << " x " << std::hexfloat << f << " gave "
                                            << actual.ToPackedString() << ", expected " << expected.ToPackedString();
            ++compared;
        }
        // The reciprocal is rounded by the decimal division first and multiplied afterwards.
        // Dividing the value directly would round differently.
        const std::optional<LInt> quotient = ReferenceMul(a, onePointZero / Decimal::FromFloat(f));
        if (quotient) {
            const LInt actual = a / f;
            ASSERT_TRUE(actual == *quotient) << a.ToPackedString() << " / " << std::hexfloat << f << " gave "
                                             << actual.ToPackedString() << ", expected " << quotient->ToPackedString();
            ++compared;
        }
    }
    // Each round makes up to two comparisons, 80000 in all. The floor catches a ReferenceMul that
    // comes back empty too often, which would otherwise let the test pass while checking little.
    EXPECT_GT(compared, 60000);
}

// Division takes 1.0 / d and the product with it in integer short cuts; they must give, bit for bit,
// what the decimal type's own division and multiplication give: over divisors spread across every
// float exponent, every divisor of a dense run of the game's usual range and divisors with few digits,
// each with values of every kind; and over divisors with exact reciprocals (2^a x 5^b) with values
// whose products end in exact halves at both roundings, where ties go to even.
TEST(LIntTest, DivisionByAnyDivisorGivesWhatTheDecimalDivisionGives) {
    // The quotients of the values by f against what the decimal type gives.
    const auto check = [](float f, const std::vector<LInt>& values) {
        // Past the decimal range the reciprocal rounds to zero; a divisor that converts to zero
        // divides like 0.
        const bool pastTheRange = f >= 0x1p96f;
        const Decimal d = pastTheRange ? Decimal() : Decimal::FromFloat(f);
        if (pastTheRange || d.IsZero()) {
            for (const LInt& a : values) {
                // A reciprocal of zero turns each value into 0. A divisor of zero gives MAX,
                // except for a zero value, which stays 0.
                const LInt expected = pastTheRange || a._value == 0 ? LInt() : LInt::MAX();
                if (!(a / f == expected)) return testing::AssertionFailure() << a.ToPackedString() << " / " << std::hexfloat << f;
            }
            return testing::AssertionSuccess();
        }
        const Decimal m = Decimal::Parse("1.0") / d;
        for (const LInt& a : values) {
            // Multiplying by the prepared reciprocal also covers products past 64 bits, where
            // ReferenceMul has no answer. The fields are compared directly.
            const LInt expected = a * m;
            const LInt actual = a / f;
            if (actual._value != expected._value || actual._level != expected._level) {
                return testing::AssertionFailure() << a.ToPackedString() << " / " << std::hexfloat << f << " gave "
                                                   << actual.ToPackedString() << ", expected " << expected.ToPackedString();
            }
            // Where the rules end in 64 bits, also as the decimal product itself rounds it.
            const std::optional<LInt> reference = ReferenceMul(a, m);
            if (reference && !(actual == *reference)) {
                return testing::AssertionFailure() << a.ToPackedString() << " / " << std::hexfloat << f << " gave "
                                                   << actual.ToPackedString() << ", the decimal product "
                                                   << reference->ToPackedString();
            }
        }
        return testing::AssertionSuccess();
    };

    uint64_t state = 0x6A09E667F3BCC909ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::vector<float> divisors;
    // Starts at the smallest positive float and stops before 0x7F800000, which is infinity. The
    // step is odd, so the low mantissa bits keep changing, and each exponent gets about 1024
    // divisors.
    for (uint32_t bits = 1; bits < 0x7F800000u; bits += 8191) divisors.push_back(std::bit_cast<float>(bits));
    // 0x3F800000 is 1.0f, and the 100000 neighbouring floats from there reach about 1.012.
    for (uint32_t bits = 0x3F800000u; bits < 0x3F800000u + 100000; ++bits) divisors.push_back(std::bit_cast<float>(bits));
    for (uint32_t digits = 1; digits < 20000; ++digits) {
        for (const float scale : {1e-6f, 0.01f, 1.0f, 1000.0f, 1e8f}) divisors.push_back(static_cast<float>(digits) * scale);
    }
    // Hand-picked edges, ending with the largest float below 2^96, the last divisor that still
    // goes through Decimal.
    for (const float d : {1.0f, 2.0f, 3.0f, 5.0f, 7.0f, 10.0f, 0.1f, 0.5f, 1e-20f, 1e-27f, 0x1p-94f, 4294967295.0f,
                          4294967296.0f, 1e20f, 7.922816e28f, std::nextafter(0x1p96f, 0.0f)}) {
        divisors.push_back(d);
    }
    for (const float f : divisors) {
        const uint64_t r = next();
        // A braced list is evaluated from left to right, so the calls to next() keep a fixed
        // order. The values near the 64-bit limit at level 677 are there because a quotient that
        // still needs reducing passes the top level and has to become MAX.
        ASSERT_TRUE(check(f, {
                                 Raw(r % LInt::MAX_CAPACITY, static_cast<int32_t>(next() % 30)),
                                 LInt(r % LInt::MAX_CAPACITY, static_cast<int32_t>(next() % 680)),
                                 Raw(r % 1000, 0),
                                 Raw(r, static_cast<int32_t>(next() % 700) - 10),  // damaged: any value, any level
                                 Raw(std::numeric_limits<uint64_t>::max() - r % 5, 677),
                                 Raw(1 + r % 20, 0),
                             }));
    }

    // 1 / (2^a x 5^b) has at most a + b decimal places, and 2^j x odd x 10^k makes products that
    // end in ...5000 at some number of dropped digits (10^k stands for the digits that the scaling
    // steps drop first).
    for (int a = 0; a <= 30; a += 2) {
        for (int b = 0; b <= 10; ++b) {
            // 5^10 is 9765625, which fits a float's 24-bit mantissa, and ldexp only moves the
            // exponent, so these divisors have exact float forms.
            const float f = std::ldexp(std::pow(5.0f, static_cast<float>(b)), a);
            std::vector<LInt> values;
            for (int j = 0; j <= 63; ++j) {
                // The final | 1 keeps the random factor odd, so j alone sets how many factors of
                // two come from outside the power of ten.
                for (const uint64_t odd : {uint64_t{1}, uint64_t{3}, (next() & 0xFFFFF) | 1}) {
                    for (size_t k = 0; k < 20; ++k) {
                        const u128 value = (u128(1) << j) * odd * POWERS_OF_TEN[k];
                        if (value <= std::numeric_limits<uint64_t>::max()) values.push_back(Raw(static_cast<uint64_t>(value), 0));
                    }
                }
            }
            ASSERT_TRUE(check(f, values));
        }
    }
}

TEST(LIntTest, DivisionByAHundredAgreesWithTheRules) {
    // Every percentage divides by 100 on its own short cut; it must give what the decimal rules give,
    // for products left un-normalised and for damaged values too.
    const Decimal hundredth = Decimal::Parse("1.0") / Decimal::FromFloat(100.0f);
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        const uint64_t r = next();
        // A quarter of the values are below 1000, where two dropped digits leave little or
        // nothing; a quarter lie below the capacity, and the rest range over almost all 64-bit
        // values.
        const uint64_t limit = (i % 4 == 0) ? 1000 : (i % 4 == 1) ? LInt::MAX_CAPACITY : UINT64_MAX;
        const LInt a = Raw(r % limit, static_cast<int32_t>(next() % 700) - (i % 7 == 0 ? 3 : 0));
        const std::optional<LInt> expected = ReferenceMul(a, hundredth);
        // A factor below 1 can't push the product past 64 bits, so an empty reference here would
        // mean that ReferenceMul itself is broken.
        ASSERT_TRUE(expected.has_value());
        const LInt actual = a / 100.0f;
        ASSERT_TRUE(actual._value == expected->_value && actual._level == expected->_level)
            << a.ToPackedString() << " / 100 gave " << actual.ToPackedString() << ", expected "
            << expected->ToPackedString();
    }
}

TEST(LIntTest, PreparedPercentRiseGivesWhatTheOperatorsGive) {
    uint64_t state = 0xD1B54A32D192ED03ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Zero, negative, NaN and 1e-30 percent all add nothing. Infinity makes the product MAX for a
    // nonzero price, and the division by 100 then leaves 9999999999999 at level 677 to be added.
    const float percents[] = {17.5f, 0.5f, 1.0f, 3.3333f, 250.0f, 0.0f, -5.0f, NOT_A_NUMBER,
                              std::numeric_limits<float>::infinity(), 1e-30f};
    for (const float percent : percents) {
        const LIntPercentRise rise(percent);
        for (int i = 0; i < 3000; ++i) {
            const uint64_t r = next();
            const uint64_t limit = (i % 3 == 0) ? 100000 : (i % 3 == 1) ? LInt::MAX_CAPACITY : UINT64_MAX;
            const LInt price = Raw(r % limit, static_cast<int32_t>(next() % 690) - 2);
            // Multiplying first and dividing second is part of the result. For 150 and 5 percent
            // this adds 7, while one factor of 0.05 would drop two digits first and add 1 x 5 = 5.
            // A prepared rise has to reproduce the two separate steps.
            const LInt expected = price + ((price * percent) / 100.0f);
            const LInt actual = rise.Apply(price);
            ASSERT_TRUE(actual._value == expected._value && actual._level == expected._level)
                << price.ToPackedString() << " + " << percent << "% gave " << actual.ToPackedString()
                << ", expected " << expected.ToPackedString();
        }
    }
}

// Raising many prices side by side lands every one where rising it alone, one rise at a time,
// lands it (stopping once a rise leaves it as it is): settled and raw prices, tiny and huge ones,
// every kind of percentage, more prices than are raised in one batch.
TEST(LIntTest, RisingPricesSideBySideGivesWhatRisingEachAloneGives) {
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const float percents[] = {17.5f, 3.3f, 4.5f,  0.5f, 1.0f,  3.3333f,      250.0f, 0.7f,
                              12345.67f, 0.0f, -5.0f, NOT_A_NUMBER, INF, 1e-30f};
    for (const float percent : percents) {
        const LIntPercentRise rise(percent);
        std::vector<LInt> prices;
        std::vector<int32_t> counts;
        for (int i = 0; i < 150; ++i) {
            const uint64_t r = next();
            const uint64_t limit = (i % 4 == 0) ? 1000 : (i % 4 == 1) ? LInt::MAX_CAPACITY : UINT64_MAX;
            const int32_t level = static_cast<int32_t>(next() % 690) - 2;
            // Half of them settled as the game's own prices are, the others left raw.
            prices.push_back(i % 2 == 0 ? LInt(r % limit, std::max(level, 0)) : Raw(r % limit, level));
            // A negative count must act like zero: the price keeps its fields, even raw ones that
            // a single rise would have normalised.
            counts.push_back(i % 7 == 0 ? -3 : static_cast<int32_t>(next() % 60));
        }
        std::vector<LInt> expected = prices;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            for (int32_t k = 0; k < counts[i]; ++k) {
                const LInt raised = rise.Apply(expected[i]);
                // A rise depends only on the price, so once one changes nothing, the later ones
                // can't either. A price of 5 at 0.5 percent stops at once, because its only digit
                // is dropped.
                if (raised == expected[i]) break;
                expected[i] = raised;
            }
        }
        // ApplyRepeatedly overwrites the prices in place, so the failure message needs the
        // starting ones kept here.
        const std::vector<LInt> before = prices;
        rise.ApplyRepeatedly(prices.data(), counts.data(), prices.size());
        for (std::size_t i = 0; i < prices.size(); ++i) {
            ASSERT_TRUE(prices[i]._value == expected[i]._value && prices[i]._level == expected[i]._level)
                << before[i].ToPackedString() << " raised " << counts[i] << " times by " << percent << "% gave "
                << prices[i].ToPackedString() << ", expected " << expected[i].ToPackedString();
        }
    }
}

TEST(LIntTest, DecimalFactorsAgreeWithTheRules) {
    // The factors next to 1 show the jump in the rules. Just below 1, a digit is dropped first, so
    // 25 becomes 2 x 9.99..., which rounds to 20; just above 1, 25 stays 25.
    const char* factors[] = {"0.1666666666666666666666666667", "1.6666666666666666666666666670", "0.010", "0.5",
                             "2.03", "0.0000000000000000000000000001", "0.9999999999999999999999999999",
                             "1.0000000000000000000000000001", "123456.78901234567890123", "7"};
    const uint64_t values[] = {1, 7, 25, 35, 999, 123456789, 999999999999999, 314159265358979};
    for (const char* text : factors) {
        for (const uint64_t value : values) {
            for (const int32_t level : {0, 1, 5, 676}) {
                const LInt a(value, level);
                const std::optional<LInt> expected = ReferenceMul(a, Decimal::Parse(text));
                // An empty reference means that the product left 64 bits, where ReferenceMul's
                // rules don't reach.
                if (!expected) continue;
                const LInt actual = a * Decimal::Parse(text);
                EXPECT_TRUE(actual == *expected) << a.ToPackedString() << " x " << text << " gave "
                                                 << actual.ToPackedString() << ", expected " << expected->ToPackedString();
            }
        }
    }
}

TEST(LIntTest, AgreesWithThePlatformTable) {
    // BW_TEST_DATA_DIR has to be a string literal supplied by the build, because it is joined to
    // the path at compile time.
    std::ifstream in(BW_TEST_DATA_DIR "/core/data/lint_cases.tsv");
    std::string line;
    int rows = 0, failures = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string op, bits;
        uint64_t value, expectedValue;
        int32_t level, expectedLevel;
        fields >> op >> value >> level >> bits >> expectedValue >> expectedLevel;
        // The factor is stored as the hexadecimal bits of the float, so no decimal text conversion
        // can change it.
        const float factor = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(bits, nullptr, 16)));
        const LInt a(value, level);
        const LInt result = op == "mul" ? a * factor : a / factor;
        ++rows;
        // Only a mismatch reaches the increment. All failures are counted, but just the first 20
        // are printed.
        if ((result._value != expectedValue || result._level != expectedLevel) && ++failures <= 20) {
            ADD_FAILURE() << line << " gave " << result.ToPackedString();
        }
    }
    // A file that can't be opened ends the loop at once with no failures, so the row count is what
    // makes that case fail.
    EXPECT_EQ(rows, 3000) << "table missing or cut short";
    EXPECT_EQ(failures, 0);
}

TEST(LIntTest, DisplayText) {
    struct Row {
        LInt number;
        const char* plain;
        const char* spaced;
        const char* filled;
    };
    // Display normalises first and then drops three digits per level until the value is below a
    // million. Raw(5, 700) rises to 5 trillion at level 696 and comes down to 5000 at level 699,
    // which has no letters and is shown as ?699. The space stays even when no letters follow it.
    const Row rows[] = {
        {LInt(0), "0", "0 ", "000.000"},
        {LInt(7), "7", "7 ", "000.007"},
        {LInt(999), "999", "999 ", "000.999"},
        {LInt(1000), "1.000", "1.000 ", "001.000"},
        {LInt(999999), "999.999", "999.999 ", "999.999"},
        {LInt(1000000), "1.000K", "1.000 K", "001.000K"},
        {LInt(1234567), "1.234K", "1.234 K", "001.234K"},
        {LInt(123456789012), "123.456M", "123.456 M", "123.456M"},
        {LInt(TRILLION, 1), "1.000T", "1.000 T", "001.000T"},
        {LInt(TRILLION, 2), "1.000aa", "1.000 aa", "001.000aa"},
        {LInt::MAX(), "999.999zz", "999.999 zz", "999.999zz"},
        {Raw(12, 1), "12.000", "12.000 ", "012.000"},
        {Raw(5, 700), "5.000?699", "5.000 ?699", "005.000?699"},
    };
    for (const Row& row : rows) {
        const std::string what = row.number.ToPackedString();
        EXPECT_EQ(row.number.GetStringValue(false, false), row.plain) << what;
        EXPECT_EQ(row.number.GetStringValue(false, true), row.spaced) << what;
        EXPECT_EQ(row.number.GetStringValue(true, false), row.filled) << what;
    }
    ExpectFields(LInt(1234567).GetValue(), 1234, 1, "display reduction");
}

TEST(LIntTest, LetterCodesAndChunks) {
    // Two-letter codes start at level 5 and count in base 26: level 31 is index 26, hence ba, and
    // level 680 is index 675, hence zz, the last one. MAX at level 677 needs these three extra
    // levels because display reduces its value by three steps.
    const std::pair<int32_t, const char*> codes[] = {{-3, ""}, {0, ""},      {1, "K"},     {2, "M"},
                                                     {3, "B"}, {4, "T"},     {5, "aa"},    {6, "ab"},
                                                     {30, "az"}, {31, "ba"}, {56, "bz"},   {677, "zw"},
                                                     {680, "zz"}, {681, "?681"},
                                                     {std::numeric_limits<int32_t>::max(), "?2147483647"}};
    for (const auto& [level, code] : codes) EXPECT_EQ(LInt::GetLevelLeter(level), code) << level;
    const std::pair<int32_t, const char*> chunks[] = {{0, "000"}, {5, "005"}, {10, "010"}, {99, "099"}, {100, "100"}, {999, "999"}};
    for (const auto& [value, chunk] : chunks) EXPECT_EQ(LInt::GetChunkWithPreZeros(value), chunk) << value;
}

TEST(LIntTest, PackedText) {
    EXPECT_EQ(LInt(1234567).ToPackedString(), "1234567;0");
    EXPECT_EQ(Raw(5, -2).ToPackedString(), "5;-2");
    // Parsing goes through the constructor, so text with a small value and a positive level comes
    // back normalised: 5;2 gives 5000000 at level 0.
    ExpectFields(LInt::ParsePacked("1234567;0"), 1234567, 0, "plain");
    ExpectFields(LInt::ParsePacked("5;2"), 5000000, 0, "through the constructor");
    ExpectFields(LInt::ParsePacked("18446744073709551615;-2147483648"), std::numeric_limits<uint64_t>::max(),
                 std::numeric_limits<int32_t>::min(), "extremes kept");
    const LInt big = LInt::MAX();
    // The round trip keeps the fields because MAX is already in normal form.
    EXPECT_TRUE(LInt::ParsePacked(big.ToPackedString()) == big);
    // The level is read as every saved signed 32-bit value: a sign, blanks around it. The value is
    // plain digits, as every saved unsigned value is written.
    const std::pair<const char*, LInt> levels[] = {
        {"5; 0", LInt(5)},        {"5;+0", LInt(5)},         {"5;-0", LInt(5)},        {"5;0 ", LInt(5)},
        {"5;\t0\r\n", LInt(5)},  {"5; +2 ", LInt(5, 2)},    {"5;+2", LInt(5000000)}, {"5; -3", Raw(5, -3)},
        {"5;2 ", LInt(5000000)}, {"7;+2147483647", LInt(7, 2147483647)},
    };
    for (const auto& [text, expected] : levels) {
        const LInt parsed = LInt::ParsePacked(text);
        ExpectFields(parsed, expected._value, expected._level, text);
    }
    // 18446744073709551616 and 2147483648 are each one past their field's range and must be
    // refused, not wrapped. Blanks are accepted around the level but not between its sign and
    // digits, and a vertical tab alone is no level.
    for (const char* bad : {"", ";", "5", "5;", ";5", "5;2;1", "-5;2", "+5;2", " 5;2", "5 ;2", "5.0;2", "a;b",
                            "18446744073709551616;0", "5;2147483648", "0x5;0", "5; ", "5;+", "5;+ 0", "5;0 0",
                            "5;++0", "5;+-0", "5;--1", "5;0x1", "5;1.0", "5;\v"}) {
        EXPECT_THROW(LInt::ParsePacked(bad), std::invalid_argument) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace bramblewick
