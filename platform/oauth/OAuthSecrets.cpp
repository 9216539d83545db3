/*
 * Makes random tokens and PKCE pairs, encodes and decodes base64url, and compares and wipes secret
 * text. MakePkce chains the pieces: RandomUrlSafeToken fills a buffer and encodes it with
 * Base64Url, then PkceChallenge hashes that text and encodes the digest the same way. Nothing is
 * kept between calls.
 */
#include "platform/oauth/OAuthSecrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace bramblewick {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    const std::size_t at = ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string OAuthSecrets::Base64Url(std::string_view bytes) {
    std::string out;
    // Rounds up the unpadded length: 32 bytes give (128 + 2) / 3 = 43 characters, one byte gives
    // 2.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const auto b2 = static_cast<unsigned char>(bytes[i + 2]);
        out += ALPHABET[b0 >> 2];
        out += ALPHABET[((b0 & 0x03) << 4) | (b1 >> 4)];
        out += ALPHABET[((b1 & 0x0f) << 2) | (b2 >> 6)];
        out += ALPHABET[b2 & 0x3f];
    }
    // One byte left over fills two characters, the last four bits being zero: 0xff becomes "_w".
    if (bytes.size() - i == 1) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        out += ALPHABET[b0 >> 2];
        out += ALPHABET[(b0 & 0x03) << 4];
    } else if (bytes.size() - i == 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        out += ALPHABET[b0 >> 2];
        out += ALPHABET[((b0 & 0x03) << 4) | (b1 >> 4)];
        out += ALPHABET[(b1 & 0x0f) << 2];
    }
    return out;
}

std::string OAuthSecrets::Base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A single character beyond the groups of four holds 6 bits, less than a byte, so no encoding
    // ends that way.
    if (text.size() % 4 == 1) return {};
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = ValueOf(c);
        if (value < 0) return {};
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        // Over four characters the count goes 6, 12 to 4, 10 to 2, 8 to 0, so at most one byte is
        // ready per character.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return out;
}

std::string OAuthSecrets::RandomUrlSafeToken(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    std::string token = Base64Url(std::string_view(reinterpret_cast<const char*>(random.data()), random.size()));
    // Wiped through OpenSSL because the compiler may drop a plain fill of memory that is about to
    // be freed.
    OPENSSL_cleanse(random.data(), random.size());
    return token;
}

std::string OAuthSecrets::PkceChallenge(std::string_view verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    // Hashes the verifier's characters, not the random bytes they encode.
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return Base64Url(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

PkcePair OAuthSecrets::MakePkce() {
    PkcePair pair;
    pair._verifier = RandomUrlSafeToken(32);
    pair._challenge = PkceChallenge(pair._verifier);
    return pair;
}

bool OAuthSecrets::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void OAuthSecrets::Forget(std::string& secret) {
    // Must come before clear(), after which the size is zero and nothing would be overwritten.
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

}  // namespace bramblewick
