/*
 * Plays Google's part and the browser's part in a sign-in test. A visited authorization URL
 * reaches Authorize, which files an Issued record under a new code and redirects to the client's
 * loopback address; the client then posts that code to Token, which checks it against the record
 * and answers with an identity token. A test chooses the outcome beforehand through the account
 * picked or the refusal switch, and reads the recorded requests afterwards. Each class guards its
 * state with its own mutex, because requests and visits can run on threads other than the test's.
 */
#include "tools/emulators/harness/FakeGoogleOAuth.h"

#include <curl/curl.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace bramblewick {

namespace {

// Written out here, not borrowed from the game: the stand-in checks the game's PKCE independently.
std::string Base64UrlOfSha256(const std::string& text) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    // Collects bits and emits a character for every six. The 32 bytes give 256 bits: 42 full
    // groups and 4 bits left over, which the line after the loop fills with zeros. That makes 43
    // characters without "=" padding, the length Authorize demands of a challenge.
    for (const unsigned char byte : digest) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += ALPHABET[(buffer >> bits) & 0x3f];
        }
    }
    if (bits > 0) out += ALPHABET[(buffer << (6 - bits)) & 0x3f];
    return out;
}

std::string Encode(const std::string& text) {
    std::string out;
    static constexpr char HEX[] = "0123456789ABCDEF";
    // Read as unsigned, because a negative char would be invalid for isalnum and would index HEX
    // wrongly. A slash, for example, becomes %2F.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0f];
        }
    }
    return out;
}

// The form text of a query or a form body, decoded by the server's own query reader.
FakeGoogleOAuth::Parameters ParametersOf(const std::string& text) {
    FakeGoogleOAuth::Parameters parameters;
    LocalHttpRequest parser;
    // A form body has the same syntax as a query, so placing it in an otherwise empty request lets
    // QueryValue decode either one.
    parser._query = text;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further "&" find returns npos, which min turns into the end of the text; start
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::string name = pair.substr(0, pair.find('='));
        if (!name.empty()) parameters[name] = parser.QueryValue(name);
        start = end + 1;
    }
    return parameters;
}

// An absent parameter reads as empty, so the comparisons in Authorize and Token need no separate
// test for it.
std::string Value(const FakeGoogleOAuth::Parameters& parameters, const char* name) {
    const auto it = parameters.find(name);
    return it == parameters.end() ? std::string() : it->second;
}

// rfind from position 0 tests the beginning only. The prefix ends in a colon, so a longer host
// name with the same start does not match.
bool IsLoopbackRedirect(const std::string& uri) { return uri.rfind("http://127.0.0.1:", 0) == 0; }

}  // namespace

FakeGoogleOAuth::FakeGoogleOAuth(std::string clientId, std::string clientSecret)
    : _clientId(std::move(clientId)),
      _clientSecret(std::move(clientSecret)),
      _server([this](const LocalHttpRequest& request) { return Handle(request); }) {}

void FakeGoogleOAuth::PickAccount(std::optional<std::string> email) {
    std::lock_guard<std::mutex> lock(_mutex);
    _backsOut = !email.has_value();
    if (email) {
        // As the game's own tests name a Google identity for the emulator: one account per address.
        _subject = "google.com:" + *email;
        // Moved last, since the subject above is built from the address.
        _email = std::move(email);
    }
}

void FakeGoogleOAuth::PickAccountWithoutEmail(std::string subject) {
    std::lock_guard<std::mutex> lock(_mutex);
    _backsOut = false;
    _subject = std::move(subject);
    _email.reset();
}

void FakeGoogleOAuth::RefuseTokens(bool refuse) {
    std::lock_guard<std::mutex> lock(_mutex);
    _refuseTokens = refuse;
}

std::vector<FakeGoogleOAuth::Parameters> FakeGoogleOAuth::AuthorizationRequests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _authorizations;
}

std::vector<FakeGoogleOAuth::Parameters> FakeGoogleOAuth::TokenRequests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tokens;
}

int FakeGoogleOAuth::TokensIssued() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tokensIssued;
}

// The token is the bare claims as JSON, without the header and signature of a real one, so it
// suits only a receiver that accepts unsigned claims.
std::string FakeGoogleOAuth::IdentityToken(const std::string& subject, const std::optional<std::string>& email) {
    nlohmann::json claims{{"sub", subject}};
    if (email) {
        claims["email"] = *email;
        claims["email_verified"] = true;
    }
    return claims.dump();
}

LocalHttpReply FakeGoogleOAuth::Handle(const LocalHttpRequest& request) {
    if (request._method == "GET" && request._path == "/o/oauth2/v2/auth") return Authorize(request);
    if (request._method == "POST" && request._path == "/token") return Token(request);
    return LocalHttpReply::Text(404, "not found");
}

