#include "platform/math/FloatToInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace bramblewick {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Truncation inside the range; not a number, the infinities and everything past the limits at
// their defined ends, right at the edges of each type and for floats and doubles alike.
TEST(FloatToIntegerTest, TruncatesInsideTheRangeAndSaturatesOutsideIt) {
    struct Row {
        double x;
        int32_t int32;
        uint32_t uint32;
        int64_t int64;
        uint64_t uint64;
    };
    constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max(), I64_MIN = std::numeric_limits<int64_t>::min();
    constexpr uint64_t U64_MAX = std::numeric_limits<uint64_t>::max();
    const Row rows[] = {
        {0.0, 0, 0, 0, 0},
        {-0.0, 0, 0, 0, 0},
        {2.9, 2, 2, 2, 2},
        {-2.9, -2, 0, -2, 0},
        {-0.99, 0, 0, 0, 0},
        {-1.0, -1, 0, -1, 0},
        {2147483647.0, INT32_MAX, 2147483647u, 2147483647, 2147483647u},
        {2147483647.5, INT32_MAX, 2147483647u, 2147483647, 2147483647u},
        {2147483648.0, INT32_MAX, 2147483648u, 2147483648, 2147483648u},
        {-2147483648.0, INT32_MIN, 0, -2147483648LL, 0},
        {-2147483649.0, INT32_MIN, 0, -2147483649LL, 0},
        {4294967295.0, INT32_MAX, UINT32_MAX, 4294967295LL, 4294967295u},
        {4294967296.0, INT32_MAX, UINT32_MAX, 4294967296LL, 4294967296u},
        {9223372036854775808.0, INT32_MAX, UINT32_MAX, I64_MAX, 9223372036854775808u},
        {-9223372036854775808.0, INT32_MIN, 0, I64_MIN, 0},
        {18446744073709551616.0, INT32_MAX, UINT32_MAX, I64_MAX, U64_MAX},
        {1e300, INT32_MAX, UINT32_MAX, I64_MAX, U64_MAX},
        {-1e300, INT32_MIN, 0, I64_MIN, 0},
        {static_cast<double>(INF), INT32_MAX, UINT32_MAX, I64_MAX, U64_MAX},
        {static_cast<double>(-INF), INT32_MIN, 0, I64_MIN, 0},
        {static_cast<double>(NOT_A_NUMBER), 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SaturatingCast<int32_t>(row.x), row.int32) << row.x;
        EXPECT_EQ(SaturatingCast<uint32_t>(row.x), row.uint32) << row.x;
        EXPECT_EQ(SaturatingCast<int64_t>(row.x), row.int64) << row.x;
        EXPECT_EQ(SaturatingCast<uint64_t>(row.x), row.uint64) << row.x;
        // A float of the same number where it has one (2^31 - 1 and 2^32 - 1 round up to the next power of two).
        const float f = static_cast<float>(row.x);
        if (static_cast<double>(f) == row.x || std::isnan(row.x)) {
            EXPECT_EQ(SaturatingCast<int32_t>(f), row.int32) << row.x;
            EXPECT_EQ(SaturatingCast<uint64_t>(f), row.uint64) << row.x;
        }
    }
    // The largest floats below each limit convert exactly.
    EXPECT_EQ(SaturatingCast<int32_t>(std::nextafter(2147483648.0f, 0.0f)), 2147483520);
    EXPECT_EQ(SaturatingCast<uint64_t>(std::nextafter(18446744073709551616.0f, 0.0f)), 18446742974197923840u);
    EXPECT_EQ(SaturatingCast<std::size_t>(NOT_A_NUMBER, std::size_t{7}), 7u);
    EXPECT_EQ(SaturatingCast<int8_t>(300.0f), 127);
    EXPECT_EQ(SaturatingCast<int8_t>(-300.0f), -128);
    static_assert(SaturatingCast<int32_t>(1e10) == INT32_MAX);
}

}  // namespace
}  // namespace bramblewick
