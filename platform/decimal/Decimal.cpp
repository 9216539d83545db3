// Every operation works on exact integers and rounds in the same steps as the platform decimal type the
// game's numbers were tuned with, so results agree with it digit for digit, scale included.
#include "platform/decimal/Decimal.h"

#include "platform/decimal/PowerOfTenDivision.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace bramblewick {
namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int MAX_SCALE = 28;
constexpr u128 COEFFICIENT_LIMIT = u128(1) << 96;  // every coefficient is below this

constexpr std::array<u128, 39> MakePowersOfTen() {
    std::array<u128, 39> table{};
    u128 power = 1;
    for (u128& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}
constexpr std::array<u128, 39> POW10 = MakePowersOfTen();

// ---- 192-bit integers: products of two coefficients and coefficients aligned to a larger scale. ----

struct U192 {
    uint64_t w[3] = {0, 0, 0};  // lowest word first

    static U192 Of(u128 v) { return {{static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64), 0}}; }

    // Both factors below 2^96.
    static U192 Product(u128 a, u128 b) {
        const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
        const u128 low = u128(a0) * b0;
        const u128 middle = u128(a0) * b1 + u128(a1) * b0 + (low >> 64);
        const u128 high = u128(a1) * b1 + (middle >> 64);
        return {{static_cast<uint64_t>(low), static_cast<uint64_t>(middle), static_cast<uint64_t>(high)}};
    }

    bool FitsCoefficient() const { return w[2] == 0 && (w[1] >> 32) == 0; }
    u128 Low() const { return (u128(w[1]) << 64) | w[0]; }
    u128 Above96() const { return (u128(w[2]) << 32) | (w[1] >> 32); }

    U192 Plus(const U192& o) const {
        U192 r;
        uint64_t carry = 0;
        for (int i = 0; i < 3; ++i) {
            const u128 sum = u128(w[i]) + o.w[i] + carry;
            r.w[i] = static_cast<uint64_t>(sum);
            carry = static_cast<uint64_t>(sum >> 64);
        }
        return r;
    }

    // o must not be larger.
    U192 Minus(const U192& o) const {
        U192 r;
        uint64_t borrow = 0;
        for (int i = 0; i < 3; ++i) {
            const uint64_t subtrahend = o.w[i] + borrow;
            const bool wraps = subtrahend < borrow;  // o.w[i] was all ones and a borrow came in
            r.w[i] = w[i] - subtrahend;
            borrow = (wraps || w[i] < subtrahend) ? 1 : 0;
        }
        return r;
    }

    bool Less(const U192& o) const {
        for (int i = 2; i >= 0; --i) {
            if (w[i] != o.w[i]) return w[i] < o.w[i];
        }
        return false;
    }

    // Divides in place by 10^k (1 <= k <= 19); returns the remainder.
    uint64_t DivModPow10(int k);
};

// ---- Division by powers of ten ----
//
// A hardware 128-by-64-bit division is slow; with a reciprocal computed once per divisor a division step
// takes two multiplications (Moller and Granlund, "Improved division by invariant integers", 2011).

uint64_t U192::DivModPow10(int k) {
    const power_of_ten::Reciprocal& r = power_of_ten::RECIPROCALS[static_cast<size_t>(k)];
    const int s = r.shift;
    // The dividend shifted with the divisor, top word first; the bits shifted out start the remainder.
    const uint64_t shifted[3] = {s == 0 ? w[2] : (w[2] << s) | (w[1] >> (64 - s)),
                                 s == 0 ? w[1] : (w[1] << s) | (w[0] >> (64 - s)), w[0] << s};
    uint64_t remainder = s == 0 ? 0 : w[2] >> (64 - s);
    for (int i = 0; i < 3; ++i) {
        uint64_t& word = w[2 - i];
        if (remainder == 0 && shifted[i] < r.d) {
            word = 0;  // leading words below the divisor: no step needed
            remainder = shifted[i];
        } else {
            word = power_of_ten::DivideStep(remainder, shifted[i], r, remainder);
        }
    }
    return remainder >> s;
}

