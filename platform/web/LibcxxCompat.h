#pragma once
// What the C++ library of the browser build (emscripten's libc++ 13) lacks of C++20 and the game
// uses: std::bit_cast, and std::from_chars and std::to_chars for floating point. The browser build gives this header to
// every C++ file (cmake/Web.cmake); the native build never sees it. Both parts step aside as soon
// as the library has them.
#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
[[nodiscard]] constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
namespace bramblewick::libcxx_compat {

// from_chars for float and double over the C library's strtod/strtof, which round correctly and
// read exactly what from_chars reads once the forms from_chars refuses are kept away from them:
// leading white space and '+', and "0x" (a hexadecimal float only under chars_format::hex, which
// then comes without the prefix). The C locale is the only one the browser build has.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value, std::chars_format format) {
    const std::from_chars_result invalid{first, std::errc::invalid_argument};
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r')) return invalid;
    const char* digits = first + (*first == '-' ? 1 : 0);
    if (digits == last) return invalid;
    std::string text;
    if (format == std::chars_format::hex) {
        if (*digits == '+' || *digits == '-' || *digits == ' ') return invalid;
        text.assign(first, digits);
        text += "0x";
        text.append(digits, last);
    } else {
        // A "0x" prefix ends the number after its "0".
        const bool hexPrefix = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
        text.assign(first, hexPrefix ? digits + 1 : last);
        if (*digits == '+' || *digits == '-' || *digits == ' ') return invalid;
    }
    if (format == std::chars_format::fixed) {
        // No exponent in fixed notation: the number ends before it.
        const size_t exponent = text.find_first_of("eE");
        if (exponent != std::string::npos && text.find_first_of("nN") == std::string::npos) text.resize(exponent);
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(begin, &end);
    } else {
        parsed = std::strtod(begin, &end);
    }
    if (end == begin) return invalid;
    size_t consumed = static_cast<size_t>(end - begin);
    if (format == std::chars_format::hex) consumed -= 2;
    if (format == std::chars_format::scientific && std::memchr(begin, 'e', consumed) == nullptr &&
        std::memchr(begin, 'E', consumed) == nullptr && std::strpbrk(begin, "nNiI") == nullptr) {
        return invalid;
    }
    const char* stop = first + consumed;
    if (errno == ERANGE && (parsed == T(0) || parsed > T(1) || parsed < T(-1))) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc{}};
}

// The shortest digits that read back as the same value: the correctly rounded form with 1, 2, ...
// significant digits, the first that round-trips, as "d.ddde±XX". Written out in full by printf,
// so the digits are exact.
template <class T>
std::string ShortestScientific(T value) {
    constexpr int maxDigits = std::is_same_v<T, float> ? 9 : 17;
    char buffer[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*e", digits - 1, static_cast<double>(value));
        T back;
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(buffer, nullptr);
        } else {
            back = std::strtod(buffer, nullptr);
        }
        if (back == value || digits == maxDigits) return buffer;
    }
}

// The shortest scientific digits written without an exponent.
inline std::string FixedFromScientific(const std::string& scientific) {
    const size_t e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string sign;
    if (mantissa[0] == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    std::string out;
    if (exponent < 0) {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return sign + out;
}

inline std::to_chars_result CopyOut(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

inline bool NonFinite(double value, std::string& text) {
    if (std::isfinite(value)) return false;
    text = std::signbit(value) ? "-" : "";
    text += std::isnan(value) ? "nan" : "inf";
    return true;
}

// The shortest round-trip form: fixed or scientific, whichever is shorter (fixed on a tie), or
// only the one asked for.
template <class T>
std::to_chars_result ShortestToChars(char* first, char* last, T value, std::chars_format format) {
    std::string text;
    if (!NonFinite(static_cast<double>(value), text)) {
        const std::string scientific = ShortestScientific(value);
        const std::string fixed = FixedFromScientific(scientific);
        if (format == std::chars_format::fixed) {
            text = fixed;
        } else if (format == std::chars_format::scientific) {
            text = scientific;
        } else {
            text = fixed.size() <= scientific.size() ? fixed : scientific;
        }
    }
    return CopyOut(first, last, text);
}

// With a precision: exactly printf's %.Nf, %.Ne and %.Ng.
inline std::to_chars_result PrecisionToChars(char* first, char* last, double value, std::chars_format format,
                                             int precision) {
    std::string text;
    if (!NonFinite(value, text)) {
        const char* form = format == std::chars_format::fixed ? "%.*f"
                           : format == std::chars_format::scientific ? "%.*e"
                                                                      : "%.*g";
        const int size = std::snprintf(nullptr, 0, form, precision, value);
        text.resize(static_cast<size_t>(size) + 1);
        std::snprintf(text.data(), text.size(), form, precision, value);
        text.resize(static_cast<size_t>(size));
    }
    return CopyOut(first, last, text);
}

}  // namespace bramblewick::libcxx_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return bramblewick::libcxx_compat::FloatFromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return bramblewick::libcxx_compat::FloatFromChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return bramblewick::libcxx_compat::ShortestToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return bramblewick::libcxx_compat::ShortestToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return bramblewick::libcxx_compat::ShortestToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return bramblewick::libcxx_compat::ShortestToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return bramblewick::libcxx_compat::PrecisionToChars(first, last, static_cast<double>(value), format, precision);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return bramblewick::libcxx_compat::PrecisionToChars(first, last, value, format, precision);
}
}  // namespace std
#endif
