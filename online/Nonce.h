#pragma once
// Random texts for one-time use in sign-ins, and the hash that providers sign in their place.
#include <cstddef>
#include <string>
#include <string_view>

namespace bramblewick {

class Nonce {
public:
    static constexpr std::string_view VALID_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // `length` characters, each drawn uniformly from the 62 valid ones by the system's
    // cryptographic generator: a nonce that can be guessed binds nothing.
    static std::string Generate(std::size_t length);
    // Lower-case hexadecimal SHA-256 of the text.
    static std::string Sha256Hex(std::string_view text);
};

}  // namespace bramblewick
