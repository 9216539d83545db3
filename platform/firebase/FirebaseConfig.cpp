/*
 * Turns the deployment settings into service URLs and judges whether the configured addresses may
 * be used. For each service a non-empty emulator host takes the place of the real address. The URL
 * builders check nothing themselves, so EndpointProblem has to be asked before their results are
 * used. EndpointHosts takes its hosts from the built URLs, so it follows the same choice between
 * emulator and real service.
 */
#include "platform/firebase/FirebaseConfig.h"

#include <algorithm>
#include <utility>

#include "platform/net/Endpoint.h"
#include "platform/net/UrlEncoding.h"

namespace bramblewick {

namespace {

std::string WithoutTrailingSlash(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

std::string WithScheme(const std::string& url) {
    return url.find("://") == std::string::npos ? "https://" + url : url;
}

// The emulator accepts any key, but the real service insists on one, so always send something.
std::string KeyQuery(const FirebaseConfig& config) {
    return "key=" + UrlEncodeComponent(config._apiKey.empty() ? std::string("emulator") : config._apiKey);
}

}  // namespace

std::string FirebaseConfig::AccountsUrl(const std::string& verb) const {
    const std::string base = _authEmulatorHost.empty()
                                 ? std::string("https://identitytoolkit.googleapis.com/v1/")
                                 : "http://" + _authEmulatorHost + "/identitytoolkit.googleapis.com/v1/";
    // With an emulator host and no API key, the verb "lookup" makes this end in
    // "accounts:lookup?key=emulator".
    return base + "accounts:" + verb + "?" + KeyQuery(*this);
}

std::string FirebaseConfig::SecureTokenUrl() const {
    const std::string base = _authEmulatorHost.empty() ? std::string("https://securetoken.googleapis.com/v1/token")
                                                       : "http://" + _authEmulatorHost +
                                                             "/securetoken.googleapis.com/v1/token";
    return base + "?" + KeyQuery(*this);
}

std::string FirebaseConfig::StorageObjectsUrl() const {
    const std::string base = _storageEmulatorHost.empty() ? std::string("https://firebasestorage.googleapis.com")
                                                          : "http://" + _storageEmulatorHost;
    return base + "/v0/b/" + UrlEncodeComponent(_storageBucket) + "/o";
}

std::string FirebaseConfig::DatabaseRootUrl() const {
    if (!_databaseEmulatorHost.empty()) return "http://" + WithoutTrailingSlash(_databaseEmulatorHost);
    return WithoutTrailingSlash(WithScheme(_databaseUrl));
}

std::string FirebaseConfig::DatabaseNamespaceQuery() const {
    if (_databaseEmulatorHost.empty()) return {};
    // The namespace is the first label of the database host: "demo.firebaseio.com" has its first
    // dot at 4 and gives "ns=demo". If no host comes out of the URL, the project "demo" gives
    // "ns=demo-default-rtdb".
    std::string name = UrlHost(WithScheme(_databaseUrl));
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.empty() && !_projectId.empty()) name = _projectId + "-default-rtdb";
    return name.empty() ? std::string() : "ns=" + UrlEncodeComponent(name);
}

std::string FirebaseConfig::EndpointProblem() const {
    const std::pair<const char*, const std::string*> emulators[] = {
        {"authEmulatorHost", &_authEmulatorHost},
        {"storageEmulatorHost", &_storageEmulatorHost},
        {"databaseEmulatorHost", &_databaseEmulatorHost},
    };
    // Stops at the first bad host, so one message names one setting even when several are wrong.
    for (const auto& [name, host] : emulators) {
        if (!host->empty() && !IsLoopbackHostPort(*host)) {
            return std::string(name) +
                   " must be localhost, 127.x.y.z or [::1] with an optional port (1 to 65535) and nothing else: "
                   "the emulators speak plain HTTP";
        }
    }
    if (!_databaseUrl.empty()) {
        const auto url = ParseHttpUrl(WithScheme(_databaseUrl));
        // all_of holds for an empty text too, so "", "/" and "//" after the host pass, while "/x"
        // does not. A URL that does not parse makes bareHost false.
        const bool bareHost = url && std::all_of(url->_pathAndQuery.begin(), url->_pathAndQuery.end(),
                                                 [](char c) { return c == '/'; });
        // The order matters: !bareHost comes first, so url is only dereferenced when it holds a
        // value.
        if (!bareHost || (url->_scheme == "http" && !IsLoopbackHost(url->_authority._host))) {
            return "databaseUrl must be https://HOST[:PORT], or http:// to localhost, 127.x.y.z or [::1], with "
                   "nothing after the host";
        }
    }
    return "";
}

std::vector<std::string> FirebaseConfig::EndpointHosts() const {
    std::vector<std::string> hosts;
    // The verb plays no part in the host; it only completes the URL.
    if (HasAuth()) hosts.push_back(UrlHost(AccountsUrl("lookup")));
    if (HasStorage()) hosts.push_back(UrlHost(StorageObjectsUrl()));
    if (HasDatabase()) hosts.push_back(UrlHost(DatabaseRootUrl()));
    return hosts;
}

}  // namespace bramblewick
