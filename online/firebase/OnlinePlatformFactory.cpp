#include "online/firebase/OnlinePlatformFactory.h"

#include <iostream>
#include <utility>

#include "online/firebase/DesktopGoogleSignIn.h"
#include "online/firebase/RestFirebasePlatform.h"
#include "platform/oauth/SystemBrowser.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick {

bool HasCloudProject(const DeploymentSettings& deployment) {
    return deployment.IsOnline() || !deployment._authEmulatorHost.empty();
}

bool IsLoopbackHost(const std::string& hostOrUrl) {
    std::string host = hostOrUrl;
    if (const auto scheme = host.find("://"); scheme != std::string::npos) host = host.substr(scheme + 3);
    if (const auto path = host.find('/'); path != std::string::npos) host = host.substr(0, path);
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        host = close == std::string::npos ? std::string() : host.substr(1, close - 1);
    } else if (const auto port = host.find(':'); port != std::string::npos) {
        host = host.substr(0, port);
    }
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 2;  // "127" and the part being read
    bool digit = false;
    for (std::size_t i = 4; i < host.size(); ++i) {
        if (host[i] == '.') {
            if (!digit) return false;
            ++parts;
            digit = false;
        } else if (host[i] >= '0' && host[i] <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit && parts == 4;
}

std::string UnsafeEndpointReason(const DeploymentSettings& deployment) {
    const std::pair<const char*, const std::string*> emulators[] = {
        {"authEmulatorHost", &deployment._authEmulatorHost},
        {"storageEmulatorHost", &deployment._storageEmulatorHost},
        {"databaseEmulatorHost", &deployment._databaseEmulatorHost},
    };
    for (const auto& [name, host] : emulators) {
        if (!host->empty() && !IsLoopbackHost(*host)) {
            return std::string(name) + " is not on this machine: the emulators speak plain HTTP";
        }
    }
    const std::pair<const char*, const std::string*> secured[] = {
        {"databaseUrl", &deployment._databaseUrl},
        {"googleAuthorizationEndpoint", &deployment._googleAuthorizationEndpoint},
        {"googleTokenEndpoint", &deployment._googleTokenEndpoint},
    };
    for (const auto& [name, url] : secured) {
        if (!url->empty() && url->rfind("https://", 0) != 0 && !IsLoopbackHost(*url)) {
            return std::string(name) + " is not https";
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
    platform._settings = std::move(settings);
    if (!HasCloudProject(deployment)) return platform;
    if (const std::string reason = UnsafeEndpointReason(deployment); !reason.empty()) {
        std::cerr << "bramblewick: the deployment settings are refused (" << reason << "); playing offline\n";
        return platform;
    }

    const FirebaseConfig config = FirebaseConfigFromDeployment(deployment, options);
    platform._reachability = std::make_shared<RestInternetReachability>(config.EndpointHosts());
    platform._firebase = std::make_shared<RestFirebasePlatform>(config);
    if (!deployment._googleDesktopClientId.empty()) {
        BrowserOpener openBrowser = options._openBrowser ? std::move(options._openBrowser) : BrowserOpener(&SystemBrowser::Open);
        platform._googleSignIn =
            std::make_shared<DesktopGoogleSignIn>(GoogleClientFromDeployment(deployment, options), std::move(openBrowser));
    } else {
        platform._googleSignIn = std::make_shared<NoGoogleSignIn>();
    }
    return platform;
}

}  // namespace bramblewick
