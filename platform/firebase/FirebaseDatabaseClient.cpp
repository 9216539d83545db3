/*
 * Reads, writes and removes JSON values through the database's REST interface. Get, Put and Delete
 * each pack their request into a job that still lacks an ID token, and Start obtains the token and
 * passes the job to the HTTP client. There ValueCall performs the request and turns the response
 * into a result. Calls that went out and calls that failed beforehand both end up in _calls, which
 * Update drives.
 */
#include "platform/firebase/FirebaseDatabaseClient.h"

#include <memory>
#include <utility>

#include "platform/firebase/AuthorizedCall.h"
#include "platform/firebase/RestJson.h"
#include "platform/net/UrlEncoding.h"

namespace bramblewick {

namespace {

// Status 0 stands for a failure without an HTTP answer.
DatabaseError MakeError(DatabaseErrorCode code, std::string message, long status = 0) {
    DatabaseError error;
    error._code = code;
    error._message = std::move(message);
    error._httpStatus = status;
    return error;
}

DatabaseResult FailedResult(DatabaseError error) {
    DatabaseResult result;
    result._error = std::move(error);
    return result;
}

// Builds the path from its non-empty segments, each with a slash in front, so doubled and trailing
// slashes vanish: "saves//a/" gives "/saves/a". Segments are encoded one by one because encoding
// the whole path would treat the separators as data.
std::string EncodePath(const std::string& path) {
    std::string encoded;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            const std::string_view segment = std::string_view(path).substr(start, end - start);
            encoded += "/";
            // "." and ".." would be taken as steps up the tree on the way (a user id is the server's
            // text): written out, they are only names.
            if (segment == "." || segment == "..") {
                for (std::size_t i = 0; i < segment.size(); ++i) encoded += "%2E";
            } else {
                encoded += UrlEncodeComponent(segment);
            }
        }
        start = end + 1;
    }
    return encoded;
}

}  // namespace

// Looks at the transport first, since without a complete answer the status means nothing. Any 2xx
// status then gives an empty error, and the rest are sorted by status and, for 401 and 403, by the
// service's own words.
DatabaseError DatabaseErrorOf(const HttpResponse& response, const char* operation) {
    const std::string prefix = std::string(operation) + ": ";
    switch (response._transportError) {
        case HttpTransportError::None: break;
        case HttpTransportError::Cancelled:
            return MakeError(DatabaseErrorCode::Disconnected, prefix + response._errorText);
        case HttpTransportError::ResponseTooLarge:
            return MakeError(DatabaseErrorCode::OperationFailed, prefix + response._errorText);
        case HttpTransportError::CouldNotConnect:
        case HttpTransportError::TimedOut:
        case HttpTransportError::Failed:
            return MakeError(DatabaseErrorCode::NetworkError, prefix + response._errorText);
    }
    const long status = response._status;
    if (status >= 200 && status < 300) return {};
    // The service explains itself as {"error": "..."}; only known phrases are kept, never free text.
    std::string said;
    // A body that is not JSON leaves said empty, so a bare 401 ends as PermissionDenied.
    if (const auto body = ParseJson(response._body)) said = StringMember(*body, "error");
    const std::string answered = prefix + "the service answered " + std::to_string(status);
    if (status == 401 || status == 403) {
        // The same status covers several causes, so the phrase decides: 401 with "Auth token is
        // expired" gives ExpiredToken.
        if (said.find("expired") != std::string::npos) return MakeError(DatabaseErrorCode::ExpiredToken, answered, status);
        if (said.find("Could not parse auth token") != std::string::npos) {
            return MakeError(DatabaseErrorCode::InvalidToken, answered, status);
        }
        return MakeError(DatabaseErrorCode::PermissionDenied, answered, status);
    }
    // These three say the service cannot be reached behind its front end just now; others, such as
    // 404 or 500, become UnknownError.
    if (status == 503 || status == 502 || status == 504) return MakeError(DatabaseErrorCode::Unavailable, answered, status);
    return MakeError(DatabaseErrorCode::UnknownError, answered, status);
}

FirebaseDatabaseClient::FirebaseDatabaseClient(FirebaseConfig config, HttpClient& http, FirebaseAuthClient* auth)
    : _config(std::move(config)), _http(http), _auth(auth) {}

// The path "users/u1" gives the root followed by "/users/u1.json", plus "?ns=demo" when the
// emulator needs a namespace. MakeRequest looks for that question mark when it adds the token.
std::string FirebaseDatabaseClient::PathUrl(const std::string& path) const {
    std::string url = _config.DatabaseRootUrl() + EncodePath(path) + ".json";
    const std::string ns = _config.DatabaseNamespaceQuery();
    if (!ns.empty()) url += "?" + ns;
    return url;
}

// Files the error as an already answered call, so the callback is delivered through _calls like
// that of a request that went out.
void FirebaseDatabaseClient::Fail(DatabaseError error, Callback callback) {
    _calls.AddAnswered(FailedResult(std::move(error)), std::move(callback));
}

