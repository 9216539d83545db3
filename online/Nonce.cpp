/*
 * Draws random text from a fixed character set and turns text into its SHA-256 in hex, the two
 * forms of a nonce that a sign-in needs.
 */
#include "online/Nonce.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace bramblewick {

std::string Nonce::Generate(std::size_t length) {
    // Bytes at or above the largest multiple of 62 are drawn again, so that no character is more
    // likely than another.
    constexpr std::size_t LIMIT = 256u - 256u % VALID_CHARS.size();
    std::string nonce;
    nonce.reserve(length);
    std::array<unsigned char, 64> buffer{};
    // Each round draws 64 bytes, so longer or unlucky requests take several; a length of 0 draws
    // none and returns an empty string.
    while (nonce.size() < length) {
        if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
            throw std::runtime_error("the system's random generator failed");
        }
        for (const unsigned char byte : buffer) {
            // With 62 characters LIMIT is 256 - 8 = 248: bytes 248 to 255 are skipped, and each
            // character keeps exactly four byte values.
            if (byte >= LIMIT) continue;
            nonce += VALID_CHARS[byte % VALID_CHARS.size()];
            if (nonce.size() == length) break;
        }
    }
    return nonce;
}

std::string Nonce::Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digestLength = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &digestLength, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digestLength * 2u);
    for (unsigned int i = 0; i < digestLength; ++i) {
        // The high half comes first: 0x3f gives 3, then 15, and so "3f".
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace bramblewick
