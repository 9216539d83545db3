#pragma once
// Numbers as the game's stored texts hold them (the values of the packed save form, the level of a
// packed large number): an optional sign before the digits, and blanks (space, tab, line breaks,
// vertical tab, form feed) around the number, as the saves of other platforms may write them ("+5",
// " 5"). No blank between the sign and the digits, no grouping, no other base.
#include <cstdint>
#include <string_view>

namespace bramblewick::NumberText {

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);
// The text without a "+" that stands before a digit or a decimal point (the readers take no "+").
std::string_view DropPlus(std::string_view text);

// Decimal integers; both throw std::invalid_argument with a short reason on text they cannot read.
int32_t ParseInt32(std::string_view text);
// "-0" is zero; any other number below zero is refused.
uint64_t ParseUInt64(std::string_view text);

}  // namespace bramblewick::NumberText
