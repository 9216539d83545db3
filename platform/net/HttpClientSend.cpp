// What both HTTP clients (libcurl's on the desktop, fetch's in the page) do alike.
#include <string>
#include <utility>

#include "platform/net/HttpClient.h"

namespace bramblewick {

std::shared_ptr<ResultSlot<HttpResponse>> HttpClient::Send(HttpRequest request) {
    return Run<HttpResponse>(
        [this, request = std::move(request)] { return Perform(request); },
        [](const std::string& what) {
            HttpResponse failed;
            failed._transportError = HttpTransportError::Failed;
            failed._errorText = what;
            return failed;
        });
}

}  // namespace bramblewick
