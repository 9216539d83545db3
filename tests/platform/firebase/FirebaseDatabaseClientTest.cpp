// The Realtime Database client against the tests' own database server (its emulator needs a newer
// Java than we have), with ID tokens from the Authentication emulator.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/firebase/OnlineTestSupport.h"
#include "platform/firebase/FirebaseDatabaseClient.h"
#include "tools/emulators/harness/FakeRealtimeDatabase.h"
#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {
namespace {

using Json = nlohmann::json;

// Runs one database call to its end: start receives the callback, then both clients are pumped
// until the callback has filled answer. auth may be null for clients built without one; its Update
// is then skipped.
DatabaseResult Await(FirebaseDatabaseClient& database, FirebaseAuthClient* auth,
                     const std::function<void(FirebaseDatabaseClient::Callback)>& start) {
    std::optional<DatabaseResult> answer;
    start([&](DatabaseResult&& result) { answer = std::move(result); });
    // The callback must arrive from a later Update, so this is checked before the first pump.
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); },
                          {[&] { database.Update(); }, [&] { if (auth) auth->Update(); }}));
    // After a timeout the caller still gets a result to read. UnknownError cannot hide the timeout
    // where a case expects that code, because the check above has already failed the test.
    if (!answer) answer.emplace()._error._code = DatabaseErrorCode::UnknownError;
    return std::move(*answer);
}

class FirebaseDatabaseClientTest : public ::testing::Test {
protected:
    // Accounts come from the shared emulators, while database requests go to the fixture's own
    // _database. _auth is built before _client, which takes a plain pointer to it.
    void SetUp() override {
        _hosts = SharedEmulators();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with null
        // clients.
        ASSERT_NE(_hosts, nullptr);
        _config = EmulatorConfig(*_hosts);
        // The host's first label is what the server later sees as the namespace, although the
        // requests themselves go to _databaseEmulatorHost.
        _config._databaseUrl = "https://demo-bramblewick-default-rtdb.firebaseio.com";
        _config._databaseEmulatorHost = _database.HostPort();
        _auth = std::make_unique<FirebaseAuthClient>(_config, _http);
        _client = std::make_unique<FirebaseDatabaseClient>(_config, _http, _auth.get());
    }

    // Creates a fresh account under a unique address, so repeated runs against the shared
    // emulators do not collide. It leaves _acceptedToken alone: the database goes on refusing
    // until AcceptCurrentToken is called.
    void SignUp() {
        std::optional<AuthError> error;
        _auth->SignUp(UniqueEmail("db"), "database-pass-1", [&](const AuthError& e) { error = e; });
        ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }, {[&] { _auth->Update(); }}));
        ASSERT_TRUE(error->IsNone()) << error->_restCode;
    }

    DatabaseResult Get(const std::string& path) {
        return Await(*_client, _auth.get(), [&](auto done) { _client->Get(path, done); });
    }
    DatabaseResult Put(const std::string& path, const std::string& json) {
        return Await(*_client, _auth.get(), [&](auto done) { _client->Put(path, json, done); });
    }
    DatabaseResult Delete(const std::string& path) {
        return Await(*_client, _auth.get(), [&](auto done) { _client->Delete(path, done); });
    }

    const EmulatorHosts* _hosts = nullptr;
    HttpClient _http;
    // Guards _acceptedToken, which the server's token check reads and the test writes. Both are
    // declared before _database, so they outlive the check that uses them.
    std::mutex _tokenMutex;
    std::string _acceptedToken;
    // Only the signed-in player's current ID token opens the database.
    FakeRealtimeDatabase _database{[this](const std::string& token) {
        std::lock_guard<std::mutex> lock(_tokenMutex);
        // _acceptedToken starts empty, so without the first condition a request with no token
        // would match it and be let in.
        return !token.empty() && token == _acceptedToken;
    }};
    FirebaseConfig _config;
    std::unique_ptr<FirebaseAuthClient> _auth;
    // Declared last and so destroyed first, while the _auth and _http it was given still exist.
    std::unique_ptr<FirebaseDatabaseClient> _client;

    // Call it after SignUp, since it reads the current user. It copies the token as it is now; a
    // later sign-in or renewal needs another call.
    void AcceptCurrentToken() {
        std::lock_guard<std::mutex> lock(_tokenMutex);
        _acceptedToken = _auth->CurrentUser()->_idToken;
    }
};

TEST_F(FirebaseDatabaseClientTest, WritesReadsAndRemovesAPlayersNode) {
    SignUp();
    AcceptCurrentToken();
    const std::string path = "users/" + _auth->CurrentUser()->_localId;
    const std::string package = R"({"version":3,"data":{"gamePlayTime":98765,"name":"Bram"}})";

    const DatabaseResult written = Put(path, package);
    ASSERT_TRUE(written.IsSuccess()) << written._error._message;
    // Parsed values are compared, so spacing and key order do not matter.
    EXPECT_EQ(_database.Value(path), Json::parse(package));
    EXPECT_EQ(_database.LastNamespace(), "demo-bramblewick-default-rtdb");

    const DatabaseResult read = Get(path);
    ASSERT_TRUE(read.IsSuccess()) << read._error._message;
    EXPECT_EQ(read._value, Json::parse(package));
    EXPECT_EQ(Json::parse(read._rawJson), Json::parse(package));

    ASSERT_TRUE(Delete(path).IsSuccess());
    // Reading a removed node is a success with a null value, not an error, so callers must check
    // for null themselves.
    const DatabaseResult gone = Get(path);
    ASSERT_TRUE(gone.IsSuccess());
    EXPECT_TRUE(gone._value.is_null());
    EXPECT_EQ(gone._rawJson, "null");
}

