// The account flows and the cloud sync against a backend that misbehaves: a small proxy sits between
// the game and the emulators, passes everything on, and when told refuses connections, hangs, answers
// 500 or broken JSON, answers slowly, trickles an answer in byte by byte, or cuts a request or an
// answer in half. Every flow must end with one report within its time-outs, and no save may be lost
// or replaced by bad data.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "online/signin/SignInController.h"
#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int32_t GUEST = 5;
constexpr int32_t LOCAL = 10;
constexpr int32_t CLOUD = 20;
constexpr int32_t EARNED = 30;

// Short request time-outs keep the hanging cases quick; the slow answers sit either side of them.
constexpr std::chrono::milliseconds CONNECT_TIMEOUT = 1000ms;
constexpr std::chrono::milliseconds TOTAL_TIMEOUT = 1500ms;
constexpr std::chrono::milliseconds IN_TIME_DELAY = 250ms;
constexpr std::chrono::milliseconds TOO_LATE_DELAY = TOTAL_TIMEOUT + 1000ms;
// A trickled answer comes a byte at a time, spread over one of these.
constexpr std::chrono::milliseconds TRICKLE_IN_TIME = 400ms;
constexpr std::chrono::milliseconds TRICKLE_TOO_LATE = TOO_LATE_DELAY;
// A flow makes at most four requests in a row (sign in, look up, download, upload), each bounded by
// the total time-out. A frame takes at least a millisecond, so a flow that keeps to its time-outs
// ends in fewer frames than that many milliseconds; four times as many is a hang.
constexpr int FLOW_FRAME_LIMIT = 4 * 4 * static_cast<int>(TOTAL_TIMEOUT.count());

enum class Fault {
    None,
    Refuse,
    Hang,
    ServerError,
    MalformedJson,
    SlowInTime,
    SlowTooLate,
    CutRequest,
    CutAnswer,
    TrickleInTime,
    TrickleTooLate,
};

// --- The proxy ---

enum class Wait { Ready, Closed, TimedOut, Stopped };

// A TCP proxy for one HTTP request per connection (the game's client opens a connection per request).
// Requests pass to the upstream with "Connection: close", so the whole answer is read before it goes
// back, which is what lets it be delayed or cut.
class FaultProxy {
public:
    explicit FaultProxy(const std::string& upstreamHostPort) {
        const std::size_t colon = upstreamHostPort.rfind(':');
        _upstreamPort = static_cast<std::uint16_t>(std::stoi(upstreamHostPort.substr(colon + 1)));
        if (::pipe2(_stopPipe, O_CLOEXEC) != 0 || ::pipe2(_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            throw std::runtime_error("FaultProxy: no pipe");
        }
        if (!Listen()) throw std::runtime_error("FaultProxy: cannot listen on loopback");
        _acceptor = std::thread([this] { Accept(); });
    }

    ~FaultProxy() {
        const char stop = 1;
        // Never read: every wait below sees the pipe readable from now on.
        (void)!::write(_stopPipe[1], &stop, 1);
        _acceptor.join();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            for (std::thread& connection : _connections) connection.join();
        }
        if (_listener >= 0) ::close(_listener);
        for (int fd : {_stopPipe[0], _stopPipe[1], _wakePipe[0], _wakePipe[1]}) ::close(fd);
    }

    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    std::string HostPort() const { return "127.0.0.1:" + std::to_string(_port); }

    // From now on every request whose request line holds `match` meets the fault. Refusing closes
    // the port itself; this returns once connections are refused (or accepted again).
    void Arm(Fault fault, std::string match = {}) {
        std::unique_lock<std::mutex> lock(_mutex);
        if (fault != Fault::None) _hits = 0;
        _fault = fault;
        _match = std::move(match);
        const char wake = 1;
        (void)!::write(_wakePipe[1], &wake, 1);
        _changed.wait(lock, [this] { return (_fault == Fault::Refuse) == (_listener < 0) || _listenFailed; });
        if (_listenFailed) ADD_FAILURE() << "the proxy could not listen on its port again";
    }
    void Clear() { Arm(Fault::None); }

