// Cloud Storage end to end against the Storage emulator and its access rule, and against a local
// server for the faults.
#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/firebase/OnlineTestSupport.h"
#include "platform/firebase/FirebaseStorageClient.h"
#include "platform/net/UrlEncoding.h"
#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {
namespace {

using namespace std::chrono_literals;

// Default download limit in bytes, small enough that a test can cheaply store an object one byte
// over it.
constexpr std::size_t SAVE_LIMIT = 1024;

// Copies every char, zero bytes included, and keeps its bit pattern, so binary content can be
// compared as well as text.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string SaveObject(const std::string& email) {
    return "UserData/" + email + ".json";
}

// Pairs an auth client whose clock the tests can move with a storage client that takes its tokens
// from it, both against the shared emulators.
class FirebaseStorageClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        _hosts = SharedEmulators();
        ASSERT_NE(_hosts, nullptr);
        // The clock function holds its own reference to the offset, so the value lives as long as
        // the auth client may read it. It is atomic so that a test can change it while the clock
        // is in use.
        _offset = std::make_shared<std::atomic<long long>>(0);
        const FirebaseConfig config = EmulatorConfig(*_hosts);
        // Real time plus the offset in seconds: 0 leaves the clock right, 7200 puts it two hours
        // ahead.
        _auth = std::make_unique<FirebaseAuthClient>(config, _http, [offset = _offset] {
            return std::chrono::system_clock::now() + std::chrono::seconds(offset->load());
        });
        _storage = std::make_unique<FirebaseStorageClient>(config, _http, _auth.get());
    }

    // A storage request may have to wait for auth to renew the token, so waits pump both clients;
    // with storage alone such a request would not finish.
    void Frame() {
        _auth->Update();
        _storage->Update();
    }

    // Signing up while another player is signed in replaces that player, which the access rule
    // test uses to change sides.
    void SignUp(const std::string& email) {
        std::optional<AuthError> error;
        _auth->SignUp(email, "storage-pass-1", [&](const AuthError& e) { error = e; });
        ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }, {[&] { Frame(); }}));
        ASSERT_TRUE(error->IsNone()) << error->_restCode;
    }

    // Turns a callback call into a plain return value by pumping Frame until the answer is there.
    // It also checks that the callback does not run inside the call itself.
    StorageResult Await(const std::function<void(FirebaseStorageClient::Callback)>& start) {
        std::optional<StorageResult> answer;
        start([&](StorageResult&& result) { answer = std::move(result); });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, {[&] { Frame(); }})) << "no answer";
        // Gives the caller something to read after a timeout; the failed check above already marks
        // the test as failed.
        if (!answer) answer.emplace()._error._code = StorageErrorCode::Unknown;
        return std::move(*answer);
    }

    StorageResult Download(const std::string& name, std::size_t limit = SAVE_LIMIT) {
        return Await([&](auto done) { _storage->Download(name, limit, done); });
    }
    StorageResult Upload(const std::string& name, const std::string& text) {
        return Await([&](auto done) { _storage->UploadBytes(name, Bytes(text), done); });
    }

    // Writes past the rules, as an administrator of the project would.
    void SeedAsOwner(const std::string& name, const std::string& text) {
        // The request goes straight through HttpClient and blocks until it is done, so neither the
        // signed-in player nor the storage client plays a part. "Bearer owner" is the emulator's
        // administrator credential.
        HttpRequest request;
        request._method = HttpMethod::Post;
        request._url = EmulatorConfig(*_hosts).StorageObjectsUrl() + "?name=" + UrlEncodeComponent(name);
        request._headers = {{"Authorization", "Bearer owner"}, {"Content-Type", "application/json"}};
        request._body = text;
        ASSERT_TRUE(_http.Perform(request).IsSuccess());
    }

    const EmulatorHosts* _hosts = nullptr;
    HttpClient _http;
    std::shared_ptr<std::atomic<long long>> _offset;
    std::unique_ptr<FirebaseAuthClient> _auth;
    // Destroyed before _auth and _http, which it was given at construction.
    std::unique_ptr<FirebaseStorageClient> _storage;
};

