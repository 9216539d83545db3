#pragma once
// The texts of single values in the packed save form. Writing never depends on the machine's
// locale; reading accepts what older builds and other devices wrote ("0,25" as well as "0.25").
// Every Parse function throws std::invalid_argument with a short reason on text it cannot read.
#include <cstdint>
#include <string>
#include <string_view>

namespace bramblewick {

namespace DataValueText {

// General format, at most 7 significant digits, "." as decimal separator: "0", "1", "0.25",
// "0.3333333". A value that is not finite is written as 0.
std::string FormatFloat(float value);
void AppendFloat(std::string& out, float value);
void AppendInt32(std::string& out, int32_t value);
void AppendUInt64(std::string& out, uint64_t value);

// Decimal with an optional sign; blanks around the number are allowed.
int32_t ParseInt32(std::string_view text);
uint64_t ParseUInt64(std::string_view text);
// Any integer but 0 is true.
bool ParseBool(std::string_view text);
// "." or "," as decimal separator, optional exponent; "nan" and "inf" are refused.
float ParseFloat(std::string_view text);

}  // namespace DataValueText

}  // namespace bramblewick
