/*
 * Adapts the REST clients to the interfaces that the online services call. A call goes through an
 * adapter to its client with the caller's completion wrapped in a lambda, and the client's answer
 * comes back through that lambda as a translated TaskOutcome or TaskResult. Answers settled here
 * without a client go into one DeferredAnswers queue, shared by the platform and the auth adapter.
 * Nothing is answered unless Update keeps being called, since it empties that queue and then pumps
 * the clients. A service that is not configured has neither client nor adapter, and its getter
 * returns null.
 */
#include "online/firebase/RestFirebasePlatform.h"

#include <utility>

namespace bramblewick {

// The queue is swapped into a local vector before anything runs, because an answer may call Add.
// Walking _answers directly would let that push_back reallocate the vector under the loop. With
// two answers queued and the first adding a third, this call runs two and the next call runs the
// third.
void DeferredAnswers::Deliver() {
    std::vector<std::function<void()>> now;
    now.swap(_answers);
    for (const auto& answer : now) answer();
}

// SameUser compares exactly the fields copied here. A field added to one must be added to the
// other, or CurrentUser would keep an outdated record when only that field changes.
FirebaseUser ToFirebaseUser(const AuthUser& user) {
    FirebaseUser mapped;
    mapped._userId = user._localId;
    mapped._email = user._email;
    mapped._providerId = user._providerId;
    mapped._providerData = user._linkedProviderIds;
    return mapped;
}

AuthCredential ToAuthCredential(const FirebaseCredential& credential) {
    switch (credential._kind) {
        case FirebaseCredential::Kind::EmailPassword:
            return AuthCredential::EmailPassword(credential._email, credential._password);
        case FirebaseCredential::Kind::Google:
            return AuthCredential::Google(credential._idToken, credential._accessToken);
        // Leaves the switch for the general return below, which also gives the function a result
        // for a kind outside the listed cases.
        case FirebaseCredential::Kind::OAuth:
            break;
    }
    return AuthCredential::OAuth(credential._providerId, credential._idToken, credential._rawNonce,
                                 credential._accessToken);
}

TaskOutcome ToOutcome(const AuthError& error) {
    if (error.IsNone()) return TaskOutcome::Success();
    // The REST code is the service's word for the failure, never a credential.
    return TaskOutcome::Failure(FirebaseException{error.ErrorCode(), error._restCode});
}

TaskOutcome ToOutcome(const StorageError& error) {
    if (error.IsNone()) return TaskOutcome::Success();
    return TaskOutcome::Failure(StorageException{error.ErrorCode(), static_cast<int>(error._httpStatus), error._message});
}

TaskOutcome ToOutcome(const DatabaseError& error) {
    if (error.IsNone()) return TaskOutcome::Success();
    // The code survives only inside the text here, unlike the two overloads above, which hand on a
    // typed exception. Code 7 with message "denied" reads "database error 7: denied".
    return TaskOutcome::Failure(
        GenericException{"database error " + std::to_string(error.ErrorCode()) + ": " + error._message});
}

namespace {

template <class T>
TaskResult<T> FailedResult(const TaskOutcome& outcome) {
    TaskResult<T> result;
    // Only the TaskOutcome base is assigned, so the value part stays as the constructor left it.
    // Callers pass failed outcomes, whose value nobody should read.
    static_cast<TaskOutcome&>(result) = outcome;
    return result;
}

bool SameUser(const FirebaseUser& a, const AuthUser& b) {
    return a._userId == b._localId && a._email == b._email && a._providerId == b._providerId &&
           a._providerData == b._linkedProviderIds;
}

}  // namespace

// --- Authentication ---

RestFirebaseAuth::RestFirebaseAuth(FirebaseAuthClient& client, DeferredAnswers& deferred)
    : _client(client), _deferred(deferred) {}

const FirebaseUser* RestFirebaseAuth::CurrentUser() const {
    // The client is asked each time, so a sign-out shows at once as null. The cached record is
    // rewritten only when a field differs, which keeps references into its strings valid while the
    // user is unchanged.
    const AuthUser* user = _client.CurrentUser();
    if (user == nullptr) return nullptr;
    // Assigning into the engaged optional keeps the address callers may hold.
    if (!_user || !SameUser(*_user, *user)) _user = ToFirebaseUser(*user);
    return &*_user;
}

FirebaseAuthClient::Callback RestFirebaseAuth::Translate(Completion onCompleted) {
    return [onCompleted = std::move(onCompleted)](const AuthError& error) {
        // An empty completion is allowed and means the caller does not want the answer. The other
        // adapters make the same check before calling back.
        if (onCompleted) onCompleted(ToOutcome(error));
    };
}

void RestFirebaseAuth::SignInWithCredential(const FirebaseCredential& credential, Completion onCompleted) {
    _client.SignInWithCredential(ToAuthCredential(credential), Translate(std::move(onCompleted)));
}

void RestFirebaseAuth::CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                                      Completion onCompleted) {
    _client.SignUp(email, password, Translate(std::move(onCompleted)));
}

void RestFirebaseAuth::Reauthenticate(const FirebaseCredential& credential, Completion onCompleted) {
    _client.Reauthenticate(ToAuthCredential(credential), Translate(std::move(onCompleted)));
}