u128 CoefficientOf(const Decimal& d) { return (u128(d.Hi()) << 64) | (u128(d.Mid()) << 32) | d.Lo(); }

Decimal Make(u128 coefficient, int scale, bool negative) {
    return Decimal::FromParts(static_cast<uint32_t>(coefficient), static_cast<uint32_t>(coefficient >> 32),
                              static_cast<uint32_t>(coefficient >> 64), negative, scale);
}

[[noreturn]] void ThrowOverflow() { throw std::overflow_error("decimal overflow"); }

// Digits of v: the smallest n with 10^n > v.
int DigitCount(u128 v) {
    const int bits = v == 0 ? 0 : (v >> 64) != 0 ? 128 - std::countl_zero(static_cast<uint64_t>(v >> 64))
                                                 : 64 - std::countl_zero(static_cast<uint64_t>(v));
    int n = bits * 1233 >> 12;  // bits x log10(2), at most one too small
    if (n < 39 && POW10[static_cast<size_t>(n)] <= v) ++n;
    return n;
}

// Divides n by 10^digits in place (digits > 0) and tells whether the quotient rounds up, ties to even:
// a remainder of exactly one half rounds up only when some dropped digit below it is non-zero or the
// quotient is odd.
bool DropDigits(U192& n, int digits) {
    bool sticky = false;
    uint64_t remainder = 0, power = 1;
    while (digits > 0) {
        const int chunk = std::min(digits, 19);
        sticky = sticky || remainder != 0;
        power = static_cast<uint64_t>(POW10[chunk]);
        remainder = n.DivModPow10(chunk);
        digits -= chunk;
    }
    const uint64_t half = power / 2;
    return remainder > half || (remainder == half && (sticky || (n.w[0] & 1) != 0));
}

// Brings an exact result within a coefficient below 2^96 and a scale of at most 28 by dropping the
// fewest digits, rounded ties to even. False when the integer part alone does not fit.
bool ScaleResult(U192 n, int scale, u128& coefficient, int& resultScale) {
    int drop = n.FitsCoefficient() ? 0 : DigitCount(n.Above96());
    drop = std::max(drop, scale - MAX_SCALE);
    if (drop > scale) return false;
    if (drop > 0) {
        const bool up = DropDigits(n, drop);
        scale -= drop;
        u128 rounded = n.Low() + (up ? 1 : 0);
        if (rounded == COEFFICIENT_LIMIT) {
            // The round-up carried out of 96 bits: one digit more goes (2^96 / 10 = ...033.6).
            if (scale == 0) return false;
            rounded = COEFFICIENT_LIMIT / 10 + 1;
            --scale;
        }
        n = U192::Of(rounded);
    }
    coefficient = n.Low();
    resultScale = scale;
    return true;
}

Decimal Rounded(const U192& exact, int scale, bool negative) {
    u128 coefficient;
    int resultScale;
    if (!ScaleResult(exact, scale, coefficient, resultScale)) ThrowOverflow();
    return Make(coefficient, resultScale, negative);
}

// coefficient / 10^scale rounded to an integer, ties to even.
u128 RoundToInteger(u128 coefficient, int scale) {
    if (scale == 0) return coefficient;
    U192 n = U192::Of(coefficient);
    const bool up = DropDigits(n, scale);
    return n.Low() + (up ? 1 : 0);
}

// Whether v is a multiple of ten, with 64-bit arithmetic only (2^64 = 6 mod 10).
bool EndsInZero(u128 v) {
    const uint64_t high = static_cast<uint64_t>(v >> 64), low = static_cast<uint64_t>(v);
    return (high % 10 * 6 + low % 10) % 10 == 0;
}

