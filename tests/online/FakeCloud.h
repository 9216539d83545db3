/*
 * Keeps accounts, objects and database nodes in plain maps and works out an answer only when its
 * completion is delivered, so what a test changes between call and delivery still counts.
 * Authentication, storage, database and the dependency check share one CompletionQueue and answer
 * in the order they were asked. Google and Apple have queues of their own, which holding the cloud
 * queue does not stop. An identity token travels from a sign-in component through IdpToken to
 * FakeAuth, which takes it apart again and checks provider and nonce.
 */
#pragma once
// Scripted stand-ins for the cloud: an authentication backend with accounts, a storage bucket and a
// database, Google sign-in, the Apple component and reachability. Completions wait in a queue and
// are handed over by the platform's Update, as the real clients do on the frame loop; a test can
// hold them back to see what happens in between.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/IFirebasePlatform.h"
#include "online/IGoogleSignIn.h"
#include "online/IInternetReachability.h"
#include "online/IOnlineNotices.h"
#include "online/ISignInWithApple.h"
#include "online/Nonce.h"

namespace bramblewick::test {

// The authentication error numbers the screens know.
namespace AuthCode {
constexpr int EMAIL_IN_USE = 8;
constexpr int INVALID_EMAIL = 11;
constexpr int WRONG_PASSWORD = 12;
constexpr int USER_NOT_FOUND = 14;
constexpr int USER_MISMATCH = 22;
constexpr int WEAK_PASSWORD = 23;
constexpr int INVALID_CREDENTIAL = 4;
}  // namespace AuthCode

// First in, first out. Completions run inside Deliver, on the thread that calls it.
class CompletionQueue {
public:
    // Does not run the completion here, so the caller finishes its own work before the answer
    // arrives.
    void Push(std::function<void()> completion) { _queue.push_back(std::move(completion)); }
    // Hands over what was queued before this call; what those completions queue waits a frame.
    void Deliver() {
        // While held, the queue keeps everything. Lifting the hold delivers nothing by itself; the
        // next Deliver does.
        if (_held) return;
        std::deque<std::function<void()>> now;
        // The batch is moved out first because a completion may push again, which would invalidate
        // the iteration over the deque. If A queues B, the first Deliver runs A and the second
        // runs B. A Hold or Clear made by a completion does not stop the rest of its batch.
        now.swap(_queue);
        for (auto& completion : now) completion();
    }
    void Hold(bool held) { _held = held; }
    // The answers in flight are lost, as they are when the game stops.
    void Clear() { _queue.clear(); }
    // A batch being delivered is no longer counted, only what waits for the next call.
    std::size_t Pending() const { return _queue.size(); }

private:
    std::deque<std::function<void()>> _queue;
    bool _held = false;
};

inline TaskOutcome AuthError(int code) { return TaskOutcome::Failure(FirebaseException{code, "auth error " + std::to_string(code)}); }
// Carries both the storage code and the HTTP status, as the two are separate fields of the
// exception.
inline TaskOutcome StorageError(int code, int http) {
    return TaskOutcome::Failure(StorageException{code, http, "storage error " + std::to_string(code)});
}

// ID tokens of the stand-in identity providers: "<provider>|<email>|<hashed nonce>".
inline std::string IdpToken(const std::string& provider, const std::string& email, const std::string& hashedNonce = "") {
    return provider + "|" + email + "|" + hashedNonce;
}

// Accounts are keyed by e-mail. _current is who is signed in now and _remembered is who comes back
// after a restart: ForgetCurrent leaves _remembered alone, SignOut clears both.
class FakeAuth final : public IFirebaseAuth {
public:
    // The first provider is the one a restored player is signed in with, so the list must not be
    // empty for a remembered account.
    struct Account {
        std::string _password;
        std::string _userId;
        std::vector<std::string> _providers;
    };

    // The queue is borrowed and must outlive this object.
    explicit FakeAuth(CompletionQueue& queue) : _queue(queue) {}

    void AddAccount(const std::string& email, const std::string& password, std::vector<std::string> providers = {"password"}) {
        _accounts[email] = Account{password, "uid-" + email, std::move(providers)};
    }
    bool HasAccount(const std::string& email) const { return _accounts.count(email) != 0; }
    // Signed in during an earlier run: restored by the dependency check.
    void Remember(const std::string& email) { _remembered = email; }
    // The game stopped: only a remembered player is signed in when it starts again.
    void ForgetCurrent() { _current.reset(); }
    void RestoreRemembered() {
        // Does nothing when nobody is remembered or when the account has been deleted since.
        if (_remembered && HasAccount(*_remembered)) SetCurrent(*_remembered, _accounts[*_remembered]._providers.front());
    }

    // The pointer looks into _current, so it must not be kept across a sign-out or a deletion.
    const FirebaseUser* CurrentUser() const override { return _current ? &*_current : nullptr; }

