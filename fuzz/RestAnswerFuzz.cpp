// The answers of the cloud services, fed to the real authentication, storage and database clients.
//
// Input: the first byte picks a flow (FLOWS below); the rest is the list of answers the "service"
// gives, one per request in order, separated by ANSWER_SEPARATOR. An answer starting with three
// digits (200 to 599) and a space has that HTTP status, any other has 200. A loopback HTTP server plays the
// service, so each answer goes through the same transfer and parsing as in the game. Flows that need a
// signed-in player sign in first with the leading answers. Requests beyond the list get a 503.
//
// Besides crashes and sanitizer reports, every flow must end with exactly one callback within its
// time-out, and what a successful call hands over must be what was asked for. Each answer is also
// given directly to the parsers the clients share (error codes, JSON members, token claims).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"
#include "platform/firebase/AuthCredential.h"
#include "platform/firebase/AuthError.h"
#include "platform/firebase/FirebaseAuthClient.h"
#include "platform/firebase/FirebaseConfig.h"
#include "platform/firebase/FirebaseDatabaseClient.h"
#include "platform/firebase/FirebaseStorageClient.h"
#include "platform/firebase/RestJson.h"
#include "platform/firebase/StorageError.h"
#include "platform/net/HttpClient.h"

namespace bramblewick::fuzz {
namespace {

using namespace std::chrono_literals;

// Both line breaks belong to the separator, so "a\n~~~\nb" gives "a" and "b", while a "~~~" at the
// very start of the list splits nothing.
constexpr std::string_view ANSWER_SEPARATOR = "\n~~~\n";
// Whatever follows the eighth answer is dropped.
constexpr std::size_t MAX_ANSWERS = 8;
const std::string OBJECT_NAME = "UserData/fuzz@example.com.json";
const std::string DATABASE_PATH = "users/fuzz";
constexpr std::size_t DOWNLOAD_LIMIT = 4096;

struct Answer {
    int _status = 200;
    std::string _body;
};

// The result holds at least one answer, since empty text gives one empty answer with status 200.
// For example, "404 {}\n~~~\n[]" gives status 404 with body "{}", then status 200 with body "[]".
std::vector<Answer> SplitAnswers(std::string_view text) {
    std::vector<Answer> answers;
    while (answers.size() < MAX_ANSWERS) {
        const std::size_t end = text.find(ANSWER_SEPARATOR);
        std::string_view piece = text.substr(0, end);
        Answer answer;
        // The length test comes first because piece[3] is read next. A bare "404" without the
        // space, or "199 x", stays whole as the body of a 200 answer.
        if (piece.size() >= 4 && piece[3] == ' ' && piece[0] >= '2' && piece[0] <= '5' && piece[1] >= '0' &&
            piece[1] <= '9' && piece[2] >= '0' && piece[2] <= '9') {
            answer._status = (piece[0] - '0') * 100 + (piece[1] - '0') * 10 + (piece[2] - '0');
            piece.remove_prefix(4);
        }
        answer._body = std::string(piece);
        answers.push_back(std::move(answer));
        if (end == std::string_view::npos) break;
        // A list that ends in a separator leaves empty text here, which becomes one more empty
        // answer in the next round.
        text.remove_prefix(end + ANSWER_SEPARATOR.size());
    }
    return answers;
}

// The service: a loopback HTTP server that hands out the queued answers, one per request, each in a
// single write with "Connection: close" (so no transfer waits on delayed acknowledgements). Requests
// come one at a time, so one thread serves them all.
class Service {
public:
    Service() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listener < 0) Fail("service: no socket");
        // The port stays 0, so the system picks a free one and fuzzers running side by side do not
        // collide. That is why getsockname has to read the port back after binding.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(_listener, 16) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            Fail("service: cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);
        // Started last, once the listener and port are set. Serve never returns, so the thread is
        // detached rather than joined, and the object must live as long as the process.
        _thread = std::thread([this] { Serve(); });
        _thread.detach();
    }

    // Replaces the queue instead of adding to it, so answers an earlier input left unused cannot
    // reach this one. The lock is needed because the server thread takes answers through Next.
    void Queue(std::vector<Answer> answers) {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers.assign(answers.begin(), answers.end());
    }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(_port); }