int CompareMagnitudes(const Decimal& a, const Decimal& b) {
    if (a.Scale() == b.Scale()) {
        const u128 x = CoefficientOf(a), y = CoefficientOf(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const int scale = std::max(a.Scale(), b.Scale());
    const U192 x = U192::Product(CoefficientOf(a), POW10[scale - a.Scale()]);
    const U192 y = U192::Product(CoefficientOf(b), POW10[scale - b.Scale()]);
    return x.Less(y) ? -1 : (y.Less(x) ? 1 : 0);
}

int Compare(const Decimal& a, const Decimal& b) {
    if (a.IsZero() && b.IsZero()) return 0;
    const bool negativeA = a.IsNegative(), negativeB = b.IsNegative();
    if (negativeA != negativeB) return negativeA ? -1 : 1;
    const int magnitude = CompareMagnitudes(a, b);
    return negativeA ? -magnitude : magnitude;
}

Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
    const bool negativeA = a.IsNegative(), negativeB = b.IsNegative() != negateB;
    const int scale = std::max(a.Scale(), b.Scale());
    const U192 x = U192::Product(CoefficientOf(a), POW10[scale - a.Scale()]);
    const U192 y = U192::Product(CoefficientOf(b), POW10[scale - b.Scale()]);
    if (negativeA == negativeB) return Rounded(x.Plus(y), scale, negativeA);
    if (y.Less(x)) return Rounded(x.Minus(y), scale, negativeA);
    return Rounded(y.Minus(x), scale, negativeB);
}

// The largest quotient that can grow by 10^p and stay within 96 bits.
constexpr std::array<u128, 10> MakeGrowthLimits() {
    std::array<u128, 10> table{};
    for (size_t p = 0; p < table.size(); ++p) table[p] = (COEFFICIENT_LIMIT - 1) / POW10[p];
    return table;
}
constexpr std::array<u128, 10> GROWTH_LIMITS = MakeGrowthLimits();

// The largest power of ten (at most 9, and no more than keeps the scale within 28) by which a quotient
// can grow without leaving 96 bits; -1 when the scale would still be negative afterwards.
int SearchScale(u128 quotient, int scale) {
    const int limit = scale > MAX_SCALE - 9 ? MAX_SCALE - scale : 9;
    int power = limit;
    while (power > 0 && quotient > GROWTH_LIMITS[static_cast<size_t>(power)]) --power;
    if (power != 9 && power + scale < 0) return -1;
    return power;
}

// A quotient that grew just past 96 bits loses its last digit, rounded ties to even.
u128 OverflowUnscale(u128 quotient, int& scale, bool sticky) {
    if (--scale < 0) ThrowOverflow();
    const unsigned digit = static_cast<unsigned>(quotient % 10);
    quotient /= 10;
    if (digit > 5 || (digit == 5 && (sticky || (quotient & 1) != 0))) ++quotient;
    return quotient;
}

// ---- Conversions from binary floats. ----
//
// The platform takes a float's digits through double arithmetic: it scales the value by a power of ten
// in double precision and rounds that to an integer. Each double operation rounds to 53 bits, which can
// matter for very small and very large values, so the same roundings are reproduced here on integers.

struct SoftDouble {
    uint64_t m = 0;  // zero, or in [2^52, 2^53)
    int e = 0;       // value = m x 2^e
};

constexpr int BitLength(u128 x) {
    const uint64_t high = static_cast<uint64_t>(x >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<uint64_t>(x));
}

// x x 2^e rounded to 53 bits, ties to even; sticky tells that the exact value is a little above x.
constexpr SoftDouble RoundToDouble(u128 x, int e, bool sticky = false) {
    if (x == 0) return {};
    const int bits = BitLength(x);
    if (bits <= 53) return {static_cast<uint64_t>(x << (53 - bits)), e - (53 - bits)};
    const int shift = bits - 53;
    u128 m = x >> shift;
    const u128 rest = x - (m << shift), half = u128(1) << (shift - 1);
    if (rest > half || (rest == half && (sticky || (m & 1) != 0))) ++m;
    if ((m >> 53) != 0) {
        m >>= 1;
        ++e;
    }
    return {static_cast<uint64_t>(m), e + shift};
}

constexpr SoftDouble Multiply(SoftDouble a, SoftDouble b) { return RoundToDouble(u128(a.m) * b.m, a.e + b.e); }

SoftDouble Divide(SoftDouble a, SoftDouble b) {
    const u128 numerator = u128(a.m) << 64;
    const u128 quotient = numerator / b.m;
    return RoundToDouble(quotient, a.e - b.e - 64, numerator != quotient * b.m);
}

constexpr std::array<SoftDouble, 39> MakeDoublePowersOfTen() {
    std::array<SoftDouble, 39> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = RoundToDouble(POW10[i], 0);
    return table;
}
constexpr std::array<SoftDouble, 39> DOUBLE_POW10 = MakeDoublePowersOfTen();

// Three-way comparison of a with n.
int CompareToInteger(SoftDouble a, uint64_t n) {
    if (a.m == 0) return n == 0 ? 0 : -1;
    if (a.e >= 0) {
        if (a.e >= 64) return 1;
        const u128 v = u128(a.m) << a.e;
        return v < n ? -1 : (v > n ? 1 : 0);
    }
    if (-a.e >= 64) return n == 0 ? 1 : -1;
    const u128 scaled = u128(n) << -a.e;
    return a.m < scaled ? -1 : (a.m > scaled ? 1 : 0);
}

// a rounded to an integer, ties to even (a is below 2^63).
uint64_t RoundToInteger(SoftDouble a) {
    if (a.e >= 0) return a.m << a.e;
    const int shift = -a.e;
    if (shift > 64) return 0;
    const u128 m = a.m;
    const u128 whole = m >> shift, rest = m - (whole << shift), half = u128(1) << (shift - 1);
    uint64_t result = static_cast<uint64_t>(whole);
    if (rest > half || (rest == half && (result & 1) != 0)) ++result;
    return result;
}

// Drops `Zeros` trailing zeros when there are that many and the limit allows.
template <uint64_t Divisor, int Zeros>
void StripZeros(uint64_t& mantissa, int& power, int& limit) {
    if (Zeros > limit || mantissa % Divisor != 0) return;
    mantissa /= Divisor;
    power -= Zeros;
    limit -= Zeros;
}

// The value (in [2^(exp-1), 2^exp)) rounded to `precision` significant digits the platform's way:
// value ~ mantissa x 10^-power. The power is estimated from the binary exponent, so a value just
// below a power of ten can round up to precision + 1 digits; trailing zeros are then dropped, but never
// more than precision - 1 of them and never below scale 0.
void RoundToDigits(SoftDouble value, int exp, int precision, uint64_t& mantissa, int& power) {
    const uint64_t lower = static_cast<uint64_t>(POW10[precision - 1]);
    power = (precision - 1) - ((exp * 19728) >> 16);  // 19728 / 2^16 ~ log10(2)
    if (power >= 0) {
        power = std::min(power, MAX_SCALE);
        value = Multiply(value, DOUBLE_POW10[power]);
    } else if (power != -1 || CompareToInteger(value, lower * 10) >= 0) {
        value = Divide(value, DOUBLE_POW10[-power]);
    } else {
        power = 0;
    }
    if (power < MAX_SCALE && CompareToInteger(value, lower) < 0) {
        value = Multiply(value, DOUBLE_POW10[1]);
        ++power;
    }
    mantissa = RoundToInteger(value);
    if (mantissa == 0 || power <= 0) return;
    int limit = std::min(power, precision - 1);
    StripZeros<100000000, 8>(mantissa, power, limit);
    StripZeros<10000, 4>(mantissa, power, limit);
    StripZeros<100, 2>(mantissa, power, limit);
    StripZeros<10, 1>(mantissa, power, limit);
}

constexpr std::array<uint64_t, 12> MakePowersOfFive() {
    std::array<uint64_t, 12> table{};
    uint64_t power = 1;
    for (uint64_t& entry : table) {
        entry = power;
        power *= 5;
    }
    return table;
}
constexpr std::array<uint64_t, 12> POWERS_OF_FIVE = MakePowersOfFive();

// v / 2^bits, for a shift either way.
uint64_t WholePart(uint64_t v, int bits) {
    if (bits <= 0) return v << -bits;
    return bits >= 64 ? 0 : v >> bits;
}

// v / 2^bits rounded to an integer, ties to even.
uint64_t RoundShifted(uint64_t v, int bits) {
    if (bits <= 0) return v << -bits;
    if (bits > 63) return 0;
    const uint64_t whole = v >> bits, rest = v & ((uint64_t(1) << bits) - 1), half = uint64_t(1) << (bits - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

// The exponent that tells the conversions where their digits are: the value lies in [2^(exp-1), 2^exp).
constexpr int FLOAT_EXP_OFFSET = 126;
constexpr int DOUBLE_EXP_OFFSET = 1022;
constexpr int MIN_CONVERTED_EXP = -94;  // below this even 28 decimal places round to zero
constexpr int MAX_CONVERTED_EXP = 96;   // above this the value does not fit 96 bits

Decimal FromDigits(u128 mantissa, int power, bool negative) {
    if (mantissa == 0) return Decimal();
    if (power >= 0) return Make(mantissa, power, negative);
    const U192 coefficient = U192::Product(mantissa, POW10[-power]);
    if (!coefficient.FitsCoefficient()) ThrowOverflow();
    return Make(coefficient.Low(), 0, negative);
}

}  // namespace

// ---- Construction ----

Decimal::Decimal(int64_t value) : Decimal(static_cast<uint64_t>(value < 0 ? -(value + 1) : value) + (value < 0 ? 1 : 0)) {
    _negative = value < 0;
}

Decimal::Decimal(uint64_t value)
    : _lo(static_cast<uint32_t>(value)), _mid(static_cast<uint32_t>(value >> 32)), _hi(0), _scale(0), _negative(false) {}

Decimal Decimal::FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > MAX_SCALE) throw std::invalid_argument("decimal scale outside 0..28");
    Decimal d;
    d._lo = lo;
    d._mid = mid;
    d._hi = hi;
    d._scale = static_cast<uint8_t>(scale);
    d._negative = negative;
    return d;
}

