#pragma once
// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding, no line breaks).
#include <string>
#include <string_view>

namespace bramblewick {

namespace Base64 {

std::string Encode(std::string_view bytes);
// Strict: the length is a multiple of 4, padding only at the end, nothing outside the alphabet.
// Throws SaveDataDecodeError (step Base64) naming the first fault.
std::string Decode(std::string_view text);

}  // namespace Base64

}  // namespace bramblewick