private:
    Answer Next() {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_answers.empty()) return Answer{503, ""};
        Answer answer = std::move(_answers.front());
        _answers.pop_front();
        return answer;
    }

    void Serve() {
        for (;;) {
            const int connection = ::accept(_listener, nullptr, nullptr);
            if (connection < 0) continue;
            // Reading gives up after two seconds without data. Otherwise a client that connects
            // and stays silent would block the only server thread for good.
            timeval limit{2, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
            if (ReadRequest(connection)) {
                // An answer is taken only after a complete request was read, so a connection that
                // breaks off early does not use one up.
                const Answer answer = Next();
                // The length is the body's size in bytes, so a body with zero bytes or blank lines
                // of its own still arrives whole.
                std::string reply = "HTTP/1.1 " + std::to_string(answer._status) +
                                    " Answer\r\nContent-Type: application/json\r\nContent-Length: " +
                                    std::to_string(answer._body.size()) + "\r\nConnection: close\r\n\r\n" +
                                    answer._body;
                std::size_t sent = 0;
                while (sent < reply.size()) {
                    // A send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a
                    // client that has already hung up into an error return instead of a SIGPIPE
                    // that would end the process.
                    const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
            }
            ::close(connection);
        }
    }

    // The whole request, headers and body, so that closing the connection loses nothing unread.
    static bool ReadRequest(int connection) {
        std::string request;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t wanted = 0;
        for (;;) {
            // The 4 is the blank line "\r\n\r\n" that ends the headers. With headerEnd at 100 and
            // a body of 7 bytes, the request is complete at 111 bytes.
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + wanted) return true;
            const ssize_t n = ::recv(connection, buffer, sizeof(buffer), 0);
            // Zero means the client closed the connection, a negative value an error or the
            // receive time-out; both leave the request incomplete.
            if (n <= 0) return false;
            request.append(buffer, static_cast<std::size_t>(n));
            if (headerEnd == std::string::npos) {
                // The search covers everything received so far, so a blank line split over two
                // reads is still found.
                headerEnd = request.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                std::string headers = request.substr(0, headerEnd);
                // Header names may come in any case. Only this copy is lowered; the request itself
                // stays as received.
                for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::size_t field = headers.find("\r\ncontent-length:");
                // 17 is the length of "\r\ncontent-length:", so the number is parsed from just
                // behind the colon; strtoull skips the space before it. Without this header the
                // body counts as empty.
                if (field != std::string::npos) wanted = std::strtoull(headers.c_str() + field + 17, nullptr, 10);
            }
        }
    }

    int _listener = -1;
    std::uint16_t _port = 0;
    std::mutex _mutex;
    std::deque<Answer> _answers;
    std::thread _thread;
};

// Kept for the whole process, so the server and the HTTP client are set up once and not for each
// input.
struct Shared {
    Service _service;
    HttpClient _http{2};
    FirebaseConfig _config;

    Shared() {
        const std::string host = _service.HostPort();
        _config._apiKey = "fuzz-api-key";
        _config._projectId = "demo-bramblewick";
        _config._storageBucket = "demo-bramblewick.appspot.com";
        _config._databaseUrl = "https://demo-bramblewick-default-rtdb.firebaseio.com";
        // All three hosts lead to the same server, so sign-in, storage and database requests draw
        // on one queue in the order they arrive.
        _config._authEmulatorHost = host;
        _config._storageEmulatorHost = host;
        _config._databaseEmulatorHost = host;
        // Loopback answers come at once; a flow that waits this long has lost its answer.
        _config._timeouts._connect = 2000ms;
        // Shorter than the 10 seconds WaitFor allows, so a single request that times out can still
        // report its error before the flow is declared stuck.
        _config._timeouts._total = 4000ms;
    }
};

Shared& TheShared() {
    static Shared* shared = new Shared();  // never destroyed: worker threads outlive static teardown
    return *shared;
}

// The clients of one flow, and the wait for its callbacks.
struct Clients {
    explicit Clients(Shared& shared)
        : _auth(shared._config, shared._http),
          _storage(shared._config, shared._http, &_auth),
          _database(shared._config, shared._http, &_auth) {}

    // Runs the frame loop until `done` callbacks came, then a few frames more to catch a second one.
    void WaitFor(const std::atomic<int>& calls, const char* flow) {
        // A steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (calls.load() == 0) {
            if (std::chrono::steady_clock::now() > deadline) Fail(std::string(flow) + ": no callback in 10 s");
            Frame();
            std::this_thread::sleep_for(50us);
        }
        // These frames give a wrongly repeated callback the chance to arrive; the count would then
        // be 2 and the next line fails.
        for (int i = 0; i < 3; ++i) Frame();
        if (calls.load() != 1) Fail(std::string(flow) + ": " + std::to_string(calls.load()) + " callbacks");
    }

    // All three clients are driven whichever one the flow uses, since storage and database were
    // built with a pointer to the auth client.
    void Frame() {
        _auth.Update();
        _storage.Update();
        _database.Update();
    }

    // Must stay declared before the other two. They receive its address when they are built, and
    // members are destroyed in reverse order, so it also outlives them.
    FirebaseAuthClient _auth;
    FirebaseStorageClient _storage;
    FirebaseDatabaseClient _database;
};