    void SignInWithCredential(const FirebaseCredential& credential, Completion onCompleted) override {
        ++_calls;
        // The call is counted, but no credential is recorded and nothing is queued, so onCompleted
        // will not run after the throw.
        if (_throwOnSignIn) throw std::runtime_error("the sign-in could not be sent");
        _lastCredential = credential;
        // The credential is copied because the caller's reference may be gone by delivery. An
        // account added while the answer is held is still found.
        _queue.Push([this, credential, onCompleted] { onCompleted(SignIn(credential, false)); });
    }
    void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                        Completion onCompleted) override {
        ++_calls;
        // The checks run in order and the first that fails decides the code: a taken e-mail with a
        // short password reports EMAIL_IN_USE, not WEAK_PASSWORD. Each return hands over exactly
        // one answer.
        _queue.Push([this, email, password, onCompleted] {
            if (email.empty()) return onCompleted(AuthError(AuthCode::INVALID_EMAIL));
            if (email.find('@') == std::string::npos) return onCompleted(AuthError(AuthCode::INVALID_EMAIL));
            if (HasAccount(email)) return onCompleted(AuthError(AuthCode::EMAIL_IN_USE));
            // Five characters are refused, six are accepted.
            if (password.size() < 6) return onCompleted(AuthError(AuthCode::WEAK_PASSWORD));
            AddAccount(email, password);
            // The new account is signed in at once but not remembered for the next run.
            SetCurrent(email, "password");
            onCompleted(TaskOutcome::Success());
        });
    }
    void Reauthenticate(const FirebaseCredential& credential, Completion onCompleted) override {
        ++_calls;
        _lastCredential = credential;
        // The same checks as a sign-in, plus the rule that the credential must belong to the
        // player already signed in.
        _queue.Push([this, credential, onCompleted] { onCompleted(SignIn(credential, true)); });
    }
    void DeleteUser(const std::string& userId, Completion onCompleted) override {
        ++_calls;
        _queue.Push([this, userId, onCompleted] {
            // Compared at delivery, so a player who signed out while the request was waiting gets
            // USER_MISMATCH.
            if (!_current || _current->_userId != userId) return onCompleted(AuthError(AuthCode::USER_MISMATCH));
            // The key is read from _current, so the account has to go before _current is reset.
            _accounts.erase(_current->_email);
            _current.reset();
            onCompleted(TaskOutcome::Success());
        });
    }
    // Takes effect immediately and has no completion, unlike the requests above.
    void SignOut() override {
        ++_signOuts;
        _current.reset();
        _remembered.reset();
    }

    // Stays in force until the test switches it off.
    bool _throwOnSignIn = false;
    int _calls = 0;
    int _signOuts = 0;
    // Set by sign-in and reauthentication, not by account creation. Lets a test inspect what was
    // sent.
    std::optional<FirebaseCredential> _lastCredential;

private:
    void SetCurrent(const std::string& email, const std::string& provider) {
        // operator[] would insert a blank account for an unknown e-mail, so callers make sure the
        // account exists first.
        const Account& account = _accounts[email];
        // The provider list is a copy; later changes to the account do not reach the signed-in
        // user.
        _current = FirebaseUser{account._userId, email, provider, account._providers};
    }

    // Finds the e-mail the credential proves, then makes that account current. A failed attempt
    // leaves _current as it was.
    TaskOutcome SignIn(const FirebaseCredential& credential, bool reauthenticate) {
        std::string email;
        std::string provider = credential._providerId;
        if (credential._kind == FirebaseCredential::Kind::EmailPassword) {
            // Missing fields are refused before the lookup, so an account made by Google or Apple,
            // which is stored with an empty password, cannot be entered by e-mail.
            if (credential._email.empty()) return AuthError(37);
            if (credential._password.empty()) return AuthError(38);
            const auto it = _accounts.find(credential._email);
            if (it == _accounts.end()) return AuthError(AuthCode::USER_NOT_FOUND);
            if (it->second._password != credential._password) return AuthError(AuthCode::WRONG_PASSWORD);
            email = credential._email;
        } else {
            // "<provider>|<email>|<hashed nonce>"
            const std::string& token = credential._idToken;
            const std::size_t first = token.find('|');
            const std::size_t second = token.find('|', first + 1);
            if (first == std::string::npos || second == std::string::npos) return AuthError(AuthCode::INVALID_CREDENTIAL);
            // A token from one provider cannot be used under the id of another.
            if (token.substr(0, first) != provider) return AuthError(AuthCode::INVALID_CREDENTIAL);
            email = token.substr(first + 1, second - first - 1);
            // Google tokens here carry no nonce, and the check below is then skipped.
            const std::string hashedNonce = token.substr(second + 1);
            // The token is bound to the sign-in whose raw nonce hashes to what the provider signed.
            if (!hashedNonce.empty() && Nonce::Sha256Hex(credential._rawNonce) != hashedNonce) {
                return AuthError(AuthCode::INVALID_CREDENTIAL);
            }
            // The first sign-in through a provider creates the account. An existing account keeps
            // its provider list.
            if (!HasAccount(email)) AddAccount(email, "", {provider});
        }
        // Checked after the credential itself, so a wrong password reports WRONG_PASSWORD even
        // when the e-mail is also someone else's.
        if (reauthenticate && (!_current || _current->_email != email)) return AuthError(AuthCode::USER_MISMATCH);
        SetCurrent(email, provider);
        return TaskOutcome::Success();
    }