TEST_F(FirebaseStorageClientTest, PlayerUploadsDownloadsAndDeletesTheirOwnSave) {
    // A '+' and an '@' must reach the service as part of one object name.
    const std::string email = UniqueEmail("p+q");
    SignUp(email);
    const std::string object = SaveObject(email);

    const std::string save = R"({"gamePlayTime": 1234, "level": 7})";
    const StorageResult uploaded = Upload(object, save);
    ASSERT_TRUE(uploaded.IsSuccess()) << uploaded._error._message;
    // The stored name must match character for character; a '+' decoded as a space on the way
    // would show up here.
    EXPECT_EQ(uploaded._metadata._name, object);
    EXPECT_EQ(uploaded._metadata._size, save.size());
    EXPECT_EQ(uploaded._metadata._bucket, TEST_BUCKET);

    const StorageResult downloaded = Download(object);
    ASSERT_TRUE(downloaded.IsSuccess()) << downloaded._error._message;
    EXPECT_EQ(downloaded._bytes, Bytes(save));

    const StorageResult deleted = Await([&](auto done) { _storage->Delete(object, done); });
    EXPECT_TRUE(deleted.IsSuccess()) << deleted._error._message;
    EXPECT_EQ(Download(object)._error._code, StorageErrorCode::ObjectNotFound);
    // Deleting an object that is already gone is reported as an error, with -13010 as the number
    // for a missing object.
    EXPECT_EQ(Await([&](auto done) { _storage->Delete(object, done); })._error.ErrorCode(), -13010);
}

TEST_F(FirebaseStorageClientTest, UploadedFileHoldsExactlyTheFileBytes) {
    const std::string email = UniqueEmail("file");
    SignUp(email);
    TemporaryFolder folder;
    const auto file = folder.Path() / "save.json";
    std::string bytes;
    // All 256 byte values, among them zero and both line-end characters, so any text conversion or
    // stop at a zero byte would change the result.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the upload reads it.
    std::ofstream(file, std::ios::binary) << bytes;

    const StorageResult uploaded = Await([&](auto done) { _storage->UploadFile(SaveObject(email), file, done); });
    ASSERT_TRUE(uploaded.IsSuccess()) << uploaded._error._message;
    EXPECT_EQ(Download(SaveObject(email))._bytes, Bytes(bytes));

    // A missing local file gives Unknown rather than ObjectNotFound, which stands for an object
    // missing from the bucket.
    const StorageResult missing = Await([&](auto done) { _storage->UploadFile(SaveObject(email), folder.Path() / "none", done); });
    EXPECT_EQ(missing._error._code, StorageErrorCode::Unknown);
    // A pipe at the file's name fails at once instead of holding the worker until someone writes.
    const auto pipe = folder.Path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const StorageResult piped = Await([&](auto done) { _storage->UploadFile(SaveObject(email), pipe, done); });
    EXPECT_EQ(piped._error._code, StorageErrorCode::Unknown);
    EXPECT_NE(piped._error._message.find("not a regular file (a named pipe)"), std::string::npos) << piped._error._message;
    // Neither failed upload may touch the stored object, so the bytes of the first upload must
    // still be there.
    EXPECT_EQ(Download(SaveObject(email))._bytes, Bytes(bytes));
}

// The limit is inclusive: 1024 bytes pass with a limit of 1024, and 1025 bytes fail.
TEST_F(FirebaseStorageClientTest, DownloadLimitAllowsExactlyTheLimit) {
    const std::string email = UniqueEmail("limit");
    SignUp(email);
    const std::string object = SaveObject(email);
    ASSERT_TRUE(Upload(object, std::string(SAVE_LIMIT, 'a')).IsSuccess());
    const StorageResult atLimit = Download(object);
    ASSERT_TRUE(atLimit.IsSuccess()) << atLimit._error._message;
    EXPECT_EQ(atLimit._bytes.size(), SAVE_LIMIT);

    ASSERT_TRUE(Upload(object, std::string(SAVE_LIMIT + 1, 'a')).IsSuccess());
    const StorageResult over = Download(object);
    EXPECT_EQ(over._error.ErrorCode(), -13032);
    // An oversized download hands over no partial data that a caller could take for a whole save.
    EXPECT_TRUE(over._bytes.empty());
    // No limit at all does not exist: 0 takes only an empty object.
    EXPECT_EQ(Download(object, 0)._error.ErrorCode(), -13032);
}