// Signs in with the leading answers; false when that failed (the flow then ends there).
bool SignIn(Clients& clients) {
    // The callback refers to these locals, so the function may not return before it has run.
    // WaitFor ensures that, as it either sees the callback or aborts.
    std::atomic<int> calls{0};
    bool ok = false;
    clients._auth.SignInWithEmailAndPassword("fuzz@example.com", "fuzz-password", [&](const AuthError& error) {
        ok = error.IsNone();
        ++calls;
    });
    clients.WaitFor(calls, "sign-in");
    // Checked both ways: success must leave a current user, and failure must leave none.
    if (ok != (clients._auth.CurrentUser() != nullptr)) Fail("sign-in: the result and the current user disagree");
    if (ok && (clients._auth.CurrentUser()->_localId.empty() || clients._auth.CurrentUser()->_idToken.empty())) {
        Fail("sign-in: a signed-in user without an id or a token");
    }
    return ok;
}

// Runs one auth call: `start` receives the callback to hand to the client. Failure is a valid
// outcome for arbitrary answers, but it must carry a code other than None.
void AuthFlow(Clients& clients, const char* name, const std::function<void(FirebaseAuthClient::Callback)>& start) {
    std::atomic<int> calls{0};
    start([&](const AuthError& error) {
        if (!error.IsNone() && error._code == AuthErrorCode::None) Fail(std::string(name) + ": an error without a code");
        ++calls;
    });
    clients.WaitFor(calls, name);
}

// `check` sees successful results only; a failed transfer just has to report once.
void StorageFlow(Clients& clients, const char* name,
                 const std::function<void(FirebaseStorageClient::Callback)>& start,
                 const std::function<void(const StorageResult&)>& check) {
    std::atomic<int> calls{0};
    start([&](StorageResult&& result) {
        if (result.IsSuccess()) check(result);
        ++calls;
    });
    clients.WaitFor(calls, name);
}

// The result is not looked at; what counts is that exactly one callback comes.
void DatabaseFlow(Clients& clients, const char* name,
                  const std::function<void(FirebaseDatabaseClient::Callback)>& start) {
    std::atomic<int> calls{0};
    start([&](DatabaseResult&&) { ++calls; });
    clients.WaitFor(calls, name);
}

// The seven bytes of {"a":1}; the upload flow expects this size back in the metadata.
const std::vector<std::uint8_t> UPLOAD_BYTES = {'{', '"', 'a', '"', ':', '1', '}'};

// When `_signedIn` is set, the entry function signs in first and then calls `_run` with the same
// clients, which use the answers still left in the queue.
struct Flow {
    const char* _name;
    bool _signedIn;
    std::function<void(Clients&)> _run;
};

