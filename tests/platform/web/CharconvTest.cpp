// The number forms the saves and the texts rely on, the same from every C++ library the game is
// built with (the browser build brings its own floating-point from_chars and to_chars).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Exact texts are pinned down for std::to_chars and std::from_chars, so that a library that
// formats or reads numbers differently fails here. The ToChars overloads wrap the plain, the
// formatted and the precision form; each expects success and builds its string up to the returned
// end, because to_chars writes no terminating zero. One test compares fixed texts, one sends
// pseudo-random bit patterns to text and back, and one checks where reading stops and what it
// leaves in the value.
template <class T>
std::string ToChars(T value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

// Fixed notation writes out all the places, up to 309 digits before the point for the largest
// double, so the 64 characters of the plain form would not do.
template <class T>
std::string ToChars(T value, std::chars_format format) {
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, format);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, format, precision);
    EXPECT_EQ(error, std::errc());
    return std::string(buffer, end);
}

TEST(CharconvTest, ShortestFormsAreTheStandardOnes) {
    // Without a format the shorter of fixed and scientific notation wins, and fixed wins a tie.
    // 0.0001 takes 6 characters against 5 for "1e-04", so it turns scientific; 0.00012 takes 7, as
    // does "1.2e-04", and stays fixed. A null in the last column leaves out the fixed check.
    const struct {
        double value;
        const char* shortest;
        const char* fixed;
    } doubles[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1.0, "1", "1"},
        {0.1, "0.1", "0.1"},
        {2.5, "2.5", "2.5"},
        {-1234.5678, "-1234.5678", "-1234.5678"},
        {1e20, "1e+20", "100000000000000000000"},
        {123456789012345680.0, "123456789012345680", "123456789012345680"},
        {0.0001, "1e-04", "0.0001"},
        {0.00012, "0.00012", "0.00012"},
        {1e-7, "1e-07", "0.0000001"},
        {5e-324, "5e-324", nullptr},
        {1.7976931348623157e308, "1.7976931348623157e+308", nullptr},
        {1.0 / 3.0, "0.3333333333333333", "0.3333333333333333"},
        {100.0, "100", "100"},
        {1000000.0, "1e+06", "1000000"},
        {std::numeric_limits<double>::infinity(), "inf", "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(ToChars(c.value), c.shortest);
        if (c.fixed != nullptr) {
            EXPECT_EQ(ToChars(c.value, std::chars_format::fixed), c.fixed);
        }
    }
    // Floats have shortest forms of their own: widened to double first, 0.1f would need many more
    // digits to be told from its neighbours.
    EXPECT_EQ(ToChars(0.1f), "0.1");
    EXPECT_EQ(ToChars(16777216.0f), "16777216");
    EXPECT_EQ(ToChars(3.4028235e38f), "3.4028235e+38");
    EXPECT_EQ(ToChars(1.1754944e-38f), "1.1754944e-38");
    EXPECT_EQ(ToChars(0.3f, std::chars_format::fixed), "0.3");
    EXPECT_EQ(ToChars(std::nan(""), std::chars_format::general), "nan");
    EXPECT_EQ(ToChars(0.1, std::chars_format::scientific), "1e-01");

    // With a precision, printf's forms.
    EXPECT_EQ(ToChars(1.0 / 3.0, std::chars_format::general, 7), "0.3333333");
    // With precision 7 the general form stays fixed while the decimal exponent is below 7. 1234567
    // has exponent 6 and fits; 12345678 has exponent 7, so it turns scientific and is rounded to
    // seven digits, 1.234568e+07.
    EXPECT_EQ(ToChars(1234567.0, std::chars_format::general, 7), "1234567");
    EXPECT_EQ(ToChars(12345678.0, std::chars_format::general, 7), "1.234568e+07");
    EXPECT_EQ(ToChars(2.5, std::chars_format::fixed, 2), "2.50");

    // Too small a buffer is refused, not overrun.
    char small[3];
    // "1234.5" needs six characters and only three are there. On this error the returned pointer
    // is the end of the buffer, and what the buffer holds must not be used.
    const auto result = std::to_chars(small, small + sizeof(small), 1234.5);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof(small));
}

// Every shortest form reads back as the very same bits, for numbers of every size.
TEST(CharconvTest, ShortestFormsReadBackExactly) {
    // A xorshift generator with a fixed start, so each run tests the same numbers and a failure
    // can be repeated. The start must not be zero, since shifting and xoring zero only gives zero
    // again.
    uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        // Taking random bits as a double spreads the numbers over all exponents and both signs,
        // where random values from a range would cluster near its upper end.
        const double d = std::bit_cast<double>(next());
        // Infinities are left out, and so are NaNs, whose text does not carry their exact bits.
        if (std::isfinite(d)) {
            const std::string text = ToChars(d);
            double back = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(error, std::errc()) << text;
            ASSERT_EQ(end, text.data() + text.size()) << text;
            // Comparing bits is stricter than comparing values: 0.0 == -0.0 holds, but their bits
            // differ.
            ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << text;
        }
        // The float takes the low 32 bits of a fresh draw, made even when the double was skipped.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(next()));
        if (std::isfinite(f)) {
            const std::string text = ToChars(f);
            float back = 0.0f;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
            ASSERT_EQ(error, std::errc()) << text;
            ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
        }
    }
}

TEST(CharconvTest, ReadingStopsWhereTheStandardSays) {
    // consumed counts the characters read. "-2.5e3x" stops before the x after 6 and gives -2500.
    // "0x10" reads only the "0", as a prefix is not understood, and "1e5" in fixed format reads
    // only the "1". Scientific format insists on an exponent, so "1.5" fails there. In hex the
    // exponent is a power of two: "1p4" is 1 times 16.
    const struct {
        const char* text;
        std::chars_format format;
        std::errc error;
        size_t consumed;
        double value;
    } cases[] = {
        {"2.5", std::chars_format::general, std::errc(), 3, 2.5},
        {"-2.5e3x", std::chars_format::general, std::errc(), 6, -2500.0},
        {"+1", std::chars_format::general, std::errc::invalid_argument, 0, 0.0},
        {" 1", std::chars_format::general, std::errc::invalid_argument, 0, 0.0},
        {"", std::chars_format::general, std::errc::invalid_argument, 0, 0.0},
        {"-", std::chars_format::general, std::errc::invalid_argument, 0, 0.0},
        {"0x10", std::chars_format::general, std::errc(), 1, 0.0},
        {"1e5", std::chars_format::fixed, std::errc(), 1, 1.0},
        {"1.5", std::chars_format::scientific, std::errc::invalid_argument, 0, 0.0},
        {"1.5e1", std::chars_format::scientific, std::errc(), 5, 15.0},
        {"1p4", std::chars_format::hex, std::errc(), 3, 16.0},
        {"1e400", std::chars_format::general, std::errc::result_out_of_range, 5, 0.0},
        {"inf", std::chars_format::general, std::errc(), 3, std::numeric_limits<double>::infinity()},
        {"0.1", std::chars_format::general, std::errc(), 3, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0.0;
        const std::string text = c.text;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, c.format);
        EXPECT_EQ(error, c.error);
        // Out of range still consumes the whole number, as the 5 for "1e400" shows. For invalid
        // input the position is not compared.
        if (error == std::errc() || error == std::errc::result_out_of_range) {
            EXPECT_EQ(static_cast<size_t>(end - text.data()), c.consumed);
        }
        // from_chars leaves the value alone when it fails, so the error rows expect the 0.0 it was
        // set to before, also for the number that is too large.
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