bool Decimal::FloatDigits(float value, uint32_t& digits, int32_t& exponent) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0xFF) return false;
    digits = 0;
    exponent = 0;
    const int exp = biased - FLOAT_EXP_OFFSET;
    if (exp < MIN_CONVERTED_EXP) return true;
    const uint64_t significand = (bits & 0x7FFFFF) | 0x800000;
    uint64_t mantissa;
    int power = 6 - ((exp * 19728) >> 16);
    if (power >= 0 && power <= 11) {
        // Floats from about 1e-5 to 4e6, the game's factors: here every double step is exact, so the
        // digits are the exact value scaled by 10^power and rounded once.
        uint64_t scaled = significand * static_cast<uint64_t>(POWERS_OF_FIVE[static_cast<size_t>(power)]);
        int fractionBits = 150 - biased - power;  // value x 10^power = scaled / 2^fractionBits
        if (WholePart(scaled, fractionBits) < 1000000) {
            scaled *= 5;
            --fractionBits;
            ++power;
        }
        mantissa = RoundShifted(scaled, fractionBits);
        int limit = std::min(power, 6);
        StripZeros<10000, 4>(mantissa, power, limit);
        StripZeros<100, 2>(mantissa, power, limit);
        StripZeros<10, 1>(mantissa, power, limit);
    } else {
        RoundToDigits(RoundToDouble(significand, biased - 150), exp, 7, mantissa, power);
    }
    if (mantissa == 0) return true;
    digits = static_cast<uint32_t>(mantissa);
    exponent = -power;
    return true;
}

