/*
 * Works out where a player's save lives: the folder from the environment, the file name from the
 * player's name. GetFileName keeps the name as it is, while GetLocalFileName passes it through
 * EncodeFileName, and GetSaveFilePath builds the save and backup paths from that. An empty
 * _fileName selects the default name.
 */
#include "persistence/ISaveData.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace bramblewick {

namespace {

constexpr std::size_t MAX_ENCODED_NAME = 200;  // leaves room for extension and recovery suffixes
// A shortened name is at most 180 characters plus "~" and 16 hash digits, 197 in all, which stays
// under MAX_ENCODED_NAME.
constexpr std::size_t KEPT_PREFIX = 180;

bool NeedsEncoding(unsigned char c, bool first, bool last) {
    if (c < 0x20 || c >= 0x7f) return true;
    switch (c) {
        case '/':
        case '\\':
        case '%':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
        case ' ':
            return true;
        case '.':
            // Inner dots stay readable, so "a.b" is unchanged, while ".." becomes "%2E%2E" and
            // cannot name the parent folder.
            return first || last;
        default:
            return false;
    }
}

std::string HexDigest(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    // Eight bytes of the SHA-256 digest give 16 hex digits.
    for (unsigned int i = 0; i < 8 && i < size; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

}  // namespace

std::string ISaveData::EncodeFileName(std::string_view name) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (NeedsEncoding(c, i == 0, i + 1 == name.size())) {
            // Since "%" is itself encoded, "a b" gives "a%20b" but a literal "a%20b" gives
            // "a%2520b".
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (out.size() > MAX_ENCODED_NAME) {
        // Cut on a whole character, never inside a "%XX".
        std::size_t cut = KEPT_PREFIX;
        // A "%" in out always starts an escape, so looking at the last two kept characters is
        // enough: one at index 179 cuts to 179, one at 178 cuts to 178.
        if (out[cut - 1] == '%')
            cut -= 1;
        else if (out[cut - 2] == '%')
            cut -= 2;
        out = out.substr(0, cut) + "~" + HexDigest(name);
    }
    return out;
}

std::string ISaveData::GetFileName() const {
    return (_fileName.empty() ? GetDefaultFileName() : _fileName) + "." + GetFileExtension();
}

std::string ISaveData::GetLocalFileName() const {
    return (_fileName.empty() ? GetDefaultFileName() : EncodeFileName(_fileName)) + "." + GetFileExtension();
}

std::filesystem::path ISaveData::GetSaveFilePath(SaveFileVersion version) const {
    const std::string name = GetLocalFileName();
    return _saveFolder / (version == SaveFileVersion::Backup ? name + ".bak" : name);
}

std::string ISaveData::GetSaveDataFilePath() const { return GetSaveFilePath(SaveFileVersion::Current).string(); }

std::filesystem::path ISaveData::GetDefaultSaveFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; a relative one would make the save folder depend on the
    // working directory.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "Bramblewick";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "Bramblewick";
    return std::filesystem::path("Bramblewick");
}

}  // namespace bramblewick