TEST_F(FirebaseStorageClientTest, AccessRuleKeepsPlayersToTheirOwnSave) {
    const std::string victim = UniqueEmail("victim");
    SignUp(victim);
    ASSERT_TRUE(Upload(SaveObject(victim), "mine").IsSuccess());

    // From here on the current token belongs to another player, so the same object name must now
    // be refused for reading, writing and deleting.
    SignUp(UniqueEmail("intruder"));
    EXPECT_EQ(Download(SaveObject(victim))._error._code, StorageErrorCode::Unauthorized);
    EXPECT_EQ(Upload(SaveObject(victim), "overwritten")._error._code, StorageErrorCode::Unauthorized);
    EXPECT_EQ(Await([&](auto done) { _storage->Delete(SaveObject(victim), done); })._error._code,
              StorageErrorCode::Unauthorized);
    // A name outside the known folders is refused even though it belongs to nobody else.
    EXPECT_EQ(Upload("Elsewhere/file.json", "x")._error.ErrorCode(), -13021);

    _auth->SignOut();
    EXPECT_EQ(Download(SaveObject(victim))._error._code, StorageErrorCode::Unauthorized);
    // Players cannot write here, as the upload below shows, so the object is put in place as
    // owner. Reading it has to work while signed out.
    SeedAsOwner("ServerConfig/server_config.json", R"({"encodingType": 7, "uploadBloquedInSeconds": 300})");
    const StorageResult config = Download("ServerConfig/server_config.json");
    ASSERT_TRUE(config.IsSuccess()) << config._error._message;
    EXPECT_EQ(config._bytes, Bytes(R"({"encodingType": 7, "uploadBloquedInSeconds": 300})"));
    EXPECT_EQ(Upload("ServerConfig/server_config.json", "{}")._error._code, StorageErrorCode::Unauthorized);

    // This address begins with the victim's whole address, so a rule that compared only the
    // beginning would let it in.
    SignUp(victim + ".other");
    EXPECT_EQ(Download(SaveObject(victim))._error._code, StorageErrorCode::Unauthorized);
}

// Auth stays on the emulator, so the renewal is real, while storage talks to a local server that
// records the header it receives.
TEST_F(FirebaseStorageClientTest, OldIdTokenIsRenewedBeforeTheRequest) {
    // Storage on a local server, so that we see which token the request carries.
    std::mutex mutex;
    std::string authorization;
    LocalHttpServer server([&](const LocalHttpRequest& request) {
        // The handler writes authorization while the test reads it further down, so both sides
        // take the lock.
        std::lock_guard<std::mutex> lock(mutex);
        authorization = request.Header("Authorization");
        // An upload checks the answer against what it sent, so the name must be the one uploaded
        // and the size 5, the length of "fresh".
        return LocalHttpReply::Json(200, R"({"name":"UserData/x.json","size":"5"})");
    });
    FirebaseConfig config = EmulatorConfig(*_hosts);
    config._storageEmulatorHost = server.HostPort();
    FirebaseStorageClient storage(config, _http, _auth.get());
    SignUp(UniqueEmail("renew"));
    const std::string before = _auth->CurrentUser()->_idToken;
    // The emulator stamps tokens by the second; make sure the renewed one differs.
    std::this_thread::sleep_for(1100ms);
    // 7200 seconds ahead is past the one-hour life of an ID token, so the auth client takes the
    // token it holds for expired.
    _offset->store(2 * 3600);

    std::optional<StorageResult> result;
    storage.UploadBytes("UserData/x.json", Bytes("fresh"), [&](StorageResult&& r) { result = std::move(r); });
    // Both clients need pumping: auth to fetch the new token, storage to send the upload with it.
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, {[&] { _auth->Update(); }, [&] { storage.Update(); }}));
    ASSERT_TRUE(result->IsSuccess()) << result->_error._message;
    const std::string after = _auth->CurrentUser()->_idToken;
    EXPECT_NE(after, before);
    std::lock_guard<std::mutex> lock(mutex);
    // Comparing with the token held afterwards shows that the upload waited for the renewal
    // instead of going out with the old one.
    EXPECT_EQ(authorization, "Firebase " + after);
}