Decimal Decimal::FromFloat(float value) {
    const int exp = static_cast<int>((std::bit_cast<uint32_t>(value) >> 23) & 0xFF) - FLOAT_EXP_OFFSET;
    uint32_t digits;
    int32_t exponent;
    if (exp > MAX_CONVERTED_EXP || !FloatDigits(value, digits, exponent)) ThrowOverflow();
    return FromDigits(digits, -exponent, std::signbit(value));
}

Decimal Decimal::FromDouble(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const int exp = biased - DOUBLE_EXP_OFFSET;
    if (exp > MAX_CONVERTED_EXP) ThrowOverflow();
    if (exp < MIN_CONVERTED_EXP) return Decimal();
    const SoftDouble exact = RoundToDouble((bits & 0xFFFFFFFFFFFFFULL) | (1ULL << 52), biased - 1075);
    uint64_t mantissa;
    int power;
    RoundToDigits(exact, exp, 15, mantissa, power);
    return FromDigits(mantissa, power, (bits >> 63) != 0);
}

Decimal Decimal::Parse(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    u128 coefficient = 0;
    int integerDigits = 0, fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9') throw std::invalid_argument("not a decimal number: " + std::string(text));
        coefficient = coefficient * 10 + static_cast<unsigned>(c - '0');
        if (coefficient >= COEFFICIENT_LIMIT) throw std::invalid_argument("decimal out of range: " + std::string(text));
        (inFraction ? fractionDigits : integerDigits) += 1;
    }
    if (integerDigits == 0 || (inFraction && fractionDigits == 0) || fractionDigits > MAX_SCALE) {
        throw std::invalid_argument("not a decimal number: " + std::string(text));
    }
    return Make(coefficient, fractionDigits, negative);
}

