#pragma once
// Where a request goes, read strictly. A configured address is text from a settings file, and URL
// parsers disagree on the odd forms ("localhost:1@elsewhere:9099" has a user name to curl and a
// port to a naive reader), so we accept only the plain forms that every reader reads alike, and
// nothing else: no user info, no escapes, no spaces, no fragment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bramblewick {

struct HostPort {
    std::string _host;  // as written; an IPv6 address without its brackets
    bool _isIpv6 = false;
    std::optional<std::uint16_t> _port;

    // The host as it stands in a URL: an IPv6 address in brackets.
    std::string UrlHostText() const { return _isIpv6 ? "[" + _host + "]" : _host; }
};

// "host", "host:port" or "[ipv6]:port" and nothing more. A host is a name of dot-separated labels
// (letters, digits and inner hyphens, up to 63 each) or an IPv6 address in brackets; a port is
// 1 to 65535 in decimal digits without a leading zero. None for anything else.
std::optional<HostPort> ParseHostPort(std::string_view text);

// This machine, in its exact spellings only: "localhost", 127.a.b.c (four decimal parts of 0 to
// 255 without leading zeros) and ::1 (bare, or in brackets as a URL writes it). Forms that some
// resolvers also read as loopback ("127.1", "0x7f.0.0.1", "LOCALHOST", "[0::1]") are not accepted:
// an address is trusted only when we read it exactly as the connection will.
bool IsLoopbackHost(std::string_view host);
// ParseHostPort, and its host is loopback.
bool IsLoopbackHostPort(std::string_view text);

struct HttpUrl {
    std::string _scheme;  // "http" or "https"
    HostPort _authority;
    // Everything after the authority: empty, or a path beginning with '/', with its query.
    std::string _pathAndQuery;
};

// "http://" or "https://" (lower case), a host and port as ParseHostPort reads them, then
// optionally a path and query of printable ASCII without '\' and '#'. None for anything else.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

}  // namespace bramblewick