LocalHttpReply FakeGoogleOAuth::Authorize(const LocalHttpRequest& request) {
    const Parameters p = ParametersOf(request._query);
    std::lock_guard<std::mutex> lock(_mutex);
    // Recorded before any check, so AuthorizationRequests also shows the requests that are
    // refused. Token does the same.
    _authorizations.push_back(p);
    const std::string redirect = Value(p, "redirect_uri");
    // Google shows its own error page, and sends nobody anywhere, for a request it cannot trust.
    if (Value(p, "client_id") != _clientId || Value(p, "response_type") != "code" || !IsLoopbackRedirect(redirect) ||
        Value(p, "code_challenge_method") != "S256" || Value(p, "code_challenge").size() != 43 ||
        Value(p, "state").empty()) {
        return LocalHttpReply::Html(400, "<p>Error 400: invalid_request</p>");
    }
    const std::string state = Encode(Value(p, "state"));
    // Backing out is looked at only after the request has passed, so a malformed one gets the
    // error page in either case. No code is issued here.
    if (_backsOut) return LocalHttpReply::Redirect(redirect + "?error=access_denied&state=" + state);
    const std::string code = "4/fake-code-" + std::to_string(++_nextCode);
    // The account is fixed when the code is issued; picking another before the exchange does not
    // change whom this code stands for.
    _codes[code] = Issued{Value(p, "code_challenge"), redirect, _subject, _email};
    return LocalHttpReply::Redirect(redirect + "?state=" + state + "&code=" + Encode(code) +
                                    "&scope=email%20openid%20profile");
}

LocalHttpReply FakeGoogleOAuth::Token(const LocalHttpRequest& request) {
    const Parameters p = ParametersOf(request._body);
    std::lock_guard<std::mutex> lock(_mutex);
    _tokens.push_back(p);
    const auto refuse = [] { return LocalHttpReply::Json(400, R"({"error":"invalid_grant","error_description":"Bad Request"})"); };
    // These refusals come before the lookup, so they do not use up a code.
    if (_refuseTokens || request.Header("Content-Type") != "application/x-www-form-urlencoded") return refuse();
    const auto issued = _codes.find(Value(p, "code"));
    if (issued == _codes.end()) return refuse();
    // A code is good for one exchange, right or wrong.
    const Issued code = issued->second;
    _codes.erase(issued);
    // The redirect must equal the one the code was issued for, and the hash of the verifier must
    // equal the stored challenge, which ties the exchange to the client that began the sign-in.
    if (Value(p, "grant_type") != "authorization_code" || Value(p, "client_id") != _clientId ||
        Value(p, "client_secret") != _clientSecret || Value(p, "redirect_uri") != code._redirectUri ||
        Base64UrlOfSha256(Value(p, "code_verifier")) != code._challenge) {
        return refuse();
    }
    ++_tokensIssued;
    const nlohmann::json answer{{"access_token", "ya29.fake-access-token"},
                                {"expires_in", 3599},
                                {"scope", "openid email profile"},
                                {"token_type", "Bearer"},
                                {"id_token", IdentityToken(code._subject, code._email)}};
    return LocalHttpReply::Json(200, answer.dump());
}

// ---- the browser ----

namespace {

// Curl treats any count other than the one it passed in as a write error and aborts the transfer.
std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

// Visits use this object, and destroying a std::thread that was not joined would terminate the
// program.
FakeBrowser::~FakeBrowser() { WaitForVisits(); }

bool FakeBrowser::Open(const std::string& url, std::function<void()> onFailed) {
    std::lock_guard<std::mutex> lock(_mutex);
    _opened.push_back(url);
    if (_noBrowser) {
        // Runs on a thread of its own, since the mutex is held here and a callback that used this
        // browser would block on it.
        if (onFailed) _visits.emplace_back(std::move(onFailed));
        return true;
    }
    if (_staysAway) return true;
    _visits.emplace_back([this, url] { Visit(url); });
    return true;
}

void FakeBrowser::Visit(std::string url) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return;
    std::string page;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Following the redirect is what carries the code, or the refusal, to the client's loopback
    // address.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    // Keeps curl from using signals for its timeouts, which are unsuitable when several threads
    // transfer at once.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &page);
    // Stays 0 when the transfer fails, which tells that apart from any HTTP answer.
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Locked only after the transfer, so the getters and Open are not held up while a visit waits
    // for its answer.
    std::lock_guard<std::mutex> lock(_mutex);
    _lastPage = std::move(page);
    _lastStatus = status;
}

std::vector<std::string> FakeBrowser::OpenedUrls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _opened;
}

std::string FakeBrowser::LastPage() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastPage;
}

long FakeBrowser::LastStatus() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lastStatus;
}

void FakeBrowser::WaitForVisits() {
    std::vector<std::thread> visits;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The threads are taken out under the lock but joined without it: a visit needs the same
        // mutex to store its result, and joining while holding it would deadlock.
        visits.swap(_visits);
    }
    for (std::thread& visit : visits) visit.join();
}

}  // namespace bramblewick
