/*
 * Turns deployment settings into the platform the online services run on. MakeOnlinePlatform first
 * asks whether there is a cloud project, then whether its endpoints are acceptable; if either
 * answer is no, it returns the settings alone and leaves the other pieces empty, which means
 * offline play. Otherwise one Firebase configuration serves both the reachability check and the
 * platform.
 */
#include "online/firebase/OnlinePlatformFactory.h"

#include <iostream>
#include <utility>

#include "online/firebase/RestFirebasePlatform.h"
#include "platform/net/Endpoint.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick {

// An authentication emulator host is enough by itself, so a test setup can go online without
// IsOnline being true.
bool HasCloudProject(const DeploymentSettings& deployment) {
    return deployment.IsOnline() || !deployment._authEmulatorHost.empty();
}

// Returns the first problem found, Firebase's before Google's, or an empty text when there is
// none.
std::string UnsafeEndpointReason(const DeploymentSettings& deployment) {
    // Default options will do, as they supply only the session file and the timeouts, not the
    // endpoints.
    std::string problem = FirebaseConfigFromDeployment(deployment, {}).EndpointProblem();
    if (!problem.empty()) return problem;
    // Google's sign-in endpoints: https, or plain HTTP only to this machine (a local stand-in).
    const std::pair<const char*, const std::string*> google[] = {
        {"googleAuthorizationEndpoint", &deployment._googleAuthorizationEndpoint},
        {"googleTokenEndpoint", &deployment._googleTokenEndpoint},
    };
    for (const auto& [name, url] : google) {
        // An endpoint left empty is not a problem and is passed over.
        if (url->empty()) continue;
        const auto parsed = ParseHttpUrl(*url);
        // Plain http to localhost passes, plain http to another host is refused, and so is a text
        // that does not parse.
        if (!parsed || (parsed->_scheme == "http" && !IsLoopbackHost(parsed->_authority._host))) {
            return std::string(name) + " must be an https:// URL, or http:// to localhost, 127.x.y.z or [::1]";
        }
    }
    return "";
}

FirebaseConfig FirebaseConfigFromDeployment(const DeploymentSettings& deployment, const OnlinePlatformOptions& options) {
    FirebaseConfig config;
    config._apiKey = deployment._apiKey;
    config._projectId = deployment._projectId;
    config._storageBucket = deployment._storageBucket;
    config._databaseUrl = deployment._databaseUrl;
    config._authEmulatorHost = deployment._authEmulatorHost;
    config._storageEmulatorHost = deployment._storageEmulatorHost;
    config._databaseEmulatorHost = deployment._databaseEmulatorHost;
    config._sessionFile = options._sessionFile;
    config._timeouts = options._timeouts;
    return config;
}

OAuthClient GoogleClientFromDeployment(const DeploymentSettings& deployment, const OnlinePlatformOptions& options) {
    OAuthClient client;
    client._clientId = deployment._googleDesktopClientId;
    client._clientSecret = deployment._googleDesktopClientSecret;
    client._authorizationEndpoint = deployment._googleAuthorizationEndpoint;
    client._tokenEndpoint = deployment._googleTokenEndpoint;
    client._httpTimeouts = options._timeouts;
    return client;
}

OnlinePlatform MakeOnlinePlatform(const DeploymentSettings& deployment, OnlineSettings settings,
                                  OnlinePlatformOptions options) {
    OnlinePlatform platform;
    // Set before the early returns, so an offline platform still carries the configured limits and
    // provider id.
    platform._settings = std::move(settings);
    if (!HasCloudProject(deployment)) return platform;
    if (const std::string reason = UnsafeEndpointReason(deployment); !reason.empty()) {
        std::cerr << "bramblewick: the deployment settings are refused (" << reason << "); playing offline\n";
        return platform;
    }

    const FirebaseConfig config = FirebaseConfigFromDeployment(deployment, options);
    platform._reachability = std::make_shared<RestInternetReachability>(config.EndpointHosts());
    platform._firebase = std::make_shared<RestFirebasePlatform>(config);
    // Comes after the configuration is built, because the options are moved away here.
    platform._googleSignIn = MakeGoogleSignIn(deployment, std::move(options));
    return platform;
}

}  // namespace bramblewick
