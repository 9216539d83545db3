// The page's HTTP client (platform/web/HttpClientFetch.cpp) against a server of the check
// (http-check.mjs): each case is one request through HttpClient::Send, as the cloud clients make
// them; the outcome of each goes to the console as one line, "bw-http NAME TRANSPORT STATUS
// BODY-LENGTH BODY-START", then "bw-http-done". The check's script judges the lines.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace {

using namespace bramblewick;

// One request under way. The slot delivers the response, and reported keeps a finished case from
// being taken or printed a second time.
struct Case {
    std::string name;
    std::shared_ptr<ResultSlot<HttpResponse>> slot;
    bool reported = false;
};

// Both live on the heap behind globals because the page's timer still polls them after main has
// returned, when locals of main would be gone.
HttpClient* g_client = nullptr;
std::vector<Case>* g_cases = nullptr;

HttpRequest Request(const std::string& url, std::size_t limit = HttpRequest::DEFAULT_BODY_LIMIT) {
    HttpRequest request;
    request._url = url;
    request._maxResponseBytes = limit;
    request._timeouts._connect = std::chrono::milliseconds(4000);
    request._timeouts._total = std::chrono::milliseconds(8000);
    return request;
}

}  // namespace

// Called from the page's timer: 1 asks for another poll, 0 ends the polling. A slow case does not
// hold back the lines of those after it in the list, so lines can appear out of list order. The
// done line comes in the poll that reports the last case.
extern "C" EMSCRIPTEN_KEEPALIVE int bw_http_check_poll() {
    bool all = true;
    for (Case& c : *g_cases) {
        if (c.reported) continue;
        std::optional<HttpResponse> response = c.slot->TryTake();
        if (!response) {
            all = false;
            continue;
        }
        c.reported = true;
        // The length is that of the whole body received, although at most 40 characters of it are
        // printed.
        std::printf("bw-http %s %s %ld %zu %s\n", c.name.c_str(), ToString(response->_transportError), response->_status,
                    response->_body.size(), response->_body.substr(0, 40).c_str());
    }
    if (all) std::printf("bw-http-done\n");
    return all ? 0 : 1;
}

int main() {
    // The string is copied to the WebAssembly heap and its address comes back as an integer. A
    // missing query parameter yields null in JavaScript, which becomes an empty string.
    char* base = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(new URLSearchParams(location.search).get("server") || ""); }));
    const std::string server = base;
    char* closed = reinterpret_cast<char*>(EM_ASM_INT({ return allocateUTF8(new URLSearchParams(location.search).get("closed") || ""); }));
    const std::string closedServer = closed;

    g_client = new HttpClient();
    g_cases = new std::vector<Case>();
    auto add = [](const std::string& name, HttpRequest request) {
        g_cases->push_back({name, g_client->Send(std::move(request)), false});
    };

    HttpRequest echo = Request(server + "/echo?x=1");
    echo._method = HttpMethod::Post;
    echo._headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer page-token"}};
    echo._body = "{\"hello\":\"page\"}";
    add("echo", echo);
    add("over-the-limit", Request(server + "/big"));
    // Same path as the case before, with only the limit raised to 204800 bytes, so a different
    // outcome comes from the limit.
    add("a-larger-limit", Request(server + "/big", 200 * 1024));
    add("error-body-cut", Request(server + "/error-big"));
    HttpRequest slowHeaders = Request(server + "/slow-headers");
    // Only this limit shrinks; the total stays at 8000 ms, so 300 ms is the one that runs out
    // first.
    slowHeaders._timeouts._connect = std::chrono::milliseconds(300);
    add("no-headers-in-time", slowHeaders);
    HttpRequest slowBody = Request(server + "/slow-body");
    slowBody._timeouts._total = std::chrono::milliseconds(800);
    add("no-whole-answer-in-time", slowBody);
    add("redirect-not-followed", Request(server + "/redirect"));
    add("plain-http-elsewhere", Request("http://example.com/echo"));
    HttpRequest badHeader = Request(server + "/echo");
    badHeader._headers = {{"X-Token", "a\r\nX-Injected: 1"}};
    add("header-with-line-break", badHeader);
    add("nobody-listening", Request(closedServer + "/echo"));

    // The requests need the browser's event loop, which runs only once main returns. A waiting
    // loop in main would block it, so a timer polls every 20 ms instead.
    EM_ASM({
        function poll() {
            if (Module['_bw_http_check_poll']()) setTimeout(poll, 20);
        }
        setTimeout(poll, 0);
    });
    return 0;
}
