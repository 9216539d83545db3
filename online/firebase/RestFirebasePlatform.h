#pragma once
// The online services' view of the cloud (IFirebasePlatform and the service interfaces behind it)
// over the REST clients. Nothing here adds behaviour of its own beyond translating records and
// error kinds: the clients already deliver every completion on the frame loop, inside their Update,
// which RestFirebasePlatform::Update pumps.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/IFirebasePlatform.h"
#include "online/IInternetReachability.h"
#include "platform/firebase/FirebaseAuthClient.h"
#include "platform/firebase/FirebaseConfig.h"
#include "platform/firebase/FirebaseDatabaseClient.h"
#include "platform/firebase/FirebaseStorageClient.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

namespace bramblewick {

// Answers that never went to a service (a refused call) still wait for the next Update, so that no
// callback ever runs inside the call that started it.
class DeferredAnswers {
public:
    void Add(std::function<void()> answer) { _answers.push_back(std::move(answer)); }
    // Runs what was queued before this call; answers queued meanwhile wait for the next one.
    void Deliver();

private:
    std::vector<std::function<void()>> _answers;
};

FirebaseUser ToFirebaseUser(const AuthUser& user);
AuthCredential ToAuthCredential(const FirebaseCredential& credential);
// Failed outcomes as the flows read them; an error of None is a success.
TaskOutcome ToOutcome(const AuthError& error);
TaskOutcome ToOutcome(const StorageError& error);
TaskOutcome ToOutcome(const DatabaseError& error);

class RestFirebaseAuth final : public IFirebaseAuth {
public:
    RestFirebaseAuth(FirebaseAuthClient& client, DeferredAnswers& deferred);

    // The record stays at one address for the adapter's life; it changes only when the client's
    // user does, which happens inside Update.
    const FirebaseUser* CurrentUser() const override;
    void SignInWithCredential(const FirebaseCredential& credential, Completion onCompleted) override;
    void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                        Completion onCompleted) override;
    void Reauthenticate(const FirebaseCredential& credential, Completion onCompleted) override;
    void DeleteUser(const std::string& userId, Completion onCompleted) override;
    void SignOut() override;

private:
    static FirebaseAuthClient::Callback Translate(Completion onCompleted);

    FirebaseAuthClient& _client;
    DeferredAnswers& _deferred;
    mutable std::optional<FirebaseUser> _user;
};

class RestCloudStorage final : public ICloudStorage {
public:
    explicit RestCloudStorage(FirebaseStorageClient& client) : _client(client) {}

    void GetBytes(const std::string& objectName, std::size_t maxBytes, DownloadCompletion onCompleted) override;
    void PutBytes(const std::string& objectName, std::string bytes, Completion onCompleted) override;
    void Delete(const std::string& objectName, Completion onCompleted) override;

private:
    FirebaseStorageClient& _client;
};

class RestRealtimeDatabase final : public IRealtimeDatabase {
public:
    explicit RestRealtimeDatabase(FirebaseDatabaseClient& client) : _client(client) {}

    void GetValue(const std::string& path, ReadCompletion onCompleted) override;
    void SetRawJsonValue(const std::string& path, std::string json, Completion onCompleted) override;
    void RemoveValue(const std::string& path, Completion onCompleted) override;

private:
    FirebaseDatabaseClient& _client;
};

class RestInternetReachability final : public IInternetReachability {
public:
    explicit RestInternetReachability(std::vector<std::string> endpointHosts) : _reachability(std::move(endpointHosts)) {}
    // Asking refreshes the cached route check now and then; to the caller that is no change.
    bool IsInternetReachable() const override { return _reachability.IsReachable(); }

private:
    mutable InternetReachability _reachability;
};

class RestFirebasePlatform final : public IFirebasePlatform {
public:
    explicit RestFirebasePlatform(FirebaseConfig config, std::size_t httpWorkers = HttpClient::DEFAULT_WORKER_COUNT);
    ~RestFirebasePlatform() override;
    RestFirebasePlatform(const RestFirebasePlatform&) = delete;
    RestFirebasePlatform& operator=(const RestFirebasePlatform&) = delete;

    // Available whenever Authentication is configured: a remembered player is restored first, and
    // whether that works or not (the backend may be away) the game goes on, signed in or as a guest.
    void CheckAndFixDependencies(DependencyCompletion onCompleted) override;
    IFirebaseAuth* GetAuth() override { return _authAdapter.get(); }
    ICloudStorage* GetStorage() override { return _storageAdapter.get(); }
    IRealtimeDatabase* GetDatabase() override { return _databaseAdapter.get(); }
    void Update() override;

    const FirebaseConfig& Config() const { return _config; }
    FirebaseAuthClient* AuthClient() { return _auth.get(); }

private:
    FirebaseConfig _config;
    // Before the clients, so that it goes after them: its destructor waits for the workers, whose
    // jobs use only it and copies of the configuration.
    HttpClient _http;
    std::unique_ptr<FirebaseAuthClient> _auth;
    std::unique_ptr<FirebaseStorageClient> _storage;
    std::unique_ptr<FirebaseDatabaseClient> _database;
    DeferredAnswers _deferred;
    std::unique_ptr<RestFirebaseAuth> _authAdapter;
    std::unique_ptr<RestCloudStorage> _storageAdapter;
    std::unique_ptr<RestRealtimeDatabase> _databaseAdapter;
};

}  // namespace bramblewick