TEST_F(FirebaseDatabaseClientTest, WithoutTheRightTokenTheDatabaseRefuses) {
    // Nobody is signed in yet, so the request has no token the check would accept.
    EXPECT_EQ(Get("ServerConfig")._error._code, DatabaseErrorCode::PermissionDenied);
    SignUp();
    // Signed in, but the database only knows an earlier token.
    EXPECT_EQ(Get("users/x")._error.ErrorCode(), -3);
    // Counted after the two refused reads, so an unchanged count shows that malformed JSON is
    // turned down before anything is sent.
    const std::size_t requests = _database.RequestCount();
    EXPECT_EQ(Put("users/x", "{not json")._error._code, DatabaseErrorCode::OperationFailed);
    EXPECT_EQ(_database.RequestCount(), requests);
}

// Each case gets its own server with one fixed reply and a new client, and checks which error code
// that reply turns into.
TEST(FirebaseDatabaseClientFaults, BrokenBackendsGiveDatabaseErrors) {
    struct Case {
        const char* _name;
        LocalHttpReply _reply;
        DatabaseErrorCode _expected;
    };
    // The status alone does not decide: a 200 whose JSON is cut short is still an error, while a
    // slow answer that arrives whole is a success.
    const Case cases[] = {
        {"server error", LocalHttpReply::Text(500, "oops"), DatabaseErrorCode::UnknownError},
        {"unavailable", LocalHttpReply::Json(503, R"({"error":"busy"})"), DatabaseErrorCode::Unavailable},
        {"expired token", LocalHttpReply::Json(401, R"({"error":"Auth token is expired"})"),
         DatabaseErrorCode::ExpiredToken},
        {"not JSON", LocalHttpReply::Json(200, "{\"users\": "), DatabaseErrorCode::UnknownError},
        {"hang", LocalHttpReply::Hang(), DatabaseErrorCode::NetworkError},
        {"broken off", LocalHttpReply::CloseAtOnce(), DatabaseErrorCode::NetworkError},
        {"slow but whole", LocalHttpReply::Trickle(200, R"({"encodingType":7})", 2, std::chrono::milliseconds(20)),
         DatabaseErrorCode::None},
    };
    HttpClient http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c._name);
        LocalHttpServer server([&](const LocalHttpRequest&) { return c._reply; });
        // Only the hanging reply has to run into the timeout, so the total timeout is picked by
        // case.
        const bool hangs = c._reply._behaviour == LocalHttpReply::Behaviour::Hang;
        // The HttpClient is shared by all rounds, so a transfer that hung or broke off must not
        // spoil the next one.
        FirebaseDatabaseClient database(LocalServerConfig(server.HostPort(), TotalTimeoutFor(hangs)), http, nullptr);
        const DatabaseResult result = Await(database, nullptr, [&](auto done) { database.Get("ServerConfig", done); });
        EXPECT_EQ(result._error._code, c._expected) << result._error._message;
    }

    // Nothing listens on this port, so the connection itself fails; that counts as a network error
    // just like a broken transfer.
    FirebaseConfig refused = LocalServerConfig("127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
    FirebaseDatabaseClient offline(refused, http, nullptr);
    EXPECT_EQ(Await(offline, nullptr, [&](auto done) { offline.Get("x", done); })._error._code,
              DatabaseErrorCode::NetworkError);
    // With no database URL the call still answers through the callback, and Await checks that it
    // does not do so inside Get.
    FirebaseDatabaseClient unconfigured(FirebaseConfig{}, http, nullptr);
    EXPECT_EQ(Await(unconfigured, nullptr, [&](auto done) { unconfigured.Get("x", done); })._error._code,
              DatabaseErrorCode::Unavailable);
}

// PathUrl only builds a string, so no request goes to the host named here.
TEST(FirebaseDatabaseClientFaults, PathSegmentsAreEncodedOneByOne) {
    FirebaseConfig config;
    config._databaseUrl = "https://game.firebaseio.com/";
    HttpClient http;
    FirebaseDatabaseClient database(config, http, nullptr);
    // A raw '#' would start the URL's fragment and cut off the rest of the path, including
    // ".json".
    EXPECT_EQ(database.PathUrl("users/a b#c"), "https://game.firebaseio.com/users/a%20b%23c.json");
    // The slash ending the base URL and those around the path must not add up to empty segments.
    EXPECT_EQ(database.PathUrl("/ServerConfig/"), "https://game.firebaseio.com/ServerConfig.json");
    // Dot segments never climb out of the player's node.
    EXPECT_EQ(database.PathUrl("users/../ServerConfig"), "https://game.firebaseio.com/users/%2E%2E/ServerConfig.json");
    EXPECT_EQ(database.PathUrl("users/./a/.."), "https://game.firebaseio.com/users/%2E/a/%2E%2E.json");
    // Dots are encoded only where they make up the whole segment; inside a longer name they stay
    // as they are.
    EXPECT_EQ(database.PathUrl("users/a..b"), "https://game.firebaseio.com/users/a..b.json");
}

}  // namespace
}  // namespace bramblewick
