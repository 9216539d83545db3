// Firebase Authentication end to end against the Authentication emulator, and against a local
// server for the answers the emulator never gives.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/firebase/OnlineTestSupport.h"
#include "platform/firebase/AuthSessionFile.h"
#include "platform/firebase/FirebaseAuthClient.h"
#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {
namespace {

using namespace std::chrono_literals;

// Long enough for the service's password rule, unlike the 123 used below, and distinctive enough
// to search for in the stored file.
constexpr const char* PASSWORD = "correct-horse-7";

// A file that cannot be opened gives an empty string, so finding something absent proves little
// unless something else is found present. The extra brackets keep the line from being read as a
// function declaration.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs one call to its end. The callback must come from Update, never from the call itself.
AuthError Await(FirebaseAuthClient& auth, const std::function<void(FirebaseAuthClient::Callback)>& start) {
    std::optional<AuthError> answer;
    start([&](const AuthError& error) { answer = error; });
    // A callback that ran inside the call would reach a caller that has not finished its own step
    // yet. This check is why the tests go through Await instead of calling the client directly.
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }, {[&] { auth.Update(); }})) << "no answer";
    return answer.value_or(AuthError{AuthErrorCode::Failure, "NO_ANSWER", 0});
}

// The emulators are shared, so accounts made by one test are still there for the next. That is why
// addresses come from UniqueEmail, while the session file lies in a folder of the fixture's own.
class FirebaseAuthClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        _hosts = SharedEmulators();
        // This stands in SetUp and not in a constructor because ASSERT returns from the function,
        // and a fatal failure here keeps the test body from running.
        ASSERT_NE(_hosts, nullptr);
        // The session folder is not created here, so saving has to create it.
        _sessionFile = _folder.Path() / "session" / "auth_session.json";
    }

    // Clients made by one test share the session file, which is how a second client can play the
    // next run of the game. The clock is passed only by the test that needs to move time.
    std::unique_ptr<FirebaseAuthClient> MakeClient(FirebaseAuthClient::Clock clock = {}) {
        return std::make_unique<FirebaseAuthClient>(EmulatorConfig(*_hosts, _sessionFile), _http, std::move(clock));
    }

    AuthError SignUp(FirebaseAuthClient& auth, const std::string& email, const std::string& password = PASSWORD) {
        // Await calls the lambda before it returns, so capturing the arguments by reference is
        // enough.
        return Await(auth, [&](auto done) { auth.SignUp(email, password, done); });
    }
    AuthError SignIn(FirebaseAuthClient& auth, const std::string& email, const std::string& password = PASSWORD) {
        return Await(auth, [&](auto done) { auth.SignInWithEmailAndPassword(email, password, done); });
    }

    const EmulatorHosts* _hosts = nullptr;
    TemporaryFolder _folder;
    std::filesystem::path _sessionFile;
    // Belongs to the fixture so that it outlives the clients, which are local to the test bodies
    // and are destroyed first.
    HttpClient _http;
};

