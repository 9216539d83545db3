#include "persistence/DataValueText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <system_error>

#include "core/NumberText.h"

namespace bramblewick::DataValueText {

namespace {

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
    // A value that is not a finite number has no text a reader accepts; as the JSON form does, it is
    // written as 0 (for the scroll position, the start) so that the save stays readable.
    if (!std::isfinite(value)) value = 0.0f;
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

// The integer rules are shared with the level of a packed large number, which the core reads.
int32_t ParseInt32(std::string_view text) { return NumberText::ParseInt32(text); }

uint64_t ParseUInt64(std::string_view text) { return NumberText::ParseUInt64(text); }

bool ParseBool(std::string_view text) { return ParseInt32(text) != 0; }

float ParseFloat(std::string_view original) {
    std::string_view text = NumberText::DropPlus(NumberText::TrimBlanks(original));
    // A device whose culture writes a decimal comma wrote at most one of them.
    char buffer[64];
    if (text.empty() || text.size() >= sizeof(buffer)) throw std::invalid_argument("not a float");
    std::size_t commas = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        buffer[i] = text[i] == ',' ? (++commas, '.') : text[i];
    }
    if (commas > 1) throw std::invalid_argument("not a float");
    float value = 0.0f;
    const char* end = buffer + text.size();
    const auto [ptr, ec] = std::from_chars(buffer, end, value, std::chars_format::general);
    if (ec == std::errc::invalid_argument || ptr != end) throw std::invalid_argument("not a float");
    if (ec == std::errc::result_out_of_range) throw std::invalid_argument("out of range for a float");
    // "nan" and "inf" parse, but no writer makes them: such a value is damage.
    if (!std::isfinite(value)) throw std::invalid_argument("not a finite float");
    return value;
}

}  // namespace bramblewick::DataValueText
