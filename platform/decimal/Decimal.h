#pragma once
// A 128-bit decimal with 28 to 29 significant digits: a 96-bit unsigned coefficient, a sign and a
// power-of-ten scale from 0 to 28. Results are rounded to what fits, ties to even, exactly like the
// common platform decimal type that the game's numbers were designed around.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bramblewick {

class Decimal {
public:
    constexpr Decimal() = default;
    Decimal(int64_t value);   // NOLINT: implicit like an integer literal
    Decimal(uint64_t value);  // NOLINT
    Decimal(int32_t value) : Decimal(static_cast<int64_t>(value)) {}  // NOLINT

    // The float rounded to 7 significant digits, trailing zeros dropped (1.15f becomes 1.15).
    static Decimal FromFloat(float value);
    // The double rounded to 15 significant digits.
    static Decimal FromDouble(double value);
    // Plain decimal text ("-12.3400"); throws std::invalid_argument on anything else.
    static Decimal Parse(std::string_view text);
    // Raw parts: coefficient lo/mid/hi words, scale 0..28, sign.
    static Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    // Throws std::domain_error on division by zero.
    Decimal operator/(const Decimal& other) const;
    Decimal operator-() const;

    bool operator==(const Decimal& other) const;
    bool operator<(const Decimal& other) const;
    bool operator>(const Decimal& other) const { return other < *this; }
    bool operator<=(const Decimal& other) const { return !(other < *this); }
    bool operator>=(const Decimal& other) const { return !(*this < other); }

    bool IsZero() const { return _lo == 0 && _mid == 0 && _hi == 0; }
    bool IsNegative() const { return _negative && !IsZero(); }
    int Scale() const { return _scale; }

    // Nearest integer, ties to even.
    Decimal RoundHalfEven() const;
    // Nearest integer (ties to even) as an unsigned 64-bit value; false when negative or too large.
    bool TryToUInt64RoundHalfEven(uint64_t& out) const;
    double ToDouble() const;

    // The coefficient's 32-bit words, lowest first: the value is the coefficient / 10^Scale().
    uint32_t Lo() const { return _lo; }
    uint32_t Mid() const { return _mid; }
    uint32_t Hi() const { return _hi; }

    // The magnitude of a finite float rounded to 7 significant digits exactly as FromFloat rounds it,
    // over the float's whole range (also past the largest decimal): |value| ~ digits x 10^exponent.
    // False for infinities and NaN. A float that converts to zero gives digits 0.
    static bool FloatDigits(float value, uint32_t& digits, int32_t& exponent);
    // value x |this| rounded to an integer with ties to even, after the product has been rounded to
    // this type's precision exactly as operator* rounds it. Where operator* would overflow, the exact
    // product is rounded instead. Three 64-bit words, lowest first.
    std::array<uint64_t, 3> MulToInteger(uint64_t value) const;
    // Canonical text as the platform prints it: trailing zeros of the scale kept ("1.50").
    std::string ToString() const;

private:
    uint32_t _lo = 0, _mid = 0, _hi = 0;
    uint8_t _scale = 0;
    bool _negative = false;
};

}  // namespace bramblewick
