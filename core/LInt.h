#pragma once
// The number type of every amount of points: a 64-bit mantissa and an exponent in powers of 1000.
//
// Defined results outside the callers' normal use (documented here, tested in LIntTest):
// - multiplying by 0, by a negative factor or by NaN gives zero;
// - multiplying by +infinity gives MAX (zero stays zero);
// - dividing by 0 or by +/-infinity: x / 0 is MAX for a non-zero x and zero for zero; x / inf is zero;
//   dividing by a negative or NaN divisor gives zero;
// - a product whose mantissa no longer fits 64 bits is reduced level by level, and one beyond the
//   letter table becomes MAX;
// - levels above 680 (only from damaged saves) display their letter code as "?" + the level.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/decimal/Decimal.h"

namespace bramblewick {

class LInt {
public:
    static constexpr uint64_t MAX_CAPACITY = 1000000000000000ULL;
    static constexpr uint64_t MAX_DISPLAY_CAPACITY = 1000000ULL;
    static constexpr int32_t MAX_LEVEL = 677;
    static constexpr const char* TYPE_DICTIONARY = "abcdefghijklmnopqrstuvwxyz";

    uint64_t _value = 0;
    int32_t _level = 0;

    LInt() = default;
    // Stores both and normalises with IncreseToMaxCapacity (never reduces).
    LInt(uint64_t value, int32_t level);
    explicit LInt(uint64_t value) : LInt(value, 0) {}
    // C++ copies are plain copies; the normalising copy of the rules is Copy().
    LInt(const LInt&) = default;
    LInt& operator=(const LInt&) = default;
    static LInt Copy(const LInt& other) { return LInt(other._value, other._level); }

    static LInt MAX();

    void IncreseToMaxCapacity();
    void ReduceToMaxCapacity();
    void ClampToMax();
    void ScaleToLevel(int32_t targetLevel);

    LInt operator+(const LInt& other) const;
    LInt operator-(const LInt& other) const;   // saturates at zero
    LInt operator*(const Decimal& factor) const;
    LInt operator*(float factor) const;        // mulValue
    LInt operator/(float divisor) const;       // divValue

    bool operator>(const LInt& other) const;
    bool operator<(const LInt& other) const;
    bool operator==(const LInt& other) const;
    bool operator>=(const LInt& other) const;

    bool Equals(const LInt& other) const { return *this == other; }
    std::size_t GetHashCode() const;

    LInt GetValue() const;
    static std::string GetLevelLeter(int32_t level);
    static std::string GetChunkWithPreZeros(int32_t value);
    std::string GetStringValue(bool fillZeros, bool emptySpace) const;

    // Packed text: value ";" level. Parse reads the value as plain digits and the level as every
    // saved signed 32-bit value (an optional sign, blanks around it: "5; 0", "5;+0"); it throws
    // std::invalid_argument on malformed text.
    std::string ToPackedString() const;
    static LInt ParsePacked(std::string_view text);
};

// A price rise by a fixed percentage, price + (price × percent) ÷ 100, with the factor prepared once:
// the store replays hundreds of rises when a save loads. Gives exactly what the three operators give.
class LIntPercentRise {
public:
    explicit LIntPercentRise(float percent);
    LInt Apply(const LInt& price) const;
    // Raises prices[i] up to counts[i] times, as that many calls of Apply would, but stops raising a
    // price once a rise leaves it as it is (MAX, or too small for the rise to show).
    void ApplyRepeatedly(LInt* prices, const int32_t* counts, std::size_t n) const;

private:
    float _percent;
    bool _fast = false;  // a positive, finite percentage with a non-zero decimal form
    uint32_t _digits = 0;
    int32_t _exponent = 0;
    int32_t _steps = 0;
    int32_t _divisorPower = 0;
    bool _isUnit = false;
};

}  // namespace bramblewick
