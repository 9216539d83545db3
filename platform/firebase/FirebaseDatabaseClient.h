#pragma once
// The Realtime Database over its REST protocol: read, write and remove the JSON value at a path.
// Requests carry the signed-in player's ID token (renewed first when old) as the "auth" parameter.
// Callbacks run inside Update, on the frame loop.
#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/firebase/FirebaseAuthClient.h"
#include "platform/firebase/FirebaseConfig.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PendingCalls.h"

namespace bramblewick {

// The error numbers of the Firebase client libraries' database errors.
enum class DatabaseErrorCode : int {
    None = 0,
    OperationFailed = -2,
    PermissionDenied = -3,
    Disconnected = -4,
    ExpiredToken = -6,
    InvalidToken = -7,
    MaxRetries = -8,
    Unavailable = -10,
    NetworkError = -24,
    WriteCanceled = -25,
    UnknownError = -999,
};

struct DatabaseError {
    DatabaseErrorCode _code = DatabaseErrorCode::None;
    long _httpStatus = 0;
    // For diagnostics; never a token or the value itself.
    std::string _message;

    bool IsNone() const { return _code == DatabaseErrorCode::None; }
    int ErrorCode() const { return static_cast<int>(_code); }
};

struct DatabaseResult {
    DatabaseError _error;
    // Read: the value as the service sent it ("null" when nothing is stored there), and parsed.
    std::string _rawJson;
    nlohmann::json _value;

    bool IsSuccess() const { return _error.IsNone(); }
};

class FirebaseDatabaseClient {
public:
    using Callback = std::function<void(DatabaseResult&& result)>;

    // The biggest value we read; larger answers fail rather than fill memory.
    static constexpr std::size_t MAX_VALUE_BYTES = 16 * 1024 * 1024;

    // auth may be null: requests then go without a token.
    FirebaseDatabaseClient(FirebaseConfig config, HttpClient& http, FirebaseAuthClient* auth);

    // path: "users/<id>"; every segment is encoded on its own.
    void Get(const std::string& path, Callback callback);
    // jsonText must be JSON; it is sent as it is, so the stored value is exactly this text's value.
    void Put(const std::string& path, const std::string& jsonText, Callback callback);
    void Delete(const std::string& path, Callback callback);

    void Update();
    std::size_t PendingCallCount() const { return _calls.Count(); }

    // "<root>/<encoded path>.json" with the namespace, without the token.
    std::string PathUrl(const std::string& path) const;

private:
    using Job = std::function<DatabaseResult(const std::string& idToken)>;
    void Start(const char* operation, Job job, Callback callback);
    void Fail(DatabaseError error, Callback callback);

    FirebaseConfig _config;
    HttpClient& _http;
    FirebaseAuthClient* _auth;
    PendingCalls<DatabaseResult> _calls;
};

DatabaseError DatabaseErrorOf(const HttpResponse& response, const char* operation);

}  // namespace bramblewick
