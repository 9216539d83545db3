#pragma once
// Where the cloud project lives. The composition root fills this from the deployment settings; the
// clients only turn it into URLs. An emulator host ("127.0.0.1:9099") replaces the real service of
// that kind and switches it to plain HTTP on that host.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/HttpMessage.h"

namespace bramblewick {

struct FirebaseConfig {
    std::string _apiKey;
    std::string _projectId;
    std::string _storageBucket;
    // "https://<name>.firebaseio.com" or "https://<name>.<region>.firebasedatabase.app".
    std::string _databaseUrl;
    std::string _authEmulatorHost;
    std::string _storageEmulatorHost;
    std::string _databaseEmulatorHost;

    // Where the signed-in player's session is remembered between runs; empty keeps it in memory.
    std::filesystem::path _sessionFile;
    HttpTimeouts _timeouts;

    bool HasAuth() const { return !_authEmulatorHost.empty() || !_apiKey.empty(); }
    bool HasStorage() const { return !_storageBucket.empty() && (HasAuth() || !_storageEmulatorHost.empty()); }
    bool HasDatabase() const { return !_databaseUrl.empty() || !_databaseEmulatorHost.empty(); }

    // "<base>/identitytoolkit.googleapis.com/v1/accounts:" ready for the verb.
    std::string AccountsUrl(const std::string& verb) const;
    std::string SecureTokenUrl() const;
    // "<base>/v0/b/<bucket>/o"
    std::string StorageObjectsUrl() const;
    // Without a trailing slash; the database paths follow it.
    std::string DatabaseRootUrl() const;
    // The namespace query ("ns=<name>") the database emulator needs to tell databases apart; empty
    // against the real service.
    std::string DatabaseNamespaceQuery() const;

    // Every host the clients would talk to, for the reachability check.
    std::vector<std::string> EndpointHosts() const;

    // Why these addresses must not be used; empty when they may. The emulators speak plain HTTP,
    // so the password, the tokens and the saves would cross the network readable: an emulator
    // host is "localhost", "127.x.y.z" or "[::1]" with an optional port, and nothing else. The
    // database URL is https, or plain HTTP to such a host, with nothing after the host but "/".
    // (The HTTP layer refuses plain HTTP elsewhere on every request as well.)
    std::string EndpointProblem() const;
};

}  // namespace bramblewick
