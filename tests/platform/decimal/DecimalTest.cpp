/*
 * Checks Decimal, a number of up to 96 bits with a scale of 0 to 28, mainly against a table of
 * expected results. LoadCases reads the rows, Evaluate runs the operation each one names, and
 * Outcome turns exceptions into the words the table uses, so that everything is compared as text.
 * Further tests cover parsing, ordering and the conversions to integers. The last ones check
 * FloatDigits and MulToInteger against the ordinary operators where those have a result, and
 * against fixed values beyond that.
 */
#include "platform/decimal/Decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bramblewick {
namespace {

// One row of the table that the platform decimal type itself produced (tools/gen/generate_tables).
struct Case {
    // Position in the table file, counted from 1 and including comments and blank lines, so that a
    // failure message leads straight to the row.
    int line;
    // For "float" and "double" rows, a holds the bits in hexadecimal; for the others, a is decimal
    // text.
    std::string op, a, b, expected;
};

// A missing file gives an empty list and no error, so the caller has to check the size.
std::vector<Case> LoadCases() {
    std::ifstream in(BW_TEST_DATA_DIR "/platform/decimal/data/decimal_cases.tsv");
    std::vector<Case> cases;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Case c{number, {}, {}, {}, {}};
        std::getline(fields, c.op, '\t');
        std::getline(fields, c.a, '\t');
        std::getline(fields, c.b, '\t');
        // The result is read as the fourth column, so rows with one operand still need a column
        // for b, even if it is empty.
        std::getline(fields, c.expected, '\t');
        cases.push_back(c);
    }
    return cases;
}

// Takes a callable so that the operation runs inside the try block. Other exceptions, such as the
// invalid_argument from Parse, pass through and fail the test.
template <typename Operation>
std::string Outcome(Operation operation) {
    try {
        return operation();
    } catch (const std::overflow_error&) {
        return "overflow";
    } catch (const std::domain_error&) {
        return "divide_by_zero";
    }
}

// Pads with zeros to a fixed width, so the double 1.0 gives 3FF0000000000000. The width applies to
// the next output only and must be set before the bits are written.
std::string Hex(uint64_t bits, int width) {
    std::ostringstream out;
    out << std::uppercase << std::hex;
    out.width(width);
    out.fill('0');
    out << bits;
    return out.str();
}

std::string Evaluate(const Case& c) {
    if (c.op == "float") {
        // Going through the bits gives exactly the float in the table, with no rounding from
        // decimal text on the way.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(c.a, nullptr, 16)));
        return Outcome([&] { return Decimal::FromFloat(f).ToString(); });
    }
    if (c.op == "double") {
        const double d = std::bit_cast<double>(static_cast<uint64_t>(std::stoull(c.a, nullptr, 16)));
        return Outcome([&] { return Decimal::FromDouble(d).ToString(); });
    }
    const Decimal a = Decimal::Parse(c.a);
    if (c.op == "round") return a.RoundHalfEven().ToString();
    if (c.op == "todouble") return Hex(std::bit_cast<uint64_t>(a.ToDouble()), 16);
    // Parsed only after the operations with one operand have returned, because Parse throws on an
    // empty column.
    const Decimal b = Decimal::Parse(c.b);
    if (c.op == "add") return Outcome([&] { return (a + b).ToString(); });
    if (c.op == "sub") return Outcome([&] { return (a - b).ToString(); });
    if (c.op == "mul") return Outcome([&] { return (a * b).ToString(); });
    if (c.op == "div") return Outcome([&] { return (a / b).ToString(); });
    // This text does not match an expected number, so an unknown operation shows up as a failed
    // row instead of being skipped.
    return "unknown op " + c.op;
}