    CompletionQueue& _queue;
    std::map<std::string, Account> _accounts;
    std::optional<FirebaseUser> _current;
    std::optional<std::string> _remembered;
};

class FakeStorage final : public ICloudStorage {
public:
    // Logged when the call is made, so held and failed requests are in the list too. _maxBytes has
    // a meaning for "get" only.
    struct Request {
        std::string _operation;
        std::string _objectName;
        std::size_t _maxBytes = 0;
    };

    explicit FakeStorage(CompletionQueue& queue) : _queue(queue) {}

    void GetBytes(const std::string& objectName, std::size_t maxBytes, DownloadCompletion onCompleted) override {
        _requests.push_back({"get", objectName, maxBytes});
        _queue.Push([this, objectName, maxBytes, onCompleted] {
            // A scripted failure is taken at delivery and before the object is looked at, so it
            // hits whichever storage request is delivered next, whatever its operation.
            if (const auto failure = TakeFailure()) return onCompleted(AsResult(*failure));
            const auto it = _objects.find(objectName);
            if (it == _objects.end()) return onCompleted(AsResult(StorageError(StorageException::ERROR_OBJECT_NOT_FOUND, 404)));
            // The limit is inclusive: with a limit of 10, an object of 10 bytes is returned and
            // one of 11 fails.
            if (it->second.size() > maxBytes) {
                return onCompleted(AsResult(StorageError(StorageException::ERROR_DOWNLOAD_SIZE_EXCEEDED, 200)));
            }
            onCompleted(TaskResult<std::string>::Success(it->second));
        });
    }
    void PutBytes(const std::string& objectName, std::string bytes, Completion onCompleted) override {
        _requests.push_back({"put", objectName, 0});
        // The object changes only at delivery, so a download delivered before this upload still
        // gets the old bytes.
        _queue.Push([this, objectName, bytes = std::move(bytes), onCompleted] {
            if (const auto failure = TakeFailure()) return onCompleted(*failure);
            _objects[objectName] = bytes;
            // Counts stored uploads only. A failed one shows up in CountRequests("put") but not
            // here.
            ++_uploads;
            onCompleted(TaskOutcome::Success());
        });
    }
    void Delete(const std::string& objectName, Completion onCompleted) override {
        _requests.push_back({"delete", objectName, 0});
        _queue.Push([this, objectName, onCompleted] {
            if (const auto failure = TakeFailure()) return onCompleted(*failure);
            if (_objects.erase(objectName) == 0) return onCompleted(StorageError(StorageException::ERROR_OBJECT_NOT_FOUND, 404));
            onCompleted(TaskOutcome::Success());
        });
    }

    // Failures line up: two calls make the next two requests fail, in that order.
    void FailNext(int code, int http) { _failures.push_back(StorageError(code, http)); }
    int CountRequests(const std::string& operation) const {
        int n = 0;
        for (const Request& r : _requests) n += r._operation == operation ? 1 : 0;
        return n;
    }

    std::map<std::string, std::string> _objects;
    std::vector<Request> _requests;
    int _uploads = 0;

private:
    std::optional<TaskOutcome> TakeFailure() {
        if (_failures.empty()) return std::nullopt;
        TaskOutcome failure = _failures.front();
        _failures.pop_front();
        return failure;
    }
    static TaskResult<std::string> AsResult(const TaskOutcome& outcome) {
        TaskResult<std::string> result;
        // Copies only the outcome part of the result, error included, and leaves the value at its
        // default.
        static_cast<TaskOutcome&>(result) = outcome;
        return result;
    }

    CompletionQueue& _queue;
    std::deque<TaskOutcome> _failures;
};

// A flat map from path to JSON text. Paths match exactly, so a node is not visible through its
// parent or child path.
class FakeDatabase final : public IRealtimeDatabase {
public:
    explicit FakeDatabase(CompletionQueue& queue) : _queue(queue) {}

