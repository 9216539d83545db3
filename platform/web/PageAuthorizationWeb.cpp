// The pop-up of PageAuthorization (platform/oauth/PageAuthorization.h): the page's JavaScript opens
// it, takes the one answer the site's return page posts from it, and notices when the player closes
// it without an answer.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/net/UrlEncoding.h"
#include "platform/oauth/OAuthSecrets.h"
#include "platform/oauth/PageAuthorization.h"

// The return page beside the game's index.html; the provider must list it as a redirect address.
EM_JS(char*, bw_oauth_redirect_uri, (), {
    return allocateUTF8(new URL("google-return.html", location.href).href);
});

// 1 when the pop-up opened (0: a pop-up blocker said no). The answer comes back from the site's own
// return page: through the opener when the browser keeps the pop-up tied to this page, else on a
// BroadcastChannel of this origin (a provider's page that isolates itself, as Google's does, cuts
// the pop-up's tie to its opener for good). Either way only this origin can speak, and the state
// tells this sign-in's answer from any other.
EM_JS(int, bw_oauth_open, (int id, const char* url), {
    const take = (data) => {
        const current = Module.bwOAuth;
        if (!current || current.answer !== null) return;
        if (!data || data.type !== "bramblewick-oauth" || typeof data.fragment !== "string") return;
        current.answer = data.fragment;
    };
    if (!Module.bwOAuthListening) {
        Module.bwOAuthListening = true;
        window.addEventListener("message", (event) => {
            if (event.origin !== location.origin) return;
            const current = Module.bwOAuth;
            if (!current || !current.popup || event.source !== current.popup) return;
            take(event.data);
        });
        if (typeof BroadcastChannel !== "undefined") {
            new BroadcastChannel("bramblewick-oauth").onmessage = (event) => take(event.data);
        }
    }
    Module.bwOAuth = { id: id, popup: null, answer: null };
    Module.bwOAuth.popup = window.open(UTF8ToString(url), "bramblewick-sign-in", "popup,width=500,height=650");
    return Module.bwOAuth.popup ? 1 : 0;
});

// The answer (a malloc'd fragment) once there is one; 0 meanwhile. Whether the player closed the
// pop-up cannot be told once the provider's page has cut it loose (it then looks closed from the
// start), so a sign-in nobody finishes ends at its time-out, as the desktop's does.
EM_JS(char*, bw_oauth_poll, (int id), {
    const sign = Module.bwOAuth;
    if (!sign || sign.id !== id || sign.answer === null) return 0;
    Module.bwOAuth = null;
    return allocateUTF8(sign.answer);
});

EM_JS(void, bw_oauth_close, (int id), {
    const sign = Module.bwOAuth;
    if (!sign || sign.id !== id) return;
    Module.bwOAuth = null;
    try { if (sign.popup) sign.popup.close(); } catch (e) {}
});

namespace bramblewick {
namespace {

int g_nextId = 1;

}  // namespace

PageAuthorization::PageAuthorization(PageOAuthClient client) : _client(std::move(client)) {}

PageAuthorization::~PageAuthorization() {
    if (_running) bw_oauth_close(_id);
    OAuthSecrets::Forget(_state);
    OAuthSecrets::Forget(_nonce);
}

void PageAuthorization::Start() {
    _id = g_nextId++;
    _state = OAuthSecrets::RandomUrlSafeToken(32);
    _nonce = OAuthSecrets::RandomUrlSafeToken(32);
    char* redirect = bw_oauth_redirect_uri();
    const std::string redirectUri = redirect != nullptr ? redirect : "";
    std::free(redirect);
    const std::string query = FormEncode({{"response_type", "id_token"},
                                          {"client_id", _client._clientId},
                                          {"redirect_uri", redirectUri},
                                          {"scope", _client._scope},
                                          {"state", _state},
                                          {"nonce", _nonce},
                                          {"prompt", "select_account"}});
    const char joiner = _client._authorizationEndpoint.find('?') == std::string::npos ? '?' : '&';
    std::string url = _client._authorizationEndpoint + joiner + query;
    _deadline = std::chrono::steady_clock::now() + _client._timeout;
    if (bw_oauth_open(_id, url.c_str()) == 0) {
        _early = OAuthResult::Ended(OAuthResult::Outcome::NoBrowser, "the page may not open a pop-up");
        return;
    }
    _running = true;
}

std::optional<OAuthResult> PageAuthorization::Poll() {
    if (_early) {
        std::optional<OAuthResult> result = std::move(_early);
        _early.reset();
        return result;
    }
    if (!_running) return std::nullopt;
    char* answer = bw_oauth_poll(_id);
    if (answer != nullptr) {
        std::string fragment = answer;
        std::free(answer);
        _running = false;
        OAuthResult result = Check(fragment, _state, _nonce);
        OAuthSecrets::Forget(fragment);
        return result;
    }
    if (std::chrono::steady_clock::now() >= _deadline) {
        bw_oauth_close(_id);
        _running = false;
        return OAuthResult::Ended(OAuthResult::Outcome::TimedOut, "no answer in time");
    }
    return std::nullopt;
}

}  // namespace bramblewick