TEST_F(FirebaseAuthClientTest, SignUpSignsInAndRemembersOnlyTheRefreshTokenInAPrivateFile) {
    auto auth = MakeClient();
    const std::string email = UniqueEmail("signup");
    const AuthError error = SignUp(*auth, email);
    ASSERT_TRUE(error.IsNone()) << error._restCode;
    const AuthUser* user = auth->CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->_email, email);
    EXPECT_FALSE(user->_localId.empty());
    EXPECT_FALSE(user->_idToken.empty());
    EXPECT_EQ(user->_providerId, "password");
    EXPECT_TRUE(user->IsLinkedWith("password"));
    EXPECT_TRUE(user->_isNewUser);

    // The word struct is needed because a function of the same name hides the type.
    struct stat info {};
    ASSERT_EQ(::stat(_sessionFile.c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the nine permission bits, and 0600 means
    // reading and writing for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string stored = ReadFile(_sessionFile);
    // Finding the refresh token first proves that the file was read, which gives the two absences
    // below their meaning.
    EXPECT_NE(stored.find(user->_refreshToken), std::string::npos);
    EXPECT_EQ(stored.find(user->_idToken), std::string::npos);
    EXPECT_EQ(stored.find(PASSWORD), std::string::npos);
}

TEST_F(FirebaseAuthClientTest, RefusedSignUpsAndSignInsCarryTheClientLibraryNumbers) {
    auto auth = MakeClient();
    const std::string taken = UniqueEmail("taken");
    ASSERT_TRUE(SignUp(*auth, taken).IsNone());
    // Signing up also signs in, so without this the checks for no current user below would fail
    // from the first row on.
    auth->SignOut();

    struct Case {
        const char* _name;
        bool _signUp;
        std::string _email;
        std::string _password;
        AuthErrorCode _expected;
    };
    const Case cases[] = {
        {"e-mail in use", true, taken, PASSWORD, AuthErrorCode::EmailAlreadyInUse},
        {"weak password", true, UniqueEmail("weak"), "123", AuthErrorCode::WeakPassword},
        {"invalid e-mail", true, "not-an-address", PASSWORD, AuthErrorCode::InvalidEmail},
        {"missing e-mail", true, "", PASSWORD, AuthErrorCode::MissingEmail},
        {"missing password", true, UniqueEmail("nopass"), "", AuthErrorCode::MissingPassword},
        {"wrong password", false, taken, "wrong-password", AuthErrorCode::WrongPassword},
        {"unknown user", false, UniqueEmail("nobody"), PASSWORD, AuthErrorCode::UserNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c._name);
        const AuthError error = c._signUp ? SignUp(*auth, c._email, c._password) : SignIn(*auth, c._email, c._password);
        EXPECT_EQ(error._code, c._expected) << error._restCode;
        // Shows that the refusal came from the service and was not made up in the client, even for
        // the empty e-mail and the empty password.
        EXPECT_EQ(error._httpStatus, 400);
        EXPECT_EQ(auth->CurrentUser(), nullptr);
        // Searching for an empty string succeeds at position 0, so the row without a password
        // would fail this check for no reason.
        if (!c._password.empty()) {
            EXPECT_EQ(error._restCode.find(c._password), std::string::npos);
        }
    }
}

TEST_F(FirebaseAuthClientTest, RememberedPlayerIsRestoredByTheNextRunAndSignOutForgetsThem) {
    std::string localId;
    // The block ends the first client's life before the next one starts, so only the session file
    // carries the player over.
    const std::string email = UniqueEmail("remember");
    {
        auto firstRun = MakeClient();
        ASSERT_TRUE(SignUp(*firstRun, email).IsNone());
        localId = firstRun->CurrentUser()->_localId;
    }
    auto nextRun = MakeClient();
    // Making a client does not sign anyone in. A remembered session is only reported until
    // RestoreSession has exchanged the stored token.
    EXPECT_EQ(nextRun->CurrentUser(), nullptr);
    EXPECT_TRUE(nextRun->HasRememberedSession());
    const AuthError restored = Await(*nextRun, [&](auto done) { nextRun->RestoreSession(done); });
    ASSERT_TRUE(restored.IsNone()) << restored._restCode;
    ASSERT_NE(nextRun->CurrentUser(), nullptr);
    EXPECT_EQ(nextRun->CurrentUser()->_localId, localId);
    EXPECT_EQ(nextRun->CurrentUser()->_email, email);
    EXPECT_TRUE(nextRun->CurrentUser()->IsLinkedWith("password"));
    // The account is the same as before but no longer new, so steps meant for the first sign-in
    // are not repeated.
    EXPECT_FALSE(nextRun->CurrentUser()->_isNewUser);

    nextRun->SignOut();
    EXPECT_EQ(nextRun->CurrentUser(), nullptr);
    // The file is already gone when SignOut returns; no Update is needed in between.
    EXPECT_FALSE(std::filesystem::exists(_sessionFile));
    auto afterSignOut = MakeClient();
    const AuthError none = Await(*afterSignOut, [&](auto done) { afterSignOut->RestoreSession(done); });
    // Having nothing to restore is an error code of its own and still arrives through Update, as
    // Await checks.
    EXPECT_EQ(none._code, AuthErrorCode::NoSignedInUser);
}

TEST_F(FirebaseAuthClientTest, OldIdTokenIsRefreshedBeforeUse) {
    // Shared ownership keeps the offset alive as long as the client holds its clock, whichever of
    // the two is destroyed first.
    auto offset = std::make_shared<std::atomic<long long>>(0);
    auto auth = MakeClient([offset] { return std::chrono::system_clock::now() + std::chrono::seconds(offset->load()); });
    ASSERT_TRUE(SignUp(*auth, UniqueEmail("refresh")).IsNone());
    const std::string first = auth->CurrentUser()->_idToken;
    ASSERT_TRUE(auth->FreshIdToken().has_value());

    // The emulator stamps tokens by the second; make sure the new one cannot be identical.
    std::this_thread::sleep_for(1100ms);
    // Two hours is past the one hour that an ID token lives, so the client has to treat the token
    // as old although the emulator's own time has hardly moved.
    offset->store(2 * 3600);
    EXPECT_FALSE(auth->FreshIdToken().has_value());
    std::optional<std::string> token;
    AuthError error;
    // The answer is only noted here; nothing is pumped before the second call, so the first
    // refresh is still under way when that one is made.
    auth->GetIdToken(false, [&](const AuthError& e, const std::string& t) { error = e, token = t; });
    // Two callers during one refresh share it.
    std::optional<std::string> second;
    auth->GetIdToken(false, [&](const AuthError&, const std::string& t) { second = t; });
    // Waits for both callbacks, since one caller being served does not prove that the other was.
    ASSERT_TRUE(PumpUntil([&] { return token && second; }, {[&] { auth->Update(); }}));
    ASSERT_TRUE(error.IsNone()) << error._restCode;
    EXPECT_NE(*token, first);
    EXPECT_EQ(*token, *second);
    EXPECT_EQ(auth->CurrentUser()->_idToken, *token);
    // The emulator stamps the new token with real time plus an hour, which is still behind the
    // shifted clock. Passing here means that the lifetime is counted on the client's clock from
    // the refresh on, not compared with the stamp in the token.
    EXPECT_TRUE(auth->FreshIdToken().has_value());
    // The file must follow the refresh, so that the next run starts from the refresh token now in
    // use.
    EXPECT_NE(ReadFile(_sessionFile).find(auth->CurrentUser()->_refreshToken), std::string::npos);
}

TEST_F(FirebaseAuthClientTest, GoogleAndAppleStandInsSignInWithTheirProviders) {
    auto auth = MakeClient();
    const std::string googleEmail = UniqueEmail("gina");
    AuthError error = Await(*auth, [&](auto done) {
        // The identity is built from the address, so each run of the test brings a new Google
        // account and _isNewUser can be true.
        auth->SignInWithCredential(AuthCredential::Google(MakeEmulatorIdpToken("g-" + googleEmail, googleEmail)), done);
    });
    ASSERT_TRUE(error.IsNone()) << error._restCode;
    EXPECT_EQ(auth->CurrentUser()->_email, googleEmail);
    EXPECT_EQ(auth->CurrentUser()->_providerId, "google.com");
    EXPECT_TRUE(auth->CurrentUser()->IsLinkedWith("google.com"));
    EXPECT_TRUE(auth->CurrentUser()->_isNewUser);

    const std::string appleEmail = UniqueEmail("abe");
    const AuthCredential apple =
        AuthCredential::OAuth("apple.com", MakeEmulatorIdpToken("a-" + appleEmail, appleEmail), "raw-nonce-0123456789abcdef");
    // The raw nonce has to travel with the token so that the service can compare it with the one
    // the token was issued for.
    EXPECT_NE(apple.IdpPostBody().find("&nonce=raw-nonce-0123456789abcdef"), std::string::npos);
    // Done while the Google player is still signed in: a successful sign-in replaces the current
    // user.
    error = Await(*auth, [&](auto done) { auth->SignInWithCredential(apple, done); });
    ASSERT_TRUE(error.IsNone()) << error._restCode;
    EXPECT_EQ(auth->CurrentUser()->_email, appleEmail);
    EXPECT_EQ(auth->CurrentUser()->_providerId, "apple.com");
    EXPECT_TRUE(auth->CurrentUser()->IsLinkedWith("apple.com"));

    // The same identity again is the same account, no longer new.
    const std::string appleId = auth->CurrentUser()->_localId;
    // After signing out, the account found below can only come from the service, not from what the
    // client still held.
    auth->SignOut();
    error = Await(*auth, [&](auto done) { auth->SignInWithCredential(apple, done); });
    ASSERT_TRUE(error.IsNone()) << error._restCode;
    EXPECT_EQ(auth->CurrentUser()->_localId, appleId);
    EXPECT_FALSE(auth->CurrentUser()->_isNewUser);
}

TEST_F(FirebaseAuthClientTest, ReauthenticationKeepsThePlayerAndRefusesSomeoneElse) {
    auto auth = MakeClient();
    const std::string other = UniqueEmail("other");
    ASSERT_TRUE(SignUp(*auth, other).IsNone());
    const std::string email = UniqueEmail("reauth");
    // The second sign-up takes the place of the first, which leaves the other account existing
    // with a valid password but not signed in.
    ASSERT_TRUE(SignUp(*auth, email).IsNone());
    const std::string localId = auth->CurrentUser()->_localId;

    AuthError error = Await(*auth, [&](auto done) {
        auth->Reauthenticate(AuthCredential::EmailPassword(email, PASSWORD), done);
    });
    ASSERT_TRUE(error.IsNone()) << error._restCode;
    EXPECT_EQ(auth->CurrentUser()->_localId, localId);

    // The credential itself is right, so the service accepts it; the mismatch lies in the account
    // it belongs to. The player and the session must stay as they were.
    error = Await(*auth, [&](auto done) { auth->Reauthenticate(AuthCredential::EmailPassword(other, PASSWORD), done); });
    EXPECT_EQ(error._code, AuthErrorCode::UserMismatch);
    EXPECT_EQ(auth->CurrentUser()->_localId, localId);

    // A wrong password is told apart from a wrong player, and a failed attempt does not sign the
    // player out.
    error = Await(*auth, [&](auto done) { auth->Reauthenticate(AuthCredential::EmailPassword(email, "nope-nope"), done); });
    EXPECT_EQ(error._code, AuthErrorCode::WrongPassword);
    EXPECT_EQ(auth->CurrentUser()->_localId, localId);
}

TEST_F(FirebaseAuthClientTest, DeletedAccountIsGoneAndItsRememberedSessionToo) {
    auto auth = MakeClient();
    const std::string email = UniqueEmail("delete");
    ASSERT_TRUE(SignUp(*auth, email).IsNone());
    // Copied now, because CurrentUser is null once the account is deleted and the token is needed
    // again below.
    const std::string refreshToken = auth->CurrentUser()->_refreshToken;
    const AuthError deleted = Await(*auth, [&](auto done) { auth->DeleteUser(done); });
    ASSERT_TRUE(deleted.IsNone()) << deleted._restCode;
    EXPECT_EQ(auth->CurrentUser(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(_sessionFile));
    EXPECT_EQ(SignIn(*auth, email)._code, AuthErrorCode::UserNotFound);

    // A session file left over from before the deletion is revoked and forgotten.
    std::string ignored;
    // Puts back a file with the token of the deleted account. Its local ID is made up, so the
    // outcome rests on the token.
    ASSERT_TRUE(AuthSessionFile::Save(_sessionFile, {"someone", email, refreshToken}, ignored));
    const AuthError restored = Await(*auth, [&](auto done) { auth->RestoreSession(done); });
    EXPECT_EQ(restored._code, AuthErrorCode::InvalidUserToken) << restored._restCode;
    EXPECT_EQ(auth->CurrentUser(), nullptr);
    // A refusal by the service removes the file, so the next run does not try the dead token
    // again. The test with the stopped emulators shows the opposite for a network error.
    EXPECT_FALSE(std::filesystem::exists(_sessionFile));

    const AuthError nobody = Await(*auth, [&](auto done) { auth->DeleteUser(done); });
    EXPECT_EQ(nobody._code, AuthErrorCode::NoSignedInUser);
}

TEST_F(FirebaseAuthClientTest, BackendThatGoesAwayEndsCallsWithANetworkError) {
    // A set of its own, because stopping the shared emulators would fail the tests that run
    // afterwards.
    EmulatorProcess ownEmulators;
    FirebaseConfig config = EmulatorConfig(ownEmulators.Hosts(), _sessionFile);
    FirebaseAuthClient auth(config, _http);
    ASSERT_TRUE(SignUp(auth, UniqueEmail("vanishing")).IsNone());
    ownEmulators.Stop();
    // The failed sign-in is for a new address, yet it must leave the earlier player signed in, as
    // the end of the test checks.
    EXPECT_EQ(SignIn(auth, UniqueEmail("vanishing"))._code, AuthErrorCode::NetworkRequestFailed);
    std::optional<AuthError> tokenError;
    // With true a refresh is forced. The token is only moments old, so without it the client could
    // answer from memory and never notice that the service is gone.
    auth.GetIdToken(true, [&](const AuthError& e, const std::string&) { tokenError = e; });
    ASSERT_TRUE(PumpUntil([&] { return tokenError.has_value(); }, {[&] { auth.Update(); }}));
    EXPECT_EQ(tokenError->_code, AuthErrorCode::NetworkRequestFailed);
    // Unreachable is not revoked: the player stays signed in for when the service is back.
    EXPECT_NE(auth.CurrentUser(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(_sessionFile));
}

// Answers the emulator never gives: server errors, broken JSON, silence.
TEST(FirebaseAuthClientFaults, BrokenBackendsGiveErrorsNotCrashes) {
    struct Case {
        const char* _name;
        LocalHttpReply _reply;
        AuthErrorCode _expected;
        const char* _restCode;
    };
    // A code is taken only from an answer of the right shape: the row with EMAIL_EXISTS as a bare
    // string gives HTTP_400 and not that code. The last row sends 3 MiB inside otherwise valid
    // JSON, so it is the size that ends it and not the parser. Both the hang and the broken
    // connection end as network errors.
    const Case cases[] = {
        {"server error", LocalHttpReply::Text(500, "<html>oops</html>"), AuthErrorCode::Failure, "HTTP_500"},
        {"not JSON", LocalHttpReply::Json(200, "{\"idToken\": tru"), AuthErrorCode::Failure, "MALFORMED_RESPONSE"},
        {"JSON of the wrong shape", LocalHttpReply::Json(200, R"(["idToken"])"), AuthErrorCode::Failure,
         "MALFORMED_RESPONSE"},
        {"no tokens", LocalHttpReply::Json(200, R"({"localId":"x"})"), AuthErrorCode::Failure, "MALFORMED_RESPONSE"},
        {"error of the wrong shape", LocalHttpReply::Json(400, R"({"error":"EMAIL_EXISTS"})"), AuthErrorCode::Failure,
         "HTTP_400"},
        {"hang", LocalHttpReply::Hang(), AuthErrorCode::NetworkRequestFailed, "NETWORK_ERROR"},
        {"broken off", LocalHttpReply::CloseAtOnce(), AuthErrorCode::NetworkRequestFailed, "NETWORK_ERROR"},
        {"missing e-mail", LocalHttpReply::Json(400, R"({"error":{"code":400,"message":"MISSING_EMAIL"}})"),
         AuthErrorCode::MissingEmail, "MISSING_EMAIL"},
        {"endless answer", LocalHttpReply::Json(200, "{\"idToken\":\"" + std::string(3 * 1024 * 1024, 'x') + "\"}"),
         AuthErrorCode::Failure, "RESPONSE_TOO_LARGE"},
    };
    HttpClient http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c._name);
        // A server for each row, so an answer left hanging cannot affect the next one. The handler
        // refers to c, which lives until the end of the loop body.
        LocalHttpServer server([&](const LocalHttpRequest&) { return c._reply; });
        // Only the silent server makes the client wait out its whole time limit, so the limit is
        // chosen by this flag.
        const bool hangs = c._reply._behaviour == LocalHttpReply::Behaviour::Hang;
        FirebaseAuthClient auth(LocalServerConfig(server.HostPort(), TotalTimeoutFor(hangs)), http);
        const AuthError error = Await(auth, [&](auto done) { auth.SignInWithEmailAndPassword("a@b.com", "pw-secret", done); });
        EXPECT_EQ(error._code, c._expected);
        EXPECT_EQ(error._restCode, c._restCode);
        EXPECT_EQ(auth.CurrentUser(), nullptr);
    }

    // Nothing listens on this port, so the connection is refused, in contrast to the server above
    // that accepts and stays silent.
    FirebaseConfig refused = LocalServerConfig("127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
    FirebaseAuthClient offline(refused, http);
    EXPECT_EQ(Await(offline, [&](auto done) { offline.SignUp("a@b.com", "pw-secret", done); })._code,
              AuthErrorCode::NetworkRequestFailed);

    // An empty configuration has no service to ask. The error still comes through the callback,
    // and it differs from a network error, which could pass by itself.
    FirebaseAuthClient unconfigured(FirebaseConfig{}, http);
    EXPECT_EQ(Await(unconfigured, [&](auto done) { unconfigured.SignUp("a@b.com", "pw-secret", done); })._code,
              AuthErrorCode::ApiNotAvailable);
}

TEST(AuthSessionFileTest, DamagedOrMissingFilesAreNoSession) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "s.json";
    EXPECT_FALSE(AuthSessionFile::Load(path).has_value());
    // Opening the file again empties it, so each write replaces the one before. This one breaks
    // off in the middle of the JSON; the next is valid JSON but lacks the refresh token, without
    // which nothing can be restored.
    std::ofstream(path) << "{\"refreshToken\": ";
    EXPECT_FALSE(AuthSessionFile::Load(path).has_value());
    std::ofstream(path) << R"({"email":"a@b.com"})";
    EXPECT_FALSE(AuthSessionFile::Load(path).has_value());
    std::string error;
    // Saving works over the damaged file, so a broken session does not stand in the way of the
    // next sign-in. The fields are given in the order local ID, e-mail, refresh token.
    ASSERT_TRUE(AuthSessionFile::Save(path, {"id", "a@b.com", "rt"}, error)) << error;
    const auto loaded = AuthSessionFile::Load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->_refreshToken, "rt");
    EXPECT_EQ(loaded->_email, "a@b.com");
    EXPECT_EQ(loaded->_localId, "id");
}

TEST(AuthSessionFileTest, APipeOrAFolderAtTheNameIsNoSessionAndNeverWaitedOn) {
    TemporaryFolder folder;
    const auto pipe = folder.Path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // An ordinary open for reading would wait here for a writer that never comes, so returning at
    // all is half of what is tested.
    EXPECT_FALSE(AuthSessionFile::Load(pipe).has_value());
    std::filesystem::create_directory(folder.Path() / "folder.json");
    EXPECT_FALSE(AuthSessionFile::Load(folder.Path() / "folder.json").has_value());
}

TEST(AuthSessionFileTest, LoadingTakesAwayTheRightsOfOthers) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "s.json";
    // The refresh token alone makes a session; the local ID and the e-mail may be missing.
    std::ofstream(path) << R"({"refreshToken":"rt"})";
    // Set explicitly, because the rights of a new file depend on the umask of whoever runs the
    // test.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_TRUE(AuthSessionFile::Load(path).has_value());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Loading, not only saving, narrows 0644 to 0600, so a file that was copied or made with wider
    // rights is corrected at its next use.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace bramblewick
