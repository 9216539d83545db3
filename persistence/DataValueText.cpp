/*
 * Converts single numbers to text and back with to_chars and from_chars, which ignore the locale.
 * The Append functions add to the end of the caller's string, and FormatFloat wraps AppendFloat to
 * return a string of its own. Integers are read by ParseInteger, which has a quick path for plain
 * digits and a strict one for the rest; ParseBool builds on ParseInt32. No state is kept between
 * calls.
 */
#include "persistence/DataValueText.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace bramblewick::DataValueText {

namespace {

// An explicit list instead of std::isspace, whose answer depends on the C locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no "+"; a leading "+" is an ordinary sign in the saves of other platforms.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+" and "+-5" keep their plus so that from_chars refuses them; without
    // the check on the second character "+-5" would read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
T ParseInteger(std::string_view original, const char* kind) {
    // The usual value, a few digits and nothing else, read directly (it cannot overflow T).
    if (!original.empty() && original.size() <= static_cast<std::size_t>(std::numeric_limits<T>::digits10)) {
        T value = 0;
        bool digits = true;
        for (const char c : original) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = static_cast<T>(value * 10 + static_cast<T>(c - '0'));
        }
        // A sign, a blank or any other character leads to the strict path, which starts again from
        // the original text.
        if (digits) return value;
    }
    const std::string_view text = DropPlus(Trim(original));
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars moves past all the digits even when the value does not fit, so for int32_t
    // "99999999999" reaches the range check below, while "99999999999x" is refused here.
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end) {
        throw std::invalid_argument(std::string("not a ") + kind);
    }
    if (ec == std::errc::result_out_of_range) throw std::invalid_argument(std::string("out of range for a ") + kind);
    return value;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // The longest uint64_t has 20 digits and the longest int32_t 11 characters with its sign, so
    // to_chars always has room and ec needs no check.
    char buffer[24];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, ptr);
}

}  // namespace

void AppendFloat(std::string& out, float value) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 7);
    out.append(buffer, ptr);
}

std::string FormatFloat(float value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

void AppendInt32(std::string& out, int32_t value) { AppendNumber(out, value); }
void AppendUInt64(std::string& out, uint64_t value) { AppendNumber(out, value); }

int32_t ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text, "signed 32-bit integer"); }

uint64_t ParseUInt64(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // from_chars takes no minus for an unsigned type, so signed text is read as int64_t first:
    // "-5" parses and is then refused as negative.
    if (!trimmed.empty() && trimmed.front() == '-') {
        // "-0" is zero on every platform; anything else below zero has no unsigned value.
        if (ParseInteger<int64_t>(trimmed, "unsigned 64-bit integer") == 0) return 0;
        throw std::invalid_argument("negative value for an unsigned 64-bit integer");
    }
    return ParseInteger<uint64_t>(trimmed, "unsigned 64-bit integer");
}

bool ParseBool(std::string_view text) { return ParseInt32(text) != 0; }

float ParseFloat(std::string_view original) {
    std::string_view text = DropPlus(Trim(original));
    // A device whose culture writes a decimal comma wrote at most one of them.
    char buffer[64];
    if (text.empty() || text.size() >= sizeof(buffer)) throw std::invalid_argument("not a float");
    std::size_t commas = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "0,25" is copied as "0.25". A mix such as "1,234.5" becomes "1.234.5", where from_chars
        // stops at the second point and the ptr check refuses it.
        buffer[i] = text[i] == ',' ? (++commas, '.') : text[i];
    }
    if (commas > 1) throw std::invalid_argument("not a float");
    float value = 0.0f;
    const char* end = buffer + text.size();
    const auto [ptr, ec] = std::from_chars(buffer, end, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument || ptr != end) throw std::invalid_argument("not a float");
    if (ec == std::errc::result_out_of_range) throw std::invalid_argument("out of range for a float");
    return value;
}

}  // namespace bramblewick::DataValueText