// ---- Arithmetic ----

Decimal Decimal::operator+(const Decimal& other) const { return AddSigned(*this, other, false); }

Decimal Decimal::operator-(const Decimal& other) const { return AddSigned(*this, other, true); }

Decimal Decimal::operator*(const Decimal& other) const {
    const u128 a = CoefficientOf(*this), b = CoefficientOf(other);
    const int scale = _scale + other._scale;
    // The platform returns a plain 0 (scale 0) for a zero product, except when both coefficients fit
    // 32 bits: then only products this far below the last place do so, and other zeros keep the scale.
    if ((a >> 32) == 0 && (b >> 32) == 0) {
        if (scale > MAX_SCALE + 19) return Decimal();
    } else if (a == 0 || b == 0) {
        return Decimal();
    }
    return Rounded(U192::Product(a, b), scale, IsNegative() != other.IsNegative());
}

// Long division that keeps taking digits while the quotient fits 96 bits and the scale 28, rounds the
// last one ties to even, and then drops trailing zeros that the extra digits brought in.
Decimal Decimal::operator/(const Decimal& other) const {
    if (other.IsZero()) throw std::domain_error("decimal division by zero");
    const u128 divisor = CoefficientOf(other), dividend = CoefficientOf(*this);
    u128 quotient = dividend / divisor;
    u128 remainder = dividend - quotient * divisor;
    int scale = static_cast<int>(_scale) - static_cast<int>(other._scale);
    bool unscale = false;
    for (;;) {
        int power;
        if (remainder == 0) {
            if (scale >= 0) break;
            power = std::min(9, -scale);
        } else {
            unscale = true;
            if (scale == MAX_SCALE || (power = SearchScale(quotient, scale)) == 0) {
                const u128 twice = remainder * 2;
                if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
                    if (++quotient == COEFFICIENT_LIMIT) quotient = OverflowUnscale(quotient, scale, true);
                }
                break;
            }
            if (power < 0) ThrowOverflow();
        }
        quotient *= POW10[power];
        if (quotient >= COEFFICIENT_LIMIT) ThrowOverflow();
        scale += power;
        u128 digits;
        if ((divisor >> 34) == 0) {
            // A short divisor (every divisor made from a float): the step stays within 64 bits.
            const uint64_t scaled = static_cast<uint64_t>(remainder) * static_cast<uint64_t>(POW10[power]);
            const uint64_t shortDivisor = static_cast<uint64_t>(divisor);
            const uint64_t shortDigits = scaled / shortDivisor;
            remainder = scaled - shortDigits * shortDivisor;
            digits = shortDigits;
        } else {
            const u128 scaled = remainder * POW10[power];
            digits = scaled / divisor;
            remainder = scaled - digits * divisor;
        }
        quotient += digits;
        if (quotient >= COEFFICIENT_LIMIT) {
            quotient = OverflowUnscale(quotient, scale, remainder != 0);
            break;
        }
    }
    if (unscale) {
        while (scale > 0 && (quotient >> 64) != 0 && EndsInZero(quotient)) {
            quotient /= 10;
            --scale;
        }
        uint64_t narrow = static_cast<uint64_t>(quotient);
        if ((quotient >> 64) == 0) {
            while (scale > 0 && narrow % 10 == 0) {
                narrow /= 10;
                --scale;
            }
            quotient = narrow;
        }
    }
    return Make(quotient, scale, IsNegative() != other.IsNegative());
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d._negative = !_negative;
    return d;
}

