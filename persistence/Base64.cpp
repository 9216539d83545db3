/*
 * Converts bytes to Base64 text and back by way of 24-bit groups: three bytes on one side, four
 * characters on the other. Both directions draw on one alphabet, whose inverse table is built at
 * compile time. Each handles the whole groups in a loop and then a shorter last group. Decoding
 * takes a cheap check per group and searches for the exact bad character only when that check
 * trips.
 */
#include "persistence/Base64.h"

#include <array>
#include <cstdint>

#include "persistence/SaveDataDecodeError.h"

namespace bramblewick::Base64 {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t INVALID = 0xff;

// The entry for a character is its index in ALPHABET, so 'A' gives 0 and '/' gives 63. Other
// entries stay INVALID, whose top bit is set in no index.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table) v = INVALID;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> DECODE = MakeDecodeTable();

[[noreturn]] void Fail(const std::string& reason) { throw SaveDataDecodeError(DecodeStep::Base64, reason); }

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters. The writes below go by
    // index and rely on this size.
    out.resize((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t i = 0;
    std::size_t o = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[o++] = ALPHABET[(v >> 18) & 63];
        out[o++] = ALPHABET[(v >> 12) & 63];
        out[o++] = ALPHABET[(v >> 6) & 63];
        out[o++] = ALPHABET[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing low bytes count as zero. The single byte 'M' (0x4d) splits into 19 and 16 and
        // becomes "TQ==".
        const uint32_t v = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0u);
        out[o++] = ALPHABET[(v >> 18) & 63];
        out[o++] = ALPHABET[(v >> 12) & 63];
        out[o++] = rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

std::string Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // Takes off at most two '='. One further forward stays among the data characters and is
    // rejected as INVALID.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    // Every character gives 6 bits and every whole 8 of them a byte; the bits of a last, partial
    // byte are dropped.
    std::string out(dataChars * 6 / 8, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    auto failAt = [&](std::size_t first, std::size_t count) {
        for (std::size_t i = first; i < first + count; ++i) {
            if (DECODE[in[i]] == INVALID) {
                Fail("character " + SaveDataDecodeError::Quote(text.substr(i, 1)) + " at position " +
                     std::to_string(i) + " is not Base64");
            }
        }
    };
    std::size_t i = 0;
    std::size_t o = 0;
    for (; i + 4 <= dataChars; i += 4, o += 3) {
        const uint32_t a = DECODE[in[i]];
        const uint32_t b = DECODE[in[i + 1]];
        const uint32_t c = DECODE[in[i + 2]];
        const uint32_t d = DECODE[in[i + 3]];
        // Indices stay below 64, so bit 7 survives the OR only if some character is INVALID.
        if (((a | b | c | d) & 0x80u) != 0) failAt(i, 4);
        const uint32_t v = a << 18 | b << 12 | c << 6 | d;
        bytes[o] = static_cast<uint8_t>(v >> 16);
        bytes[o + 1] = static_cast<uint8_t>(v >> 8);
        bytes[o + 2] = static_cast<uint8_t>(v);
    }
    const std::size_t rest = dataChars - i;
    if (rest > 0) {
        failAt(i, rest);
        uint32_t v = 0;
        // The first character lands in bits 18 to 23, as in a whole group. Two characters yield
        // one byte and three yield two.
        for (std::size_t k = 0; k < rest; ++k) v |= uint32_t{DECODE[in[i + k]]} << (18 - 6 * k);
        for (std::size_t k = 0; o < out.size(); ++k) bytes[o++] = static_cast<uint8_t>(v >> (16 - 8 * k));
    }
    return out;
}

}  // namespace bramblewick::Base64