void RestFirebaseAuth::DeleteUser(const std::string& userId, Completion onCompleted) {
    const AuthUser* user = _client.CurrentUser();
    // The id is compared before anything is sent. With "a" signed in, a request to delete "b" ends
    // as UserMismatch, and with nobody signed in it ends as NoSignedInUser.
    if (user == nullptr || user->_localId != userId) {
        // The client only ever deletes the current user; deleting someone else must not reach it.
        const AuthError error{user == nullptr ? AuthErrorCode::NoSignedInUser : AuthErrorCode::UserMismatch,
                              user == nullptr ? "NO_SIGNED_IN_USER" : "USER_MISMATCH", 0};
        // The error is captured by value because this function has returned by the time the queue
        // runs the answer.
        _deferred.Add([error, onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted(ToOutcome(error));
        });
        return;
    }
    _client.DeleteUser(Translate(std::move(onCompleted)));
}

void RestFirebaseAuth::SignOut() { _client.SignOut(); }

// --- Storage ---

void RestCloudStorage::GetBytes(const std::string& objectName, std::size_t maxBytes, DownloadCompletion onCompleted) {
    _client.Download(objectName, maxBytes, [onCompleted = std::move(onCompleted)](StorageResult&& result) {
        if (!onCompleted) return;
        if (!result.IsSuccess()) return onCompleted(FailedResult<std::string>(ToOutcome(result._error)));
        // Built from the iterator range, so zero bytes inside the object are kept and the string
        // is as long as the download.
        onCompleted(TaskResult<std::string>::Success(std::string(result._bytes.begin(), result._bytes.end())));
    });
}

void RestCloudStorage::PutBytes(const std::string& objectName, std::string bytes, Completion onCompleted) {
    _client.UploadBytes(objectName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                        [onCompleted = std::move(onCompleted)](StorageResult&& result) {
                            if (onCompleted) onCompleted(ToOutcome(result._error));
                        });
}

void RestCloudStorage::Delete(const std::string& objectName, Completion onCompleted) {
    _client.Delete(objectName, [onCompleted = std::move(onCompleted)](StorageResult&& result) {
        if (onCompleted) onCompleted(ToOutcome(result._error));
    });
}

// --- Realtime Database ---

void RestRealtimeDatabase::GetValue(const std::string& path, ReadCompletion onCompleted) {
    _client.Get(path, [onCompleted = std::move(onCompleted)](DatabaseResult&& result) {
        if (!onCompleted) return;
        // Failure is tested before the empty node, so that nullopt in a successful result can only
        // mean that nothing is stored at the path.
        if (!result.IsSuccess()) return onCompleted(FailedResult<std::optional<std::string>>(ToOutcome(result._error)));
        // The service answers "null" for a node that holds nothing.
        if (result._value.is_null()) return onCompleted(TaskResult<std::optional<std::string>>::Success(std::nullopt));
        // The caller gets the service's JSON text as it came; the parsed value serves only for the
        // null test above.
        onCompleted(TaskResult<std::optional<std::string>>::Success(std::move(result._rawJson)));
    });
}

void RestRealtimeDatabase::SetRawJsonValue(const std::string& path, std::string json, Completion onCompleted) {
    _client.Put(path, json, [onCompleted = std::move(onCompleted)](DatabaseResult&& result) {
        if (onCompleted) onCompleted(ToOutcome(result._error));
    });
}

void RestRealtimeDatabase::RemoveValue(const std::string& path, Completion onCompleted) {
    _client.Delete(path, [onCompleted = std::move(onCompleted)](DatabaseResult&& result) {
        if (onCompleted) onCompleted(ToOutcome(result._error));
    });
}

// --- The platform ---

RestFirebasePlatform::RestFirebasePlatform(FirebaseConfig config, std::size_t httpWorkers)
    : _config(std::move(config)), _http(httpWorkers) {
    // Authentication is built first because the storage and database clients are given its
    // pointer. That pointer is null when Authentication is not configured.
    if (_config.HasAuth()) {
        _auth = std::make_unique<FirebaseAuthClient>(_config, _http);
        _authAdapter = std::make_unique<RestFirebaseAuth>(*_auth, _deferred);
    }
    if (_config.HasStorage()) {
        _storage = std::make_unique<FirebaseStorageClient>(_config, _http, _auth.get());
        _storageAdapter = std::make_unique<RestCloudStorage>(*_storage);
    }
    if (_config.HasDatabase()) {
        _database = std::make_unique<FirebaseDatabaseClient>(_config, _http, _auth.get());
        _databaseAdapter = std::make_unique<RestRealtimeDatabase>(*_database);
    }
}

// Members are destroyed in reverse order of declaration: the adapters before the clients they
// refer to, and the storage and database clients before the auth client whose pointer they were
// given.
RestFirebasePlatform::~RestFirebasePlatform() = default;

void RestFirebasePlatform::CheckAndFixDependencies(DependencyCompletion onCompleted) {
    if (!_auth) {
        _deferred.Add([onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted(DependencyStatus::Unavailable);
        });
        return;
    }
    // Restoring is tried only while nobody is signed in, so a repeated check does not replace a
    // player who has signed in meanwhile.
    if (_auth->HasRememberedSession() && _auth->CurrentUser() == nullptr) {
        // Restored or not, the cloud is usable; the start-up flow sees who is signed in.
        _auth->RestoreSession([onCompleted = std::move(onCompleted)](const AuthError&) {
            if (onCompleted) onCompleted(DependencyStatus::Available);
        });
        return;
    }
    _deferred.Add([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted(DependencyStatus::Available);
    });
}

void RestFirebasePlatform::Update() {
    // The queue goes first, so a call refused inside a client's completion further down is
    // answered in the next Update, not in this one.
    _deferred.Deliver();
    if (_auth) _auth->Update();
    if (_storage) _storage->Update();
    if (_database) _database->Update();
}

}  // namespace bramblewick