bool Decimal::operator==(const Decimal& other) const { return Compare(*this, other) == 0; }

bool Decimal::operator<(const Decimal& other) const { return Compare(*this, other) < 0; }

// ---- Rounding and conversion ----

Decimal Decimal::RoundHalfEven() const {
    if (_scale == 0) return *this;
    return Make(RoundToInteger(CoefficientOf(*this), _scale), 0, _negative);
}

bool Decimal::TryToUInt64RoundHalfEven(uint64_t& out) const {
    const u128 rounded = RoundToInteger(CoefficientOf(*this), _scale);
    if (rounded == 0) {
        out = 0;
        return true;
    }
    if (_negative || (rounded >> 64) != 0) return false;
    out = static_cast<uint64_t>(rounded);
    return true;
}

std::array<uint64_t, 3> Decimal::MulToInteger(uint64_t value) const {
    const U192 product = U192::Product(value, CoefficientOf(*this));
    u128 coefficient;
    int scale;
    if (ScaleResult(product, _scale, coefficient, scale)) {
        const u128 integer = RoundToInteger(coefficient, scale);
        return {static_cast<uint64_t>(integer), static_cast<uint64_t>(integer >> 64), 0};
    }
    // Past the decimal range: the exact product, rounded once.
    U192 exact = product;
    if (_scale > 0 && DropDigits(exact, _scale)) exact = exact.Plus(U192::Of(1));
    return {exact.w[0], exact.w[1], exact.w[2]};
}

double Decimal::ToDouble() const {
    // The platform's own formula (one rounding per operation), so that displays agree with it.
    static constexpr double POWERS[MAX_SCALE + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                                     1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
    const uint64_t low = (static_cast<uint64_t>(_mid) << 32) | _lo;
    const double value = (static_cast<double>(low) + static_cast<double>(_hi) * 18446744073709551616.0) / POWERS[_scale];
    return _negative ? -value : value;
}

std::string Decimal::ToString() const {
    char digits[40];
    int count = 0;
    u128 c = CoefficientOf(*this);
    do {
        digits[count++] = static_cast<char>('0' + static_cast<int>(c % 10));
        c /= 10;
    } while (c != 0);
    while (count <= _scale) digits[count++] = '0';  // at least one digit before the point
    std::string text;
    if (IsNegative()) text += '-';
    for (int i = count - 1; i >= 0; --i) {
        text += digits[i];
        if (i == _scale && i != 0) text += '.';
    }
    return text;
}

}  // namespace bramblewick
