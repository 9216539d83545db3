/*
 * Turns text into URL-ready text and back, and pulls the host out of a URL or a host:port pair.
 * The encoder and the form builder share one table of allowed characters, while the decoder
 * reverses escapes byte by byte. UrlHost narrows its view from scheme to authority to host and
 * leaves the port and bracket rules to HostOfHostPort. Nothing here keeps state or throws on
 * malformed text.
 */
#include "platform/net/UrlEncoding.h"

namespace bramblewick {

namespace {

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Returns -1 for a character that is no hex digit, which the decoder uses to spot a malformed
// escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlEncodeComponent(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three output characters for each input byte, so the string never has to
    // grow in the loop.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(c);
        } else {
            // Without the unsigned cast a byte from 0x80 up could be negative and index outside
            // HEX. The UTF-8 bytes C3 A9 become "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 0x0F]);
        }
    }
    return out;
}

std::string UrlDecodeComponent(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text: "%41" has size 3, so 0 + 2 < 3 holds and gives
        // "A", while "%4" falls through and is copied.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // After the first pair the output holds at least "=", so the separator is right even when
        // that pair's name and value are both empty.
        if (!out.empty()) out.push_back('&');
        out += UrlEncodeComponent(name);
        out.push_back('=');
        out += UrlEncodeComponent(value);
    }
    return out;
}

std::string HostOfHostPort(std::string_view hostPort) {
    // "[::1]:80" gives "::1"; an opening bracket that is never closed gives an empty host.
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        return close == std::string_view::npos ? std::string() : std::string(hostPort.substr(1, close - 1));
    }
    const auto colon = hostPort.rfind(':');
    // More than one colon without brackets is a bare IPv6 address.
    if (colon != std::string_view::npos && hostPort.find(':') == colon) return std::string(hostPort.substr(0, colon));
    return std::string(hostPort);
}

std::string UrlHost(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::string_view schemeName = url.substr(0, scheme);
    if (schemeName != "http" && schemeName != "https") return {};
    std::string_view rest = url.substr(scheme + 3);
    const auto end = rest.find_first_of("/?#");
    if (end != std::string_view::npos) rest = rest.substr(0, end);
    // Drops user information up to the last '@', so "u:p@h:8443" becomes "h:8443" and then "h".
    const auto at = rest.rfind('@');
    if (at != std::string_view::npos) rest = rest.substr(at + 1);
    return HostOfHostPort(rest);
}

}  // namespace bramblewick