// The operation text is kept as a bare pointer in functions that run later, so it must be a string
// literal or live as long. Those functions also hold this, so the client must outlive a pending
// token renewal.
void FirebaseDatabaseClient::Start(const char* operation, Job job, Callback callback) {
    if (!_config.HasDatabase()) {
        Fail(MakeError(DatabaseErrorCode::Unavailable, std::string(operation) + ": no database is configured"),
             std::move(callback));
        return;
    }
    // Moves the job and the callback out of its arguments, so it can serve a call only once.
    auto run = [this, operation](Job& work, Callback& done, const std::string& idToken) {
        _calls.Add(_http.Run<DatabaseResult>([work = std::move(work), idToken] { return work(idToken); },
                                             [operation](const std::string& what) {
                                                 return FailedResult(MakeError(DatabaseErrorCode::UnknownError,
                                                                               std::string(operation) + ": " + what));
                                             }),
                   std::move(done));
    };
    // Either of the two functions below may be the one that runs, so they share one pair instead
    // of holding copies. Whichever runs moves out what it needs.
    auto call = std::make_shared<std::pair<Job, Callback>>(std::move(job), std::move(callback));
    WithIdToken(
        _auth, [run, call](const std::string& idToken) { run(call->first, call->second, idToken); },
        [this, operation, call](const AuthError& error) {
            // Keeps a lost connection apart from a refused renewal: only the first is a
            // NetworkError, and every other cause counts as an invalid token.
            const DatabaseErrorCode code = error._code == AuthErrorCode::NetworkRequestFailed
                                               ? DatabaseErrorCode::NetworkError
                                               : DatabaseErrorCode::InvalidToken;
            Fail(MakeError(code, std::string(operation) + ": could not renew the sign-in (" + error._restCode + ")"),
                 std::move(call->second));
        });
}

namespace {

HttpRequest MakeRequest(const FirebaseConfig& config, HttpMethod method, const std::string& url,
                        const std::string& idToken) {
    HttpRequest request;
    request._method = method;
    request._url = url;
    // An empty token means nobody is signed in; the request then goes out without an auth
    // parameter. Otherwise a URL ending in "?ns=demo" continues with "&auth=", and one without a
    // query starts with "?auth=".
    if (!idToken.empty()) {
        request._url += (url.find('?') == std::string::npos ? "?" : "&");
        request._url += "auth=" + UrlEncodeComponent(idToken);
    }
    request._timeouts = config._timeouts;
    // DatabaseErrorOf reports an answer that was too large as OperationFailed, not as a network
    // error.
    request._maxResponseBytes = FirebaseDatabaseClient::MAX_VALUE_BYTES;
    return request;
}

// Reads and writes both answer with the value now stored.
DatabaseResult ValueCall(const HttpClient& http, const HttpRequest& request, const char* operation) {
    const HttpResponse response = http.Perform(request);
    DatabaseResult result;
    result._error = DatabaseErrorOf(response, operation);
    // The body is parsed as a value only after success, so an error object from the service never
    // reaches the caller as data.
    if (!result._error.IsNone()) return result;
    auto value = ParseJson(response._body);
    // The service answers "null" for a path that holds nothing. That is valid JSON, so it becomes
    // a null value and not an error.
    if (!value) {
        result._error = MakeError(DatabaseErrorCode::UnknownError, std::string(operation) + ": the answer is not JSON",
                                  response._status);
        return result;
    }
    result._rawJson = response._body;
    result._value = std::move(*value);
    return result;
}

}  // namespace

void FirebaseDatabaseClient::Get(const std::string& path, Callback callback) {
    // The job takes copies of the settings and the finished URL, so later it needs nothing from
    // this client but the HTTP client, which must outlive it.
    Start("read",
          [&http = _http, config = _config, url = PathUrl(path)](const std::string& idToken) {
              return ValueCall(http, MakeRequest(config, HttpMethod::Get, url, idToken), "read");
          },
          std::move(callback));
}

void FirebaseDatabaseClient::Put(const std::string& path, const std::string& jsonText, Callback callback) {
    // Broken text is turned away here, before a token is fetched or anything is sent.
    if (!nlohmann::json::accept(jsonText)) {
        Fail(MakeError(DatabaseErrorCode::OperationFailed, "write: the value is not JSON"), std::move(callback));
        return;
    }
    Start("write",
          [&http = _http, config = _config, url = PathUrl(path), jsonText](const std::string& idToken) {
              HttpRequest request = MakeRequest(config, HttpMethod::Put, url, idToken);
              request._headers.emplace_back("Content-Type", "application/json");
              // The caller's text goes out as it is, not parsed and written again, so key order
              // and number formatting stay unchanged.
              request._body = jsonText;
              return ValueCall(http, request, "write");
          },
          std::move(callback));
}

// A removal passes through ValueCall too, so its answer must be JSON; the service sends "null".
void FirebaseDatabaseClient::Delete(const std::string& path, Callback callback) {
    Start("remove",
          [&http = _http, config = _config, url = PathUrl(path)](const std::string& idToken) {
              return ValueCall(http, MakeRequest(config, HttpMethod::Delete, url, idToken), "remove");
          },
          std::move(callback));
}

// A call that waits for a token renewal enters _calls only after the auth client's own Update has
// delivered the token, so the frame loop has to run both.
void FirebaseDatabaseClient::Update() {
    _calls.Update();
}

}  // namespace bramblewick