    // Requests that met the fault armed last, and connections not yet finished.
    std::size_t Hits() const { return _hits.load(); }
    int OpenConnections() const { return _open.load(); }

private:
    bool Listen() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(_port);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd);
            return false;
        }
        _port = ntohs(address.sin_port);
        _listener = fd;
        return true;
    }

    void Accept() {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_fault == Fault::Refuse && _listener >= 0) {
                    ::close(_listener);
                    _listener = -1;
                } else if (_fault != Fault::Refuse && _listener < 0 && !Listen()) {
                    _listenFailed = true;
                }
            }
            _changed.notify_all();
            pollfd waits[3] = {{_stopPipe[0], POLLIN, 0}, {_wakePipe[0], POLLIN, 0}, {_listener, POLLIN, 0}};
            if (::poll(waits, _listener >= 0 ? 3 : 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (waits[0].revents != 0) return;
            if (waits[1].revents != 0) {
                char scratch[16];
                while (::read(_wakePipe[0], scratch, sizeof scratch) > 0) {
                }
                continue;
            }
            if ((waits[2].revents & POLLIN) == 0) continue;
            const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++_open;
            std::lock_guard<std::mutex> lock(_mutex);
            _connections.emplace_back([this, client] {
                Serve(client);
                ::close(client);
                --_open;
            });
        }
    }

    // Waits for fd to be readable; Closed when the peer hung up (only looked at with peekForClose).
    Wait WaitFor(int fd, std::chrono::milliseconds limit, bool peekForClose = false) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (limit.count() >= 0 && left.count() <= 0) return Wait::TimedOut;
            pollfd waits[2] = {{_stopPipe[0], POLLIN, 0}, {fd, POLLIN, 0}};
            if (::poll(waits, 2, limit.count() < 0 ? -1 : static_cast<int>(left.count())) < 0) {
                if (errno == EINTR) continue;
                return Wait::Stopped;
            }
            if (waits[0].revents != 0) return Wait::Stopped;
            if (waits[1].revents == 0) continue;
            if (!peekForClose) return Wait::Ready;
            char scratch[256];
            if (::recv(fd, scratch, sizeof scratch, 0) <= 0) return Wait::Closed;
        }
    }

    static bool SendAll(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The whole request: headers and a Content-Length body (the game's client sends no chunked bodies).
    bool ReadRequest(int client, std::string& request) const {
        std::size_t headerEnd = std::string::npos;
        std::size_t bodyBytes = 0;
        for (;;) {
            if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
                std::string lower = request.substr(0, headerEnd);
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::size_t length = lower.find("\r\ncontent-length:");
                if (length != std::string::npos) bodyBytes = std::stoull(lower.substr(length + 17));
            }
            if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyBytes) return true;
            if (WaitFor(client, -1ms) != Wait::Ready) return false;
            char buffer[16384];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            request.append(buffer, static_cast<std::size_t>(n));
        }
    }

    int ConnectUpstream() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(_upstreamPort);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        if (fd >= 0) ::close(fd);
        return -1;
    }

    // Sends the request (or its first `sendBytes`) upstream and reads the answer to its end.
    std::optional<std::string> Forward(const std::string& request, std::size_t sendBytes) const {
        const int upstream = ConnectUpstream();
        if (upstream < 0) return std::nullopt;
        const std::size_t firstLine = request.find("\r\n") + 2;
        const std::string closing =
            request.substr(0, firstLine) + "Connection: close\r\n" + request.substr(firstLine);
        const std::size_t cut = sendBytes >= request.size() ? closing.size() : sendBytes;
        std::optional<std::string> answer;
        if (SendAll(upstream, closing.substr(0, cut)) && cut == closing.size()) {
            answer.emplace();
            for (;;) {
                if (WaitFor(upstream, -1ms) != Wait::Ready) break;
                char buffer[16384];
                const ssize_t n = ::recv(upstream, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                answer->append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(upstream);
        return answer;
    }

    // The answer one byte per segment, the bytes spread evenly over `spread`; stops once the client
    // has gone.
    static void Trickle(int client, const std::string& answer, std::chrono::milliseconds spread) {
        const int yes = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const auto start = std::chrono::steady_clock::now();
        const long long total = std::chrono::duration_cast<std::chrono::microseconds>(spread).count();
        const auto size = static_cast<long long>(answer.size());
        for (long long i = 0; i < size; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(total * (i + 1) / size));
            if (!SendAll(client, answer.substr(static_cast<std::size_t>(i), 1))) return;
        }
    }

    static std::string Canned(int status, const char* reason, const char* contentType, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + contentType +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    void Serve(int client) {
        std::string request;
        if (!ReadRequest(client, request)) return;
        Fault fault = Fault::None;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            const std::string requestLine = request.substr(0, request.find("\r\n"));
            if (_fault != Fault::None && _fault != Fault::Refuse && requestLine.find(_match) != std::string::npos) {
                fault = _fault;
                ++_hits;
            }
        }
        switch (fault) {
            case Fault::None:
            case Fault::Refuse:
                if (const auto answer = Forward(request, request.size())) SendAll(client, *answer);
                return;
            case Fault::Hang: WaitFor(client, -1ms, true); return;
            case Fault::ServerError:
                SendAll(client, Canned(500, "Internal Server Error", "text/html", "<html>backend trouble</html>"));
                return;
            case Fault::MalformedJson:
                SendAll(client, Canned(200, "OK", "application/json", "{\"idToken\": tru"));
                return;
            case Fault::SlowInTime:
            case Fault::SlowTooLate:
                if (const auto answer = Forward(request, request.size())) {
                    const auto delay = fault == Fault::SlowInTime ? IN_TIME_DELAY : TOO_LATE_DELAY;
                    // A client that gave up meanwhile gets nothing.
                    if (WaitFor(client, delay, true) == Wait::TimedOut) SendAll(client, *answer);
                }
                return;
            case Fault::CutRequest: Forward(request, request.size() / 2); return;
            case Fault::CutAnswer:
                if (const auto answer = Forward(request, request.size())) SendAll(client, answer->substr(0, answer->size() / 2));
                return;
            case Fault::TrickleInTime:
            case Fault::TrickleTooLate:
                if (const auto answer = Forward(request, request.size())) {
                    Trickle(client, *answer, fault == Fault::TrickleInTime ? TRICKLE_IN_TIME : TRICKLE_TOO_LATE);
                }
                return;
        }
    }

    std::uint16_t _upstreamPort = 0;
    std::uint16_t _port = 0;
    int _listener = -1;
    bool _listenFailed = false;
    int _stopPipe[2] = {-1, -1};
    int _wakePipe[2] = {-1, -1};
    std::mutex _mutex;
    std::condition_variable _changed;
    Fault _fault = Fault::None;
    std::string _match;
    std::atomic<std::size_t> _hits{0};
    std::atomic<int> _open{0};
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

// --- The game behind the proxies ---

enum class Service { Auth, Storage };
enum class Kept { Yes, No, Either };

// What the proxies see of the game's requests.
constexpr const char* SIGN_IN = "accounts:signInWithPassword";
constexpr const char* SIGN_UP = "accounts:signUp";
constexpr const char* SIGN_IN_WITH_IDENTITY = "accounts:signInWithIdp";
constexpr const char* LOOK_UP = "accounts:lookup";
constexpr const char* DOWNLOAD = "alt=media";
constexpr const char* UPLOAD = "POST /v0/b/";
constexpr const char* DELETE_SAVE = "DELETE /v0/b/";
constexpr const char* DELETE_ACCOUNT = "accounts:delete";

class NetworkFaultsE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        _hosts = SharedEmulators();
        ASSERT_NE(_hosts, nullptr);
        _device = std::make_unique<SecondDevice>(*_hosts);
        _authProxy = std::make_unique<FaultProxy>(_hosts->_auth);
        _storageProxy = std::make_unique<FaultProxy>(_hosts->_storage);
    }

    // A game that reaches the emulators only through the proxies, with the guest's save; not created yet.
    std::unique_ptr<E2eGame> StartGame(const std::filesystem::path& folder) {
        DeploymentSettings deployment = EmulatorDeployment(*_hosts);
        deployment._authEmulatorHost = _authProxy->HostPort();
        deployment._storageEmulatorHost = _storageProxy->HostPort();
        auto game = std::make_unique<E2eGame>(deployment, folder);
        game->_options._timeouts._connect = CONNECT_TIMEOUT;
        game->_options._timeouts._total = TOTAL_TIMEOUT;
        game->WriteLocalSave("", SaveWith(GUEST, 1000));
        return game;
    }

    FaultProxy& ProxyOf(Service service) { return service == Service::Auth ? *_authProxy : *_storageProxy; }

    // The reports of the uploads the game started, as the synchronisation receives them.
    struct UploadReports {
        int _successes = 0;
        int _failures = 0;
    };

    // An upload hands its pair of callbacks to the connector when it starts, and its outcome reaches
    // them from a later frame at the earliest; wrapping a pair still in the synchronisation's own
    // hands, between frames, sees every report.
    void WatchUploads(E2eGame& game) {
        IDataConnector& connector = game.Sync().GetDataBaseConnector();
        if (!game.Sync().IsUploading() || game.Sync().IsDownloading() ||
            connector._onSuccess.Receiver() != &game.Sync()) {
            return;
        }
        connector._onSuccess = Callback<>([this, inner = connector._onSuccess] {
            ++_uploads._successes;
            inner();
        });
        connector._onFailed = IDataConnector::OnFailed([this, inner = connector._onFailed](const DataConnectorError& e) {
            ++_uploads._failures;
            inner(e);
        });
    }

    void Frame(E2eGame& game) {
        WatchUploads(game);
        game.Frame();
        std::this_thread::sleep_for(1ms);
    }

    // Frames of the game's loop until nothing runs any more; -1 when the bound ran out (a hang).
    int FramesUntilIdle(E2eGame& game) {
        for (int frames = 0; frames < FLOW_FRAME_LIMIT; ++frames) {
            WatchUploads(game);
            if (!game.Manager().IsSyncing() && !game.Sync().IsUploading() && !game.Sync().IsDownloading()) return frames;
            Frame(game);
        }
        return -1;
    }

    // Lets every answer still on its way (a late one, say) arrive and be dealt with, so that a second
    // report, or a late write, would show.
    void DrainLateAnswers(E2eGame& game) {
        for (int frames = 0; frames < FLOW_FRAME_LIMIT; ++frames) {
            if (_authProxy->OpenConnections() == 0 && _storageProxy->OpenConnections() == 0) break;
            Frame(game);
        }
        EXPECT_EQ(_authProxy->OpenConnections() + _storageProxy->OpenConnections(), 0);
        for (int i = 0; i < 20; ++i) Frame(game);
    }

    // Runs the flow to its end, which must come within the bound and with exactly one report.
    void RunFlowOnce(E2eGame& game, std::shared_ptr<IAuthenticatorState> firstStep) {
        game.StartFlow(std::move(firstStep));
        const int frames = FramesUntilIdle(game);
        EXPECT_GE(frames, 0) << "the flow did not end within " << FLOW_FRAME_LIMIT << " frames";
        DrainLateAnswers(game);
        EXPECT_EQ(game._successes + game._failures, 1);
    }

    void SignInThroughProxies(E2eGame& game, const std::string& email) {
        game.StartFlow(std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
        ASSERT_GE(FramesUntilIdle(game), 0);
        ASSERT_EQ(game._successes, 1);
    }

    // The cloud save's bytes as the emulator holds them; none when there is none.
    std::optional<std::string> CloudBytes(const std::string& email) {
        return CloudBytes(AuthCredential::EmailPassword(email, PASSWORD), email);
    }
    std::optional<std::string> CloudBytes(const AuthCredential& owner, const std::string& email) {
        EXPECT_TRUE(_device->SignIn(owner).IsNone());
        StorageError error;
        std::optional<std::string> bytes = _device->Get(CloudSaveName(email), &error);
        EXPECT_TRUE(bytes || error._code == StorageErrorCode::ObjectNotFound) << error._message;
        _device->SignOut();
        return bytes;
    }

    static std::string FileBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The bytes of the player's local save file; none when there is no such file.
    static std::optional<std::string> LocalBytes(E2eGame& game, const std::string& email) {
        game._writer.SetFileName(email);
        const std::filesystem::path path = game._writer.GetSaveDataFilePath();
        if (!std::filesystem::exists(path)) return std::nullopt;
        return FileBytes(path);
    }

    static AuthCredential GoogleIdentity(const std::string& email) {
        return AuthCredential::OAuth("google.com", EmulatorIdentityToken("google.com", email), {});
    }

    const EmulatorHosts* _hosts = nullptr;
    std::unique_ptr<SecondDevice> _device;
    std::unique_ptr<FaultProxy> _authProxy;
    std::unique_ptr<FaultProxy> _storageProxy;
    UploadReports _uploads;
};

struct FaultCase {
    const char* name;
    Service service;
    const char* match;
    Fault fault;
    bool succeeds;
};

// The player has an older local save and a newer cloud save: a sign-in that gets through adopts the
// cloud save; one that does not leaves both saves as they were and the guest playing.
TEST_F(NetworkFaultsE2eTest, SignInEndsOnceAndNeverReplacesTheLocalSaveWithBadData) {
    const std::vector<FaultCase> cases = {
        {"sign-in refused", Service::Auth, SIGN_IN, Fault::Refuse, false},
        {"sign-in hangs", Service::Auth, SIGN_IN, Fault::Hang, false},
        {"sign-in answers 500", Service::Auth, SIGN_IN, Fault::ServerError, false},
        {"sign-in answers broken JSON", Service::Auth, SIGN_IN, Fault::MalformedJson, false},
        {"sign-in slow but in time", Service::Auth, SIGN_IN, Fault::SlowInTime, true},
        {"sign-in answers too late", Service::Auth, SIGN_IN, Fault::SlowTooLate, false},
        {"sign-in request cut", Service::Auth, SIGN_IN, Fault::CutRequest, false},
        {"sign-in answer cut", Service::Auth, SIGN_IN, Fault::CutAnswer, false},
        {"sign-in answer trickles in, in time", Service::Auth, SIGN_IN, Fault::TrickleInTime, true},
        {"sign-in answer trickles in too slowly", Service::Auth, SIGN_IN, Fault::TrickleTooLate, false},
        {"download refused", Service::Storage, DOWNLOAD, Fault::Refuse, false},
        {"download hangs", Service::Storage, DOWNLOAD, Fault::Hang, false},
        {"download answers 500", Service::Storage, DOWNLOAD, Fault::ServerError, false},
        {"download slow but in time", Service::Storage, DOWNLOAD, Fault::SlowInTime, true},
        {"download answers too late", Service::Storage, DOWNLOAD, Fault::SlowTooLate, false},
        {"download answer cut", Service::Storage, DOWNLOAD, Fault::CutAnswer, false},
        {"download trickles in, in time", Service::Storage, DOWNLOAD, Fault::TrickleInTime, true},
        {"download trickles in too slowly", Service::Storage, DOWNLOAD, Fault::TrickleTooLate, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("nf-in");
        _device->CreateAccountWithCloudSave(email, SaveWith(CLOUD, 9000));
        const std::optional<std::string> cloudBefore = CloudBytes(email);
        TempFolder folder;
        std::unique_ptr<E2eGame> game = StartGame(folder.Path());
        game->WriteLocalSave(email, SaveWith(LOCAL, 500));
        game->Create();
        ASSERT_GE(FramesUntilIdle(*game), 0);
        ASSERT_TRUE(game->IsLoaded());

        ProxyOf(c.service).Arm(c.fault, c.match);
        RunFlowOnce(*game, std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
        ProxyOf(c.service).Clear();
        if (c.fault != Fault::Refuse) {
            EXPECT_GE(ProxyOf(c.service).Hits(), 1u);
        }

        EXPECT_EQ(game->_successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(game->Manager().IsAuthenticated(), c.succeeds);
        EXPECT_TRUE(game->IsLoaded());
        EXPECT_EQ(game->CurrentMarker(), c.succeeds ? CLOUD : GUEST);
        EXPECT_EQ(game->LocalMarker(email), c.succeeds ? CLOUD : LOCAL);
        EXPECT_EQ(game->LocalMarker(""), GUEST);
        EXPECT_EQ(CloudBytes(email), cloudBefore);
    }
}

// A remembered player starts the game while the backend misbehaves: loading completes either way,
// and their local save and the guest's stay as they were.
TEST_F(NetworkFaultsE2eTest, StartUpWithARememberedPlayerCompletesLoadingWhateverTheBackendDoes) {
    const std::vector<FaultCase> cases = {
        {"session renewal refused", Service::Auth, "securetoken", Fault::Refuse, false},
        {"session renewal hangs", Service::Auth, "securetoken", Fault::Hang, false},
        {"session renewal answers 500", Service::Auth, "securetoken", Fault::ServerError, false},
        {"session renewal answers broken JSON", Service::Auth, "securetoken", Fault::MalformedJson, false},
        {"session renewal answers too late", Service::Auth, "securetoken", Fault::SlowTooLate, false},
        {"session renewal slow but in time", Service::Auth, "securetoken", Fault::SlowInTime, true},
        {"save download hangs", Service::Storage, DOWNLOAD, Fault::Hang, false},
        {"save download answers 500", Service::Storage, DOWNLOAD, Fault::ServerError, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("nf-start");
        _device->CreateAccountWithCloudSave(email, SaveWith(CLOUD, 9000));
        TempFolder folder;
        {
            std::unique_ptr<E2eGame> first = StartGame(folder.Path());
            first->Create();
            ASSERT_GE(FramesUntilIdle(*first), 0);
            SignInThroughProxies(*first, email);
        }
        std::unique_ptr<E2eGame> game = StartGame(folder.Path());
        ProxyOf(c.service).Arm(c.fault, c.match);
        game->Create();
        EXPECT_GE(FramesUntilIdle(*game), 0) << "the start-up did not end";
        DrainLateAnswers(*game);
        ProxyOf(c.service).Clear();
        if (c.fault != Fault::Refuse) {
            EXPECT_GE(ProxyOf(c.service).Hits(), 1u);
        }

        EXPECT_TRUE(game->IsLoaded());
        EXPECT_EQ(game->Manager().IsAuthenticated(), c.succeeds);
        EXPECT_EQ(game->CurrentMarker(), c.succeeds ? CLOUD : GUEST);
        EXPECT_EQ(game->LocalMarker(email), CLOUD);
        EXPECT_EQ(game->LocalMarker(""), GUEST);
        // The backend is well again: the player can sign in as before.
        SignInThroughProxies(*game, email);
        EXPECT_EQ(game->CurrentMarker(), CLOUD);
    }
}

// A cloud save that arrives broken is kept aside and the game goes on with the local save, as for one
// that is broken in the cloud; the local save itself is untouched, and so is the cloud save, which
// is not written over without the player's word (it may well be fine, only its transfer was not).
TEST_F(NetworkFaultsE2eTest, ABrokenDownloadKeepsTheLocalSave) {
    const std::string email = UniqueEmail("nf-broken");
    _device->CreateAccountWithCloudSave(email, SaveWith(CLOUD, 9000));
    TempFolder folder;
    std::unique_ptr<E2eGame> game = StartGame(folder.Path());
    game->WriteLocalSave(email, SaveWith(LOCAL, 500));
    game->Create();
    ASSERT_GE(FramesUntilIdle(*game), 0);

    _storageProxy->Arm(Fault::MalformedJson, DOWNLOAD);
    RunFlowOnce(*game, std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
    _storageProxy->Clear();
    EXPECT_EQ(game->_successes, 1);
    EXPECT_EQ(game->CurrentMarker(), LOCAL);
    EXPECT_EQ(game->LocalMarker(email), LOCAL);
    EXPECT_EQ(game->_notices->_questions.size(), 1u);
    EXPECT_EQ(_device->CloudMarker(email), CLOUD);
}

// A save during play goes up when the hold-back is lifted. Whatever the backend does to that upload,
// it reports once (a success only when the cloud holds the new save), the local save holds the new
// progress, the cloud holds either the old or the new save (never part of one), and the next upload
// once the backend is well again brings the cloud up to date.
TEST_F(NetworkFaultsE2eTest, AnUploadAfterASaveEndsOnceAndTheNextOneCatchesUp) {
    struct UploadCase {
        const char* name;
        Fault fault;
        Kept oldCloudSave;
        bool succeeds;
    };
    const std::vector<UploadCase> cases = {
        {"refused", Fault::Refuse, Kept::Yes, false},
        {"hangs", Fault::Hang, Kept::Yes, false},
        {"answers 500", Fault::ServerError, Kept::Yes, false},
        {"answers broken JSON", Fault::MalformedJson, Kept::Yes, false},
        {"slow but in time", Fault::SlowInTime, Kept::No, true},
        {"answers too late", Fault::SlowTooLate, Kept::Either, false},
        {"request cut", Fault::CutRequest, Kept::Yes, false},
        {"answer cut", Fault::CutAnswer, Kept::Either, false},
        {"answer trickles in, in time", Fault::TrickleInTime, Kept::No, true},
        {"answer trickles in too slowly", Fault::TrickleTooLate, Kept::Either, false},
    };
    for (const UploadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("nf-up");
        _device->CreateAccountWithCloudSave(email, SaveWith(LOCAL, 500));
        const std::optional<std::string> cloudBefore = CloudBytes(email);
        TempFolder folder;
        std::unique_ptr<E2eGame> game = StartGame(folder.Path());
        game->Create();
        ASSERT_GE(FramesUntilIdle(*game), 0);
        SignInThroughProxies(*game, email);
        ASSERT_EQ(game->CurrentMarker(), LOCAL);

        _storageProxy->Arm(c.fault, UPLOAD);
        _uploads = {};
        game->SetCurrentMarker(EARNED);
        game->Sync().AllowUpload();
        game->_persistency.Save();
        EXPECT_TRUE(game->Sync().IsUploading());
        EXPECT_GE(FramesUntilIdle(*game), 0) << "the upload did not end";
        DrainLateAnswers(*game);
        _storageProxy->Clear();
        if (c.fault != Fault::Refuse) {
            EXPECT_GE(_storageProxy->Hits(), 1u);
        }
        EXPECT_EQ(_uploads._successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(_uploads._failures, c.succeeds ? 0 : 1);

        EXPECT_EQ(game->LocalMarker(email), EARNED);
        const std::string local = FileBytes(game->_persistency.GetSaveDataFilePath());
        const std::optional<std::string> cloud = CloudBytes(email);
        switch (c.oldCloudSave) {
            case Kept::Yes: EXPECT_EQ(cloud, cloudBefore); break;
            case Kept::No: EXPECT_EQ(cloud, local); break;
            case Kept::Either: EXPECT_TRUE(cloud == cloudBefore || cloud == local); break;
        }

        _uploads = {};
        game->SetCurrentMarker(EARNED + 1);
        game->Sync().AllowUpload();
        game->_persistency.Save();
        ASSERT_GE(FramesUntilIdle(*game), 0);
        EXPECT_EQ(_uploads._successes, 1);
        EXPECT_EQ(_uploads._failures, 0);
        EXPECT_EQ(game->LocalMarker(email), EARNED + 1);
        EXPECT_EQ(CloudBytes(email), FileBytes(game->_persistency.GetSaveDataFilePath()));
        EXPECT_TRUE(game->Manager().IsAuthenticated());
    }
}

// A guest creates an account, which carries their progress into it and up to the cloud. Whatever the
// backend does to one of the requests, the flow reports once, the guest's save stays as it was, the
// cloud holds the whole save or none, and once the backend is well again the player gets in: by
// creating the account again, or, when the first try did create it but never heard so, by being told
// the address is taken and signing in.
TEST_F(NetworkFaultsE2eTest, SignUpEndsOnceKeepsTheGuestSaveAndARetryGetsThePlayerIn) {
    struct SignUpCase {
        FaultCase fault;
        // What the faulted try leaves behind.
        Kept account;
        Kept cloudSave;
    };
    const std::vector<SignUpCase> cases = {
        {{"creation refused", Service::Auth, SIGN_UP, Fault::Refuse, false}, Kept::No, Kept::No},
        {{"creation hangs", Service::Auth, SIGN_UP, Fault::Hang, false}, Kept::No, Kept::No},
        {{"creation answers 500", Service::Auth, SIGN_UP, Fault::ServerError, false}, Kept::No, Kept::No},
        {{"creation answers broken JSON", Service::Auth, SIGN_UP, Fault::MalformedJson, false}, Kept::No, Kept::No},
        {{"creation slow but in time", Service::Auth, SIGN_UP, Fault::SlowInTime, true}, Kept::Yes, Kept::Yes},
        {{"creation answers too late", Service::Auth, SIGN_UP, Fault::SlowTooLate, false}, Kept::Yes, Kept::No},
        {{"creation request cut", Service::Auth, SIGN_UP, Fault::CutRequest, false}, Kept::No, Kept::No},
        {{"creation answer cut", Service::Auth, SIGN_UP, Fault::CutAnswer, false}, Kept::Yes, Kept::No},
        {{"creation answer trickles in, in time", Service::Auth, SIGN_UP, Fault::TrickleInTime, true}, Kept::Yes,
         Kept::Yes},
        {{"account look-up hangs", Service::Auth, LOOK_UP, Fault::Hang, true}, Kept::Yes, Kept::Yes},
        {{"download hangs", Service::Storage, DOWNLOAD, Fault::Hang, false}, Kept::Yes, Kept::No},
        {{"download answers 500", Service::Storage, DOWNLOAD, Fault::ServerError, false}, Kept::Yes, Kept::No},
        {{"upload answers 500", Service::Storage, UPLOAD, Fault::ServerError, true}, Kept::Yes, Kept::No},
        {{"upload answer cut", Service::Storage, UPLOAD, Fault::CutAnswer, true}, Kept::Yes, Kept::Either},
    };
    for (const SignUpCase& u : cases) {
        const FaultCase& c = u.fault;
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("nf-new");
        TempFolder folder;
        std::unique_ptr<E2eGame> game = StartGame(folder.Path());
        game->Create();
        ASSERT_GE(FramesUntilIdle(*game), 0);
        ASSERT_TRUE(game->IsLoaded());

        ProxyOf(c.service).Arm(c.fault, c.match);
        _uploads = {};
        RunFlowOnce(*game, std::make_shared<AthenticatorStepSignUp>(email, PASSWORD));
        ProxyOf(c.service).Clear();
        if (c.fault != Fault::Refuse) {
            EXPECT_GE(ProxyOf(c.service).Hits(), 1u);
        }

        EXPECT_EQ(game->_successes, c.succeeds ? 1 : 0);
        // A creation that went through starts one upload, which reports once.
        EXPECT_EQ(_uploads._successes + _uploads._failures, c.succeeds ? 1 : 0);
        EXPECT_EQ(_uploads._successes, u.cloudSave == Kept::Yes ? 1 : 0);
        EXPECT_EQ(game->Manager().IsAuthenticated(), c.succeeds);
        EXPECT_TRUE(game->IsLoaded());
        EXPECT_EQ(game->CurrentMarker(), GUEST);
        EXPECT_EQ(game->LocalMarker(""), GUEST);
        if (!c.succeeds) {
            EXPECT_EQ(game->_persistency.GetFileName(), GUEST_FILE);
        }
        const bool accountLeft = _device->AccountExists(AuthCredential::EmailPassword(email, PASSWORD));
        EXPECT_EQ(accountLeft, u.account == Kept::Yes);
        if (accountLeft) {
            const std::optional<std::string> cloud = CloudBytes(email);
            const std::optional<std::string> local = LocalBytes(*game, email);
            if (u.cloudSave == Kept::Yes) {
                EXPECT_TRUE(cloud && cloud == local);
            }
            if (u.cloudSave == Kept::No) {
                EXPECT_FALSE(cloud.has_value());
            }
            if (u.cloudSave == Kept::Either) {
                EXPECT_TRUE(!cloud || cloud == local);
            }
        }

        _uploads = {};
        if (c.succeeds) {
            // The next allowed save brings the cloud up to date.
            game->Sync().AllowUpload();
            game->_persistency.Save();
            ASSERT_GE(FramesUntilIdle(*game), 0);
        } else {
            RunFlowOnce(*game, std::make_shared<AthenticatorStepSignUp>(email, PASSWORD));
            if (accountLeft) {
                EXPECT_EQ(game->_failures, 1);
                // The sign-in screen has a text of its own for it.
                EXPECT_EQ(game->FailureCode(), SignInController::EMAIL_ALREADY_IN_USE);
                EXPECT_FALSE(game->Manager().IsAuthenticated());
                RunFlowOnce(*game, std::make_shared<AthenticatorStepSignIn>(email, PASSWORD));
            }
            EXPECT_EQ(game->_successes, 1);
        }
        EXPECT_EQ(_uploads._successes, 1);
        EXPECT_EQ(_uploads._failures, 0);
        EXPECT_TRUE(game->Manager().IsAuthenticated());
        EXPECT_EQ(game->Manager().GetUserEmail(), email);
        EXPECT_EQ(game->CurrentMarker(), GUEST);
        EXPECT_EQ(game->LocalMarker(email), GUEST);
        EXPECT_EQ(game->LocalMarker(""), GUEST);
        const std::optional<std::string> local = LocalBytes(*game, email);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(CloudBytes(email), local);
    }
}

// Google sign-in through the browser and the stand-in of Google's endpoints, for a player new to the game: the guest's
// progress becomes theirs. A fault on the way leaves the guest playing with their save untouched,
// and trying again once the backend is well gets the player in, whether or not the first try had
// already made the account.
TEST_F(NetworkFaultsE2eTest, GoogleSignInEndsOnceAndARetryGetsThePlayerIn) {
    const std::vector<FaultCase> cases = {
        {"sign-in refused", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::Refuse, false},
        {"sign-in hangs", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::Hang, false},
        {"sign-in answers 500", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::ServerError, false},
        {"sign-in answers broken JSON", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::MalformedJson, false},
        {"sign-in slow but in time", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::SlowInTime, true},
        {"sign-in answers too late", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::SlowTooLate, false},
        {"sign-in request cut", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::CutRequest, false},
        {"sign-in answer cut", Service::Auth, SIGN_IN_WITH_IDENTITY, Fault::CutAnswer, false},
        {"download hangs", Service::Storage, DOWNLOAD, Fault::Hang, false},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("nf-google");
        TempFolder folder;
        std::unique_ptr<E2eGame> game = StartGame(folder.Path());
        game->_google.PickAccount(email);
        game->Create();
        ASSERT_GE(FramesUntilIdle(*game), 0);

        ProxyOf(c.service).Arm(c.fault, c.match);
        _uploads = {};
        RunFlowOnce(*game, std::make_shared<AthenticatorStepSignInGoogle>(false));
        ProxyOf(c.service).Clear();
        if (c.fault != Fault::Refuse) {
            EXPECT_GE(ProxyOf(c.service).Hits(), 1u);
        }

        EXPECT_EQ(game->_successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(_uploads._successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(_uploads._failures, 0);
        EXPECT_EQ(game->Manager().IsAuthenticatedWithGoogle(), c.succeeds);
        EXPECT_TRUE(game->IsLoaded());
        EXPECT_EQ(game->CurrentMarker(), GUEST);
        EXPECT_EQ(game->LocalMarker(""), GUEST);
        if (!c.succeeds) {
            EXPECT_EQ(game->_persistency.GetFileName(), GUEST_FILE);
            RunFlowOnce(*game, std::make_shared<AthenticatorStepSignInGoogle>(false));
            EXPECT_EQ(game->_successes, 1);
            EXPECT_EQ(_uploads._successes, 1);
            EXPECT_EQ(_uploads._failures, 0);
        }
        EXPECT_TRUE(game->Manager().IsAuthenticatedWithGoogle());
        EXPECT_EQ(game->Manager().GetUserEmail(), email);
        EXPECT_EQ(game->CurrentMarker(), GUEST);
        EXPECT_EQ(game->LocalMarker(email), GUEST);
        const std::optional<std::string> local = LocalBytes(*game, email);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(CloudBytes(GoogleIdentity(email), email), local);
    }
}

// Deletion re-authenticates, deletes the cloud save, then the account. A failure at any step keeps
// the player signed in with their local save; only a deletion that went through removes it.
TEST_F(NetworkFaultsE2eTest, DeletionEndsOnceAndKeepsTheLocalSaveUnlessItWentThrough) {
    struct DeleteCase {
        FaultCase fault;
        Kept cloudSave;
        Kept account;
    };
    const std::vector<DeleteCase> cases = {
        {{"re-authentication refused", Service::Auth, SIGN_IN, Fault::Refuse, false}, Kept::Yes, Kept::Yes},
        {{"re-authentication hangs", Service::Auth, SIGN_IN, Fault::Hang, false}, Kept::Yes, Kept::Yes},
        {{"re-authentication answers 500", Service::Auth, SIGN_IN, Fault::ServerError, false}, Kept::Yes, Kept::Yes},
        {{"re-authentication answers broken JSON", Service::Auth, SIGN_IN, Fault::MalformedJson, false}, Kept::Yes,
         Kept::Yes},
        {{"re-authentication answer cut", Service::Auth, SIGN_IN, Fault::CutAnswer, false}, Kept::Yes, Kept::Yes},
        {{"cloud save deletion refused", Service::Storage, DELETE_SAVE, Fault::Refuse, false}, Kept::Yes, Kept::Yes},
        {{"cloud save deletion hangs", Service::Storage, DELETE_SAVE, Fault::Hang, false}, Kept::Yes, Kept::Yes},
        {{"cloud save deletion answers 500", Service::Storage, DELETE_SAVE, Fault::ServerError, false}, Kept::Yes,
         Kept::Yes},
        {{"cloud save deletion answers too late", Service::Storage, DELETE_SAVE, Fault::SlowTooLate, false}, Kept::Either,
         Kept::Yes},
        {{"account deletion hangs", Service::Auth, DELETE_ACCOUNT, Fault::Hang, false}, Kept::No, Kept::Yes},
        {{"account deletion answers 500", Service::Auth, DELETE_ACCOUNT, Fault::ServerError, false}, Kept::No,
         Kept::Yes},
        {{"account deletion answers broken JSON", Service::Auth, DELETE_ACCOUNT, Fault::MalformedJson, false}, Kept::No,
         Kept::Yes},
        {{"account deletion answer cut", Service::Auth, DELETE_ACCOUNT, Fault::CutAnswer, false}, Kept::No,
         Kept::Either},
        {{"every step slow but in time", Service::Auth, "accounts:", Fault::SlowInTime, true}, Kept::No, Kept::No},
    };
    for (const DeleteCase& d : cases) {
        const FaultCase& c = d.fault;
        SCOPED_TRACE(c.name);
        const std::string email = UniqueEmail("nf-del");
        _device->CreateAccountWithCloudSave(email, SaveWith(CLOUD, 9000));
        const std::optional<std::string> cloudBefore = CloudBytes(email);
        TempFolder folder;
        std::unique_ptr<E2eGame> game = StartGame(folder.Path());
        game->Create();
        ASSERT_GE(FramesUntilIdle(*game), 0);
        SignInThroughProxies(*game, email);
        const std::filesystem::path file = game->_persistency.GetSaveDataFilePath();
        ASSERT_EQ(game->LocalMarker(email), CLOUD);

        ProxyOf(c.service).Arm(c.fault, c.match);
        RunFlowOnce(*game, std::make_shared<AthenticatorDeleteStepSignIn>(email, PASSWORD));
        ProxyOf(c.service).Clear();
        if (c.fault != Fault::Refuse) {
            EXPECT_GE(ProxyOf(c.service).Hits(), 1u);
        }

        EXPECT_EQ(game->_successes, c.succeeds ? 1 : 0);
        EXPECT_TRUE(game->IsLoaded());
        if (c.succeeds) {
            EXPECT_FALSE(game->Manager().IsAuthenticated());
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_EQ(game->CurrentMarker(), GUEST);
        } else {
            EXPECT_TRUE(game->Manager().IsAuthenticated());
            EXPECT_EQ(game->LocalMarker(email), CLOUD);
            EXPECT_EQ(game->CurrentMarker(), CLOUD);
        }
        EXPECT_EQ(game->LocalMarker(""), GUEST);
        const bool accountLeft = _device->AccountExists(AuthCredential::EmailPassword(email, PASSWORD));
        if (d.account != Kept::Either) {
            EXPECT_EQ(accountLeft, d.account == Kept::Yes);
        }
        if (accountLeft) {
            const std::optional<std::string> cloud = CloudBytes(email);
            if (d.cloudSave == Kept::Yes) {
                EXPECT_EQ(cloud, cloudBefore);
            }
            if (d.cloudSave == Kept::No) {
                EXPECT_FALSE(cloud.has_value());
            }
            if (d.cloudSave == Kept::Either) {
                EXPECT_TRUE(!cloud || cloud == cloudBefore);
            }
        }
    }
}

}  // namespace
}  // namespace bramblewick::e2e
