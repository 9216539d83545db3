/*
 * Encrypts and decrypts save data with AES-CBC through OpenSSL. The String functions add the
 * Base64 layer around Encrypt and Decrypt, and both of those take a fresh context from NewContext,
 * so no cipher state passes from one call to the next. The key length alone selects the AES
 * variant. Damaged input surfaces as SaveDataDecodeError, a key of the wrong length as
 * std::invalid_argument.
 */
#include "persistence/Encryptor.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "persistence/Base64.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick {

namespace {

constexpr std::size_t BLOCK_SIZE = 16;
// Both directions must start from the same vector; with a different one, the first 16 bytes of
// existing saves would decrypt wrongly.
constexpr unsigned char ZERO_IV[BLOCK_SIZE] = {};

// IsValidKey and NewContext both ask this function, so they cannot disagree on which lengths are
// allowed; nullptr means none fits.
const EVP_CIPHER* CipherForKey(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext(std::string_view key, bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(key);
    // The key itself is never part of a message.
    if (cipher == nullptr) throw std::invalid_argument("the save encryption key must be 16, 24 or 32 bytes long");
    // The smart pointer frees the context on every way out, including the throws in the callers.
    // Padding is left at OpenSSL's default, PKCS#7.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                  ZERO_IV, encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("the cipher could not start");
    }
    return ctx;
}

}  // namespace

bool Encryptor::IsValidKey(std::string_view key) { return CipherForKey(key) != nullptr; }

std::string Encryptor::Encrypt(std::string_view key, std::string_view plainBytes) {
    // OpenSSL takes lengths as int, and the output may be one block longer than the input.
    if (plainBytes.size() > INT_MAX - BLOCK_SIZE) throw std::length_error("save data too large to encrypt");
    CipherContext ctx = NewContext(key, true);
    // Padding adds 1 to 16 bytes. For 20 bytes of input the update writes 16 and the final call 16
    // more, so the buffer of 36 is cut to 32.
    std::string out(plainBytes.size() + BLOCK_SIZE, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(plainBytes.data()),
                          static_cast<int>(plainBytes.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1) {
        throw std::runtime_error("encryption failed");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::string Encryptor::Decrypt(std::string_view key, std::string_view cipherBytes) {
    // Even an empty plain text encrypts to one full block of padding, so empty cipher text cannot
    // come from Encrypt.
    if (cipherBytes.empty() || cipherBytes.size() % BLOCK_SIZE != 0) {
        throw SaveDataDecodeError(DecodeStep::Decryption, "cipher text of " + std::to_string(cipherBytes.size()) +
                                                              " bytes is not a whole number of 16-byte blocks");
    }
    if (cipherBytes.size() > INT_MAX - BLOCK_SIZE) throw SaveDataDecodeError(DecodeStep::Decryption, "input too large");
    CipherContext ctx = NewContext(key, false);
    std::string out(cipherBytes.size() + BLOCK_SIZE, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(cipherBytes.data()),
                          static_cast<int>(cipherBytes.size())) != 1) {
        throw SaveDataDecodeError(DecodeStep::Decryption, "the cipher rejected the data");
    }
    // The update holds back the last block, because only this call can check and strip its
    // padding: 32 bytes holding 20 of plain text give 16 from the update and 4 here.
    if (EVP_DecryptFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1) {
        throw SaveDataDecodeError(DecodeStep::Decryption, "bad padding (another key, or damaged data)");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::string Encryptor::EncryptString(std::string_view key, std::string_view plainText) {
    return Base64::Encode(Encrypt(key, plainText));
}

std::string Encryptor::DecryptString(std::string_view key, std::string_view cipherText) {
    std::string plain = Decrypt(key, Base64::Decode(cipherText));
    static constexpr std::string_view BOM = "\xEF\xBB\xBF";
    // Done here and not in Decrypt, which returns raw bytes unchanged. Text shorter than the mark
    // simply compares unequal.
    if (std::string_view(plain).substr(0, BOM.size()) == BOM) plain.erase(0, BOM.size());
    return plain;
}

}  // namespace bramblewick
