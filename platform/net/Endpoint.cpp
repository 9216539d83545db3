/*
 * Reads host, port and URL text by strict rules and tells whether a host is this machine.
 * ParseHttpUrl strips the scheme, cuts the authority off at the first '/', '?' or '#' and hands it
 * to ParseHostPort, which chooses the IPv6 or the name check and then reads the port. A step that
 * fails ends the parse with nullopt, so a half-read result never comes out. The loopback test
 * works on the host text alone.
 */
#include "platform/net/Endpoint.h"

#include <arpa/inet.h>

#include <algorithm>

namespace bramblewick {

namespace {

constexpr std::size_t MAX_LABEL_LENGTH = 63;
constexpr std::size_t MAX_NAME_LENGTH = 253;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c); }

bool IsHostName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = name.find('.', start);
        const std::string_view label = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty label comes from "a..b" or from a dot at either end. This test must stay ahead
        // of front() and back(), which need a character.
        if (label.empty() || label.size() > MAX_LABEL_LENGTH) return false;
        if (label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; })) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool IsIpv6Address(std::string_view text) {
    if (text.empty() || text.size() > INET6_ADDRSTRLEN) return false;
    // Hex digits, colons and an embedded IPv4 tail only: no zone ("%eth0"), no escapes.
    const auto allowed = [](char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    };
    if (!std::all_of(text.begin(), text.end(), allowed)) return false;
    in6_addr address{};
    // inet_pton wants a terminated string, which a view does not promise, hence the copy.
    return inet_pton(AF_INET6, std::string(text).c_str(), &address) == 1;
}

// 1 to 65535, digits only, no leading zero.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
    // At most five digits keep the value to 99999, so it cannot overflow before the range test.
    if (text.empty() || text.size() > 5 || text.front() == '0') return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// A decimal part of a dotted address: 0 to 255, no leading zero (which some readers take as octal).
bool IsDecimalOctet(std::string_view part) {
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part.front() == '0')) return false;
    unsigned value = 0;
    for (const char c : part) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 255;
}

bool IsLoopbackIpv4(std::string_view host) {
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        if (!IsDecimalOctet(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // "127.1" passes the octet test twice and is turned down only by this count; "127.example.com"
    // already failed at its second part.
    return parts == 4;
}

}  // namespace

std::optional<HostPort> ParseHostPort(std::string_view text) {
    HostPort parsed;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:80" close is 4, so the address is "::1" and rest becomes ":80".
        const std::string_view address = text.substr(1, close - 1);
        if (!IsIpv6Address(address)) return std::nullopt;
        parsed._host = std::string(address);
        parsed._isIpv6 = true;
        rest = text.substr(close + 1);
    } else {
        const std::size_t colon = text.find(':');
        const std::string_view name = text.substr(0, colon);
        if (!IsHostName(name)) return std::nullopt;
        parsed._host = std::string(name);
        // rest keeps its colon, so "host:" reaches ParsePort with empty text and is refused, while
        // "host" leaves _port unset.
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    }
    if (rest.empty()) return parsed;
    if (rest.front() != ':') return std::nullopt;
    parsed._port = ParsePort(rest.substr(1));
    if (!parsed._port) return std::nullopt;
    return parsed;
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    return IsLoopbackIpv4(host);
}

// A bare "::1" gives false here, though IsLoopbackHost accepts it: ParseHostPort sees an empty
// name before the first colon. With a port or without, IPv6 needs its brackets.
bool IsLoopbackHostPort(std::string_view text) {
    const auto parsed = ParseHostPort(text);
    return parsed.has_value() && IsLoopbackHost(parsed->_host);
}

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    HttpUrl parsed;
    for (const char* scheme : {"http", "https"}) {
        // With "://" in the prefix, "http" cannot match an "https" URL, so the order of the two
        // does not matter.
        const std::string prefix = std::string(scheme) + "://";
        if (url.starts_with(prefix)) {
            parsed._scheme = scheme;
            url.remove_prefix(prefix.size());
            break;
        }
    }
    if (parsed._scheme.empty()) return std::nullopt;
    const std::size_t end = url.find_first_of("/?#");
    // User info fails in here, since neither a label nor a port admits '@'.
    auto authority = ParseHostPort(url.substr(0, end));
    if (!authority) return std::nullopt;
    parsed._authority = std::move(*authority);
    const std::string_view rest = end == std::string_view::npos ? std::string_view() : url.substr(end);
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    // Printable ASCII only: no spaces or control bytes that end the line early, no '\' that some
    // readers take as '/', no fragment (it never reaches the server, so something is wrong).
    const auto printable = [](char c) { return c > ' ' && c < 0x7F && c != '\\' && c != '#'; };
    if (!std::all_of(rest.begin(), rest.end(), printable)) return std::nullopt;
    parsed._pathAndQuery = std::string(rest);
    return parsed;
}

}  // namespace bramblewick