TEST(DecimalTest, AgreesWithThePlatformTable) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_GT(cases.size(), 7000u) << "table missing or cut short";
    int failures = 0;
    for (const Case& c : cases) {
        const std::string actual = Evaluate(c);
        // The counter goes up only on a mismatch, because && stops early when the texts agree.
        // With 300 wrong rows, 20 are printed and the final check still reports 300.
        if (actual != c.expected && ++failures <= 20) {
            ADD_FAILURE() << "line " << c.line << ": " << c.op << " " << c.a << " " << c.b << " gave " << actual
                          << ", expected " << c.expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(DecimalTest, RoundsTheGamesFactorsLikeThePlatform) {
    EXPECT_EQ((Decimal(1) / Decimal(6)).ToString(), "0.1666666666666666666666666667");
    // The float 1.15f is really about 1.14999998. Rounded to seven digits it becomes 1.150000, and
    // the trailing zeros are dropped.
    EXPECT_EQ(Decimal::FromFloat(1.15f).ToString(), "1.15");
    EXPECT_EQ(Decimal::FromFloat(0.7f).ToString(), "0.7");
    EXPECT_EQ(Decimal::FromFloat(2.03f).ToString(), "2.03");
    EXPECT_EQ(Decimal::FromFloat(3.1f).ToString(), "3.1");
    // 0.01f lies just below 0.01: its 7 digits round up to 8 and one trailing zero stays.
    EXPECT_EQ(Decimal::FromFloat(0.01f).ToString(), "0.010");
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    // Division removes trailing zeros, so the operand's extra place does not turn the result into
    // 0.010.
    EXPECT_EQ((Decimal::Parse("1.0") / Decimal(100)).ToString(), "0.01");
    EXPECT_EQ((Decimal::Parse("2.5") * Decimal::Parse("0.5")).ToString(), "1.25");
}

TEST(DecimalTest, ParseAcceptsOnlyPlainDecimalText) {
    EXPECT_EQ(Decimal::Parse("-12.3400").ToString(), "-12.3400");
    EXPECT_EQ(Decimal::Parse("79228162514264337593543950335").ToString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal::Parse("0.0000000000000000000000000001").Scale(), 28);
    // The last two entries are one above the largest value, 2^96 - 1, and one place beyond the
    // largest scale. Parse refuses both instead of rounding them.
    for (const char* bad : {"", "-", "+1", " 1", "1 ", "1.", ".5", "1.2.3", "1e5", "abc", "--1",
                            "79228162514264337593543950336", "0.00000000000000000000000000001"}) {
        EXPECT_THROW(Decimal::Parse(bad), std::invalid_argument) << '"' << bad << '"';
    }
    EXPECT_THROW(Decimal::FromParts(1, 0, 0, false, 29), std::invalid_argument);
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
}

TEST(DecimalTest, ComparesValuesNotRepresentations) {
    EXPECT_TRUE(Decimal::Parse("1.0") == Decimal::Parse("1.00"));
    EXPECT_TRUE(Decimal::Parse("-0.00") == Decimal(0));
    // Zero has no sign, whether it comes from parsing or from negation, so equal zeros also print
    // alike.
    EXPECT_FALSE(Decimal::Parse("-0.00").IsNegative());
    EXPECT_EQ((-Decimal(0)).ToString(), "0");
    EXPECT_TRUE(Decimal::Parse("0.9999999999999999999999999999") < Decimal(1));
    EXPECT_TRUE(Decimal::Parse("-2") < Decimal::Parse("-1.5"));
    // At a common scale of 28 the left value would need about 189 bits, so the comparison must not
    // depend on both sides fitting into 96.
    EXPECT_TRUE(Decimal::Parse("-79228162514264337593543950335") < Decimal::Parse("0.0000000000000000000000000001"));
    EXPECT_TRUE(Decimal::Parse("12.5") > Decimal::Parse("12.49"));
    EXPECT_TRUE(Decimal(-1) <= Decimal(-1));
    // The smallest int64_t has the magnitude 9223372036854775808, one more than the type can hold,
    // so it cannot be negated in that type.
    EXPECT_TRUE(Decimal(std::numeric_limits<int64_t>::min()) < Decimal(std::numeric_limits<int64_t>::min() + 1));
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
}

TEST(DecimalTest, ConvertsToUnsignedWithTiesToEven) {
    struct Row {
        const char* text;
        bool fits;
        uint64_t value;
    };
    // The third row would give 4 if it were first rounded to 3.5. In the last row the tie lies
    // between the odd maximum and 2^64; the even one wins and no longer fits.
    const Row rows[] = {
        {"2.5", true, 2},
        {"3.5", true, 4},
        {"3.4999999999999999999999999999", true, 3},
        {"-0.4", true, 0},
        {"-1", false, 0},
        {"18446744073709551615.4", true, 18446744073709551615ULL},
        {"18446744073709551615.5", false, 0},
    };
    for (const Row& row : rows) {
        uint64_t out = 12345;
        EXPECT_EQ(Decimal::Parse(row.text).TryToUInt64RoundHalfEven(out), row.fits) << row.text;
        // The output value is checked only on success; nothing is expected of it after a refusal.
        if (row.fits) {
            EXPECT_EQ(out, row.value) << row.text;
        }
    }
}

TEST(DecimalTest, FloatDigitsMatchFromFloatAndGoOnPastTheDecimalRange) {
    uint32_t digits = 0;
    int32_t exponent = 0;
    ASSERT_TRUE(Decimal::FloatDigits(1e30f, digits, exponent));
    // The result means 1000000 x 10^24: seven digits, with the power of ten kept apart. That is
    // how it can describe values for which FromFloat overflows.
    EXPECT_EQ(digits, 1000000u);
    EXPECT_EQ(exponent, 24);
    ASSERT_TRUE(Decimal::FloatDigits(std::numeric_limits<float>::max(), digits, exponent));
    EXPECT_EQ(digits, 3402823u);
    EXPECT_EQ(exponent, 32);
    EXPECT_FALSE(Decimal::FloatDigits(std::numeric_limits<float>::infinity(), digits, exponent));
    EXPECT_FALSE(Decimal::FloatDigits(std::numeric_limits<float>::quiet_NaN(), digits, exponent));
    // Too small for 28 decimal places, yet still a success: the digits are zero, unlike infinity
    // and NaN, which are refused.
    ASSERT_TRUE(Decimal::FloatDigits(1e-30f, digits, exponent));
    EXPECT_EQ(digits, 0u);
    EXPECT_THROW(Decimal::FromFloat(1e30f), std::overflow_error);

    // Over every binary exponent that converts: digits x 10^exponent is what FromFloat builds.
    uint32_t state = 12345;
    // The fixed seed makes every run test the same floats. The biased exponent runs from 33 to
    // 222, so values go from 2^-94, about 5.05e-29 and just enough to round up to the last decimal
    // place, to just below 2^96. The sign bit stays clear.
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        const uint32_t biased = 33 + (state >> 8) % 190;
        const float f = std::bit_cast<float>((biased << 23) | (state & 0x7FFFFF));
        ASSERT_TRUE(Decimal::FloatDigits(f, digits, exponent));
        // FromParts takes a scale and cannot express a positive exponent, so that case multiplies
        // by a power of ten. Comparing the text also requires the same number of trailing zeros.
        const Decimal built = exponent >= 0 ? Decimal(static_cast<uint64_t>(digits)) * Decimal::Parse("1" + std::string(exponent, '0'))
                                            : Decimal::FromParts(digits, 0, 0, false, -exponent);
        EXPECT_EQ(built.ToString(), Decimal::FromFloat(f).ToString()) << std::hexfloat << f;
    }
}

// The __extension__ keyword keeps pedantic builds from warning about this non-standard type.
__extension__ typedef unsigned __int128 u128;

// Long division by ten, starting at the highest word, which is stored last. The remainder is at
// most 9, so each partial quotient fits into 64 bits. Every pass yields the lowest remaining
// digit, which goes in front. The loop tests at its end so that zero gives "0".
std::string WordsToText(std::array<uint64_t, 3> words) {
    std::string digits;
    do {
        u128 remainder = 0;
        for (int i = 2; i >= 0; --i) {
            const u128 current = (remainder << 64) | words[static_cast<size_t>(i)];
            words[static_cast<size_t>(i)] = static_cast<uint64_t>(current / 10);
            remainder = current % 10;
        }
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(remainder)));
    } while ((words[0] | words[1] | words[2]) != 0);
    return digits;
}