// Position and number of entries are part of the input format, because the first byte is taken
// modulo the size. With these 14 flows, byte 23 gives index 9, the upload. Adding or moving an
// entry changes which flow a stored input runs.
const std::vector<Flow>& Flows() {
    static const std::vector<Flow> flows = {
        {"sign-up", false,
         [](Clients& c) {
             AuthFlow(c, "sign-up", [&](auto done) { c._auth.SignUp("fuzz@example.com", "fuzz-password", done); });
         }},
        {"sign-in", false, [](Clients& c) { SignIn(c); }},
        {"sign-in with a provider", false,
         [](Clients& c) {
             AuthFlow(c, "sign-in with a provider",
                      [&](auto done) { c._auth.SignInWithCredential(AuthCredential::Google("google-id-token"), done); });
         }},
        {"reload", true, [](Clients& c) { AuthFlow(c, "reload", [&](auto done) { c._auth.ReloadUser(done); }); }},
        {"delete account", true,
         [](Clients& c) { AuthFlow(c, "delete account", [&](auto done) { c._auth.DeleteUser(done); }); }},
        {"reauthenticate", true,
         [](Clients& c) {
             AuthFlow(c, "reauthenticate", [&](auto done) {
                 c._auth.Reauthenticate(AuthCredential::EmailPassword("fuzz@example.com", "fuzz-password"), done);
             });
         }},
        {"refresh token", true,
         [](Clients& c) {
             std::atomic<int> calls{0};
             // This callback also receives the token, so its signature does not fit AuthFlow and
             // the flow counts its calls itself.
             c._auth.GetIdToken(true, [&](const AuthError& error, const std::string& token) {
                 if (error.IsNone() && token.empty()) Fail("refresh token: success without a token");
                 ++calls;
             });
             c.WaitFor(calls, "refresh token");
         }},
        {"download", false,
         [](Clients& c) {
             StorageFlow(
                 c, "download", [&](auto done) { c._storage.Download(OBJECT_NAME, DOWNLOAD_LIMIT, done); },
                 [](const StorageResult& result) {
                     // The limit is inclusive: 4096 bytes pass and 4097 fail.
                     if (result._bytes.size() > DOWNLOAD_LIMIT) Fail("download: more bytes than the limit");
                 });
         }},
        {"download signed in", true,
         [](Clients& c) {
             StorageFlow(
                 c, "download signed in", [&](auto done) { c._storage.Download(OBJECT_NAME, DOWNLOAD_LIMIT, done); },
                 [](const StorageResult& result) {
                     if (result._bytes.size() > DOWNLOAD_LIMIT) Fail("download: more bytes than the limit");
                 });
         }},
        {"upload", true,
         [](Clients& c) {
             StorageFlow(
                 c, "upload", [&](auto done) { c._storage.UploadBytes(OBJECT_NAME, UPLOAD_BYTES, done); },
                 [](const StorageResult& result) {
                     // Name and size come from the service's answer, so a well-formed answer about
                     // some other object must not be reported as success.
                     if (result._metadata._name != OBJECT_NAME || result._metadata._size != UPLOAD_BYTES.size()) {
                         Fail("upload: success for an object that is not the one sent");
                     }
                 });
         }},
        {"storage delete", true,
         [](Clients& c) {
             StorageFlow(
                 c, "storage delete", [&](auto done) { c._storage.Delete(OBJECT_NAME, done); },
                 [](const StorageResult&) {});
         }},
        {"database read", true,
         [](Clients& c) { DatabaseFlow(c, "database read", [&](auto done) { c._database.Get(DATABASE_PATH, done); }); }},
        {"database write", true,
         [](Clients& c) {
             DatabaseFlow(c, "database write",
                          [&](auto done) { c._database.Put(DATABASE_PATH, R"({"level":3})", done); });
         }},
        {"database remove", true,
         [](Clients& c) {
             DatabaseFlow(c, "database remove", [&](auto done) { c._database.Delete(DATABASE_PATH, done); });
         }},
    };
    return flows;
}

// The shared parsers, on one answer.
void ParseDirectly(const Answer& answer) {
    (void)AuthErrorCodeFromRestCode(answer._body);
    (void)RestCodeOf(answer._body);
    (void)DecodeJwtClaims(answer._body);
    // Text that is not JSON ends this part quietly. Members are read only from an object, so a
    // top-level array or number is merely parsed.
    if (const auto json = ParseJson(answer._body)) {
        if (json->is_object()) {
            (void)StringMember(*json, "message");
            (void)WholeNumberMember(*json, "size");
            (void)BoolMember(*json, "isNewUser");
        }
    }
    // Built by hand so that the error mapping is exercised even for answers the chosen flow never
    // requests.
    HttpResponse response;
    response._status = answer._status;
    response._body = answer._body;
    const StorageError storage = StorageErrorOf(response, "fuzz");
    // Fails in both directions: a successful status mapped to an error, and a failed status mapped
    // to none.
    if (response.IsSuccess() != storage.IsNone()) Fail("storage: success and error disagree");
    const DatabaseError database = DatabaseErrorOf(response, "fuzz");
    if (response.IsSuccess() != database.IsNone()) Fail("database: success and error disagree");
}

}  // namespace

int FuzzRestAnswers(const uint8_t* data, std::size_t size) {
    // The flow byte is required. An input of that byte alone is valid and gives one empty 200
    // answer.
    if (size == 0) return 0;
    const std::vector<Flow>& flows = Flows();
    const Flow& flow = flows[data[0] % flows.size()];
    std::vector<Answer> answers = SplitAnswers(AsText(data + 1, size - 1));
    // Has to come before the answers are moved into the queue below.
    for (const Answer& answer : answers) ParseDirectly(answer);

    Shared& shared = TheShared();
    // Queued before any client exists, so the first request already finds its answer.
    shared._service.Queue(std::move(answers));
    // New for each input, so these clients do not carry a signed-in user over from the previous
    // one.
    Clients clients(shared);
    // A refused sign-in is a normal end, since SignIn has already checked that its outcome is
    // consistent.
    if (flow._signedIn && !SignIn(clients)) return 0;
    flow._run(clients);
    return 0;
}

}  // namespace bramblewick::fuzz
