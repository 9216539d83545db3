#pragma once
// Percent-encoding for the pieces we put into URLs and form bodies. Everything except the unreserved
// characters of RFC 3986 is encoded, so a value always stays one path segment or one form value
// ("UserData/w@x.com.json" becomes "UserData%2Fw%40x.com.json").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bramblewick {

std::string UrlEncodeComponent(std::string_view text);
// Decodes %XX escapes (and '+' as a space when asked). Malformed escapes are kept as they are.
std::string UrlDecodeComponent(std::string_view text, bool plusIsSpace = false);
// "a=1&b=2" with every name and value encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// The host of an http(s) URL ("https://h:1/x" gives "h"; "[::1]" stays bracketed without brackets).
// Empty when the text is not such a URL.
std::string UrlHost(std::string_view url);
// The host of "host:port" or "[v6]:port".
std::string HostOfHostPort(std::string_view hostPort);

}  // namespace bramblewick
