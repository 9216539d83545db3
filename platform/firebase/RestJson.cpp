/*
 * Reads JSON, single members of it and token claims from text that may be malformed. The member
 * readers check the kind of value before converting, since a wrong conversion would throw in
 * nlohmann::json. DecodeJwtClaims chains the Base64 decoder and ParseJson.
 */
#include "platform/firebase/RestJson.h"

#include <charconv>

namespace bramblewick {

// With exceptions switched off, the parser marks bad input as discarded. The text "null" is valid
// and gives a JSON null, which is not the same as nullopt.
std::optional<nlohmann::json> ParseJson(std::string_view text) {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string StringMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return {};
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::optional<long long> WholeNumberMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<long long>();
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number that fits: "3600" gives 3600, while "12kb", "-5" and an
    // empty text give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

bool BoolMember(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return false;
    const auto it = object.find(name);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

namespace {

int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}

// Collects 6 bits per character and emits a byte once 8 are there. "e30" holds 18 bits: '{' comes
// out after the second character, '}' after the third, and the 2 left over are dropped.
std::optional<std::string> DecodeBase64Url(std::string_view text) {
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const int value = Base64UrlValue(c);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFFu));
        }
    }
    return out;
}

}  // namespace

// Takes the text between the first two dots; the signature after them is not looked at.
std::optional<nlohmann::json> DecodeJwtClaims(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto payload = DecodeBase64Url(token.substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    auto claims = ParseJson(*payload);
    if (!claims || !claims->is_object()) return std::nullopt;
    return claims;
}

}  // namespace bramblewick
