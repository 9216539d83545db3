#pragma once
// A Realtime Database for tests, speaking its REST protocol (GET, PUT and DELETE of
// "/<path>.json?auth=<token>") on a LocalHttpServer. The real emulator needs a newer Java than we
// have. It keeps one JSON tree, removes empty objects as the service does, and refuses requests
// whose token the test's check rejects.
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {

class FakeRealtimeDatabase {
public:
    // Decides whether a request's "auth" token may read or write; without one, everyone may.
    using TokenCheck = std::function<bool(const std::string& token)>;

    explicit FakeRealtimeDatabase(TokenCheck check = {});

    std::string RootUrl() const { return _server.BaseUrl(); }
    std::string HostPort() const { return _server.HostPort(); }
    std::size_t RequestCount() const { return _server.RequestCount(); }

    // The stored value at "a/b/c" (null when nothing is there).
    nlohmann::json Value(const std::string& path) const;
    void SetValue(const std::string& path, const nlohmann::json& value);
    // The "ns" parameter of the last request, which the emulator uses to tell databases apart.
    std::string LastNamespace() const;

private:
    LocalHttpReply Handle(const LocalHttpRequest& request);

    TokenCheck _check;
    mutable std::mutex _mutex;
    nlohmann::json _root;
    std::string _lastNamespace;
    // Last: stopped before the tree it serves goes away.
    LocalHttpServer _server;
};

}  // namespace bramblewick
