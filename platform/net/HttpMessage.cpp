#include "platform/net/HttpMessage.h"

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

}  // namespace bramblewick