// Starts emulators of its own, because stopping the shared ones would break the other tests.
TEST_F(FirebaseStorageClientTest, StoppedBackendEndsRequestsWithRetryLimitExceeded) {
    EmulatorProcess ownEmulators;
    const FirebaseConfig config = EmulatorConfig(ownEmulators.Hosts());
    FirebaseAuthClient auth(config, _http);
    FirebaseStorageClient storage(config, _http, &auth);
    const std::string email = UniqueEmail("stopped");
    std::optional<AuthError> signedUp;
    auth.SignUp(email, "storage-pass-1", [&](const AuthError& e) { signedUp = e; });
    ASSERT_TRUE(PumpUntil([&] { return signedUp.has_value(); }, {[&] { auth.Update(); }}));
    ASSERT_TRUE(signedUp->IsNone());

    // Stopped only after the sign-up, so the client already holds a fresh token and it is the
    // storage request that meets the dead backend.
    ownEmulators.Stop();
    std::optional<StorageResult> result;
    storage.Download(SaveObject(email), SAVE_LIMIT, [&](StorageResult&& r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, {[&] { auth.Update(); }, [&] { storage.Update(); }}));
    EXPECT_EQ(result->_error.ErrorCode(), -13030);
}

// Runs each operation against one fixed reply and checks the storage error it becomes, with a new
// server and client for every case.
TEST(FirebaseStorageClientFaults, BrokenBackendsGiveStorageErrors) {
    enum class Operation { Download, Upload, Delete };
    struct Case {
        const char* _name;
        Operation _operation;
        LocalHttpReply _reply;
        StorageErrorCode _expected;
    };
    // An answer far beyond anything the operation needs; it must end the transfer, not fill memory.
    const std::string endless(8 << 20, 'x');
    // An upload's 200 is not enough by itself: the metadata must parse and must name the uploaded
    // object. The accepted case has that name and size 4, the length of "save". Uploads and
    // deletes also cap the size of their answer, though the caller passes no limit.
    const Case cases[] = {
        {"server error", Operation::Download, LocalHttpReply::Text(500, "oops"), StorageErrorCode::Unknown},
        {"unauthenticated", Operation::Download, LocalHttpReply::Json(401, "{}"), StorageErrorCode::Unauthenticated},
        {"hang", Operation::Download, LocalHttpReply::Hang(), StorageErrorCode::RetryLimitExceeded},
        {"broken off", Operation::Download, LocalHttpReply::CloseAtOnce(), StorageErrorCode::RetryLimitExceeded},
        {"slow but whole", Operation::Download, LocalHttpReply::Trickle(200, "slow-save", 1, 20ms), StorageErrorCode::None},
        {"metadata not JSON", Operation::Upload, LocalHttpReply::Json(200, "{\"name\":"), StorageErrorCode::Unknown},
        {"metadata of another object", Operation::Upload, LocalHttpReply::Json(200, R"({"name":"x","size":"4"})"),
         StorageErrorCode::NonMatchingChecksum},
        {"metadata as stored", Operation::Upload,
         LocalHttpReply::Json(200, R"({"name":"UserData/a@b.com.json","size":"4"})"), StorageErrorCode::None},
        {"endless metadata", Operation::Upload, LocalHttpReply::Trickle(200, endless, 64 * 1024, 0ms),
         StorageErrorCode::DownloadSizeExceeded},
        {"deleted", Operation::Delete, LocalHttpReply::Json(204, ""), StorageErrorCode::None},
        {"delete not found", Operation::Delete, LocalHttpReply::Json(404, "{}"), StorageErrorCode::ObjectNotFound},
        {"endless delete answer", Operation::Delete, LocalHttpReply::Trickle(200, endless, 64 * 1024, 0ms),
         StorageErrorCode::DownloadSizeExceeded},
    };
    HttpClient http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c._name);
        LocalHttpServer server([&](const LocalHttpRequest&) { return c._reply; });
        // Only the hanging server makes the client wait out its whole timeout, so the timeout is
        // chosen by case.
        const bool hangs = c._reply._behaviour == LocalHttpReply::Behaviour::Hang;
        FirebaseStorageClient storage(LocalServerConfig(server.HostPort(), TotalTimeoutFor(hangs)), http, nullptr);
        std::optional<StorageResult> result;
        // Each round has its own empty result, so an answer from an earlier case cannot satisfy
        // this one.
        const auto done = [&](StorageResult&& r) { result = std::move(r); };
        switch (c._operation) {
            case Operation::Download: storage.Download("UserData/a@b.com.json", SAVE_LIMIT, done); break;
            case Operation::Upload: storage.UploadBytes("UserData/a@b.com.json", Bytes("save"), done); break;
            case Operation::Delete: storage.Delete("UserData/a@b.com.json", done); break;
        }
        ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, {[&] { storage.Update(); }}));
        EXPECT_EQ(result->_error._code, c._expected) << result->_error._message;
        // Every failure must come with a message for the log; success has none to give.
        if (c._expected != StorageErrorCode::None) {
            EXPECT_FALSE(result->_error._message.empty());
        }
    }

    FirebaseStorageClient unconfigured(FirebaseConfig{}, http, nullptr);
    std::optional<StorageResult> result;
    unconfigured.Download("x", SAVE_LIMIT, [&](StorageResult&& r) { result = std::move(r); });
    // Even an error known from the start, here a config without a bucket, must not call back
    // inside Download.
    EXPECT_FALSE(result.has_value());
    // One Update is enough, since there is no transfer to wait for.
    unconfigured.Update();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->_error._code, StorageErrorCode::BucketNotFound);
}