TEST(DecimalTest, MulToIntegerRoundsLikeTheProductThenGoesOnExactly) {
    // Against (Decimal(value) * factor).RoundHalfEven() where that exists: long factors make the product
    // round to 28-29 digits before the rounding to an integer.
    const char* factors[] = {"1.6666666666666666666666666670", "0.1818181818181818181818181818", "2.03",
                             "1.2345678901234567890123456789", "3.9999999999999999999999999999", "0.5", "7",
                             "12345678901234.567890123456789"};
    const uint64_t values[] = {0, 1, 2, 25, 176, 999999999999999, 123456789012345, 18446744073709551615ULL};
    for (const char* text : factors) {
        const Decimal factor = Decimal::Parse(text);
        for (const uint64_t value : values) {
            const auto words = factor.MulToInteger(value);
            uint64_t expected = 0;
            try {
                // Pairs whose product overflows or does not fit into 64 bits have nothing to
                // compare with and are skipped. One that stays is 18446744073709551615 x 0.5: the
                // tie at 9223372036854775807.5 goes to the even 9223372036854775808.
                if (!(Decimal(value) * factor).TryToUInt64RoundHalfEven(expected)) continue;
            } catch (const std::overflow_error&) {
                continue;
            }
            EXPECT_EQ(words[0], expected) << value << " x " << text;
            // The expected value fits into the lowest word, so the upper two must be zero.
            EXPECT_EQ(words[1] | words[2], 0u) << value << " x " << text;
        }
    }
    // Where operator* overflows, the exact product is rounded once, ties to even.
    EXPECT_THROW(Decimal(std::numeric_limits<uint64_t>::max()) * Decimal::Parse("79228162514264337593543950335"), std::overflow_error);
    // A 64-bit value times a 96-bit one needs up to 160 bits, hence the three words.
    EXPECT_EQ(WordsToText(Decimal::Parse("79228162514264337593543950335").MulToInteger(std::numeric_limits<uint64_t>::max())),
              "1461501637330902918124456670183571937988679041025");
    const Decimal half = Decimal::Parse("7922816251426433759354395033.5");
    EXPECT_THROW(Decimal(11) * half, std::overflow_error);
    // The exact product ends in 368.5 and goes down to the even 368. With 13 it ends in 435.5 and
    // goes up to 436, so the two lines cover both directions of a tie.
    EXPECT_EQ(WordsToText(half.MulToInteger(11)), "87150978765690771352898345368");
    EXPECT_EQ(WordsToText(half.MulToInteger(13)), "102996611268543638871607135436");
}

}  // namespace
}  // namespace bramblewick
