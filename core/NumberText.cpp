/*
 * Reads decimal integers from stored text: short plain digit strings are summed directly, the rest
 * goes through std::from_chars. The trimming helpers return views into the caller's buffer, so
 * nothing is copied and that buffer must outlive them. The public parsers choose the type and the
 * error wording and leave the reading to one shared template.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bramblewick::NumberText {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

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
        if (digits) return value;
    }
    // Blanks go first, because a plus is only recognised as the first character: " +5" becomes
    // "+5", then "5".
    const std::string_view text = DropPlus(TrimBlanks(original));
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Reading stops at the first unusable character, so "12x" gives 12 with ptr short of end and
    // is refused here.
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end) {
        throw std::invalid_argument(std::string("not a ") + kind);
    }
    if (ec == std::errc::result_out_of_range) throw std::invalid_argument(std::string("out of range for a ") + kind);
    return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view DropPlus(std::string_view text) {
    // "+-5" keeps its plus so that from_chars refuses it; without the plus it would read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

int32_t ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text, "signed 32-bit integer"); }

uint64_t ParseUInt64(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    // from_chars takes no minus sign for an unsigned type, so these texts are read as signed.
    if (!trimmed.empty() && trimmed.front() == '-') {
        // "-0" is zero on every platform; anything else below zero has no unsigned value.
        if (ParseInteger<int64_t>(trimmed, "unsigned 64-bit integer") == 0) return 0;
        throw std::invalid_argument("negative value for an unsigned 64-bit integer");
    }
    return ParseInteger<uint64_t>(trimmed, "unsigned 64-bit integer");
}

}  // namespace bramblewick::NumberText