    void GetValue(const std::string& path, ReadCompletion onCompleted) override {
        _queue.Push([this, path, onCompleted] {
            const auto it = _nodes.find(path);
            // A missing node is a successful read with no value, not an error.
            onCompleted(TaskResult<std::optional<std::string>>::Success(
                it == _nodes.end() ? std::nullopt : std::optional<std::string>(it->second)));
        });
    }
    void SetRawJsonValue(const std::string& path, std::string json, Completion onCompleted) override {
        _queue.Push([this, path, json = std::move(json), onCompleted] {
            _nodes[path] = json;
            onCompleted(TaskOutcome::Success());
        });
    }
    void RemoveValue(const std::string& path, Completion onCompleted) override {
        _queue.Push([this, path, onCompleted] {
            // Removing a path that does not exist succeeds as well.
            _nodes.erase(path);
            onCompleted(TaskOutcome::Success());
        });
    }

    std::map<std::string, std::string> _nodes;

private:
    CompletionQueue& _queue;
};

class FakeFirebasePlatform final : public IFirebasePlatform {
public:
    FakeFirebasePlatform() : _auth(_queue), _storage(_queue), _database(_queue) {}

    void CheckAndFixDependencies(DependencyCompletion onCompleted) override {
        ++_dependencyChecks;
        _queue.Push([this, onCompleted] {
            // The player is restored before the completion runs, so its receiver already sees them
            // through CurrentUser. With any other status nobody is restored.
            if (_status == DependencyStatus::Available) _auth.RestoreRemembered();
            onCompleted(_status);
        });
    }
    IFirebaseAuth* GetAuth() override { return &_auth; }
    ICloudStorage* GetStorage() override { return &_storage; }
    IRealtimeDatabase* GetDatabase() override { return &_database; }
    void Update() override { _queue.Deliver(); }

    // Read when the check is delivered, so a test may still change it while the answer is held.
    DependencyStatus _status = DependencyStatus::Available;
    int _dependencyChecks = 0;
    // Declared before the three services because they take a reference to it and it must outlive
    // them.
    CompletionQueue _queue;
    FakeAuth _auth;
    FakeStorage _storage;
    FakeDatabase _database;
};

class FakeGoogleSignIn final : public IGoogleSignIn {
public:
    bool IsSupported() const override { return _supported; }
    void Configure(const GoogleSignInConfiguration& configuration) override { _configuration = configuration; }
    void SignIn(Completion onCompleted) override {
        ++_signIns;
        _queue.Push([this, onCompleted] {
            // _failStatus and _email are read at delivery. The failure repeats on every sign-in
            // until the test resets it.
            if (_failStatus) {
                TaskResult<GoogleSignInUser> failed;
                static_cast<TaskOutcome&>(failed) = TaskOutcome::Failure(GoogleSignInException{*_failStatus, "google failed"});
                return onCompleted(failed);
            }
            onCompleted(TaskResult<GoogleSignInUser>::Success({_email, IdpToken("google.com", _email)}));
        });
    }
    void SignOut() override { ++_signOuts; }
    void Update() override { _queue.Deliver(); }

    bool _supported = true;
    std::string _email = "gina@example.com";
    std::optional<int> _failStatus;
    std::optional<GoogleSignInConfiguration> _configuration;
    int _signIns = 0;
    int _signOuts = 0;

private:
    CompletionQueue _queue;
};

// The Apple component signs the hashed nonce it is given into the token, as Apple does.
class FakeAppleComponent final : public ISignInWithApple {
public:
    void Login(const std::string& hashedNonce, Completion onCompleted) override {
        _hashedNonces.push_back(hashedNonce);
        _queue.Push([this, hashedNonce, onCompleted] {
            AppleSignInResult result;
            // The result carries either an error or a token, not both.
            if (!_error.empty()) {
                result._error = _error;
            } else {
                // Changing _providerId yields a token that FakeAuth refuses under an "apple.com"
                // credential.
                result._idToken = IdpToken(_providerId, _email, hashedNonce);
                result._email = _email;
            }
            onCompleted(result);
        });
    }
    // Not part of the interface; the owner of the component has to call it each frame.
    void Update() { _queue.Deliver(); }

    std::string _providerId = "apple.com";
    std::string _email = "ada@example.com";
    std::string _error;
    std::vector<std::string> _hashedNonces;

private:
    CompletionQueue _queue;
};

// Records what the player would be told and asked; the test answers the questions.
class FakeNotices final : public IOnlineNotices {
public:
    void TellSaveNotSynced() override { ++_notSynced; }
    // The answer is kept uncalled, so the flow stays undecided until the test invokes it.
    void AskToReplaceUnreadableCloudSave(Answer answer) override { _questions.push_back(std::move(answer)); }

    int _notSynced = 0;
    std::vector<Answer> _questions;
};

class FakeReachability final : public IInternetReachability {
public:
    bool IsInternetReachable() const override { return _reachable; }
    bool _reachable = true;
};

}  // namespace bramblewick::test
