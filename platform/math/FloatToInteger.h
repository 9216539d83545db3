#pragma once
// Converting a floating-point number to an integer type is undefined when the number is not a
// number or lies beyond the type's range. Numbers that come from outside the program (saves, data
// files, the network, layout sizes, the clock) go through this instead of a plain cast.
#include <concepts>
#include <limits>
#include <type_traits>

namespace bramblewick {

// x truncated toward zero, as a cast truncates it; not a number gives `ifNotANumber`, and numbers
// beyond the type's range (the infinities included) give the nearest limit.
template <std::integral Int, std::floating_point Float>
constexpr Int SaturatingCast(Float x, Int ifNotANumber = 0) {
    if (x != x) return ifNotANumber;
    // 2^digits, the first integer past the largest value, is exact in every floating-point type.
    constexpr Float upper =
        static_cast<Float>(static_cast<Int>(Int{1} << (std::numeric_limits<Int>::digits - 1))) * Float{2};
    if (x >= upper) return std::numeric_limits<Int>::max();
    if constexpr (std::is_signed_v<Int>) {
        if (x <= -upper) return std::numeric_limits<Int>::min();
    } else {
        if (x <= Float{-1}) return 0;
    }
    return static_cast<Int>(x);
}

}  // namespace bramblewick