TEST(FirebaseStorageClientFaults, RequestsSendTheObjectNameAsOneSegmentAndTheTokenAsAHeader) {
    std::mutex mutex;
    std::vector<LocalHttpRequest> seen;
    LocalHttpServer server([&](const LocalHttpRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(request);
        // Any definite answer would do to end the call; a 404 also shows below that a missing
        // object is not asked for again.
        return LocalHttpReply::Text(404, "Not Found");
    });
    HttpClient http;
    FirebaseStorageClient storage(LocalServerConfig(server.HostPort()), http, nullptr);
    std::optional<StorageResult> result;
    storage.Download("UserData/w@x.com.json", SAVE_LIMIT, [&](StorageResult&& r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, {[&] { storage.Update(); }}));
    // The server's handler writes seen under this lock, so the test reads it under the same one.
    std::lock_guard<std::mutex> lock(mutex);
    // Exactly one request: the 404 is final and causes no retry.
    ASSERT_EQ(seen.size(), 1u);
    // The '/' becomes %2F and the '@' becomes %40, so the whole object name stays one path
    // segment; a raw slash would split it in two.
    EXPECT_EQ(seen[0]._target, "/v0/b/demo-bramblewick.appspot.com/o/UserData%2Fw%40x.com.json?alt=media");
    // The client was built without an auth client, so it has no token to send and the header stays
    // empty.
    EXPECT_EQ(seen[0].Header("Authorization"), "");
    EXPECT_EQ(result->_error._code, StorageErrorCode::ObjectNotFound);
}

}  // namespace
}  // namespace bramblewick
