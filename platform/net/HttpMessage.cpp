/*
 * Turns transport errors and methods into fixed text, and holds two checks to make before a
 * request is sent: one on each header, one on the parsed address.
 */
#include "platform/net/HttpMessage.h"

#include <algorithm>

#include "platform/net/Endpoint.h"

namespace bramblewick {

const char* ToString(HttpTransportError error) {
    switch (error) {
        case HttpTransportError::None: return "none";
        case HttpTransportError::CouldNotConnect: return "could not connect";
        case HttpTransportError::TimedOut: return "timed out";
        case HttpTransportError::ResponseTooLarge: return "response too large";
        case HttpTransportError::Cancelled: return "cancelled";
        case HttpTransportError::Failed: return "transfer failed";
    }
    return "transfer failed";
}

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

bool IsSafeHeader(const std::string& name, const std::string& value) {
    const auto unsafe = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    // A colon in the name would move the point where the name ends; a value may hold colons or be
    // empty.
    return !name.empty() && name.find(':') == std::string::npos && std::none_of(name.begin(), name.end(), unsafe) &&
           std::none_of(value.begin(), value.end(), unsafe);
}

std::string RefusedUrlReason(const std::optional<HttpUrl>& url) {
    // Must come first, since the next line dereferences url. With https the host is not looked at,
    // and an empty string means accepted.
    if (!url) return "the address is not a plain http or https URL";
    if (url->_scheme == "http" && !IsLoopbackHost(url->_authority._host)) return "plain HTTP goes only to this machine";
    return "";
}

}  // namespace bramblewick
