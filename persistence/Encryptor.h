#pragma once
// AES in CBC mode with PKCS#7 padding and a zero initialisation vector, through OpenSSL; the cipher
// text travels as Base64. The key's UTF-8 bytes are the AES key: 32 bytes give AES-256 (16 and 24
// give AES-128 and AES-192).
#include <string>
#include <string_view>

namespace bramblewick {

class Encryptor {
public:
    static bool IsValidKey(std::string_view key);

    // Throws std::invalid_argument for a key of another length.
    static std::string EncryptString(std::string_view key, std::string_view plainText);
    // Throws SaveDataDecodeError: step Base64 for bad text, Decryption for cipher text that is not
    // whole blocks or whose padding is wrong (another key, damaged data). A leading UTF-8 byte-order
    // mark in the plain text is dropped.
    static std::string DecryptString(std::string_view key, std::string_view cipherText);

    // The same two on raw bytes, without the Base64 wrapping.
    static std::string Encrypt(std::string_view key, std::string_view plainBytes);
    static std::string Decrypt(std::string_view key, std::string_view cipherBytes);
};

}  // namespace bramblewick
