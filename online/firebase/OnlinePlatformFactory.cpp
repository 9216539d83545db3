#include "online/firebase/OnlinePlatformFactory.h"

#include <iostream>
#include <utility>

#include "online/firebase/RestFirebasePlatform.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick {

bool HasCloudProject(const DeploymentSettings& deployment) {
    return deployment.IsOnline() || !deployment._authEmulatorHost.empty();
}

std::string UnsafeEndpointReason(const DeploymentSettings& deployment) {
    return FirebaseConfigFromDeployment(deployment, {}).EndpointProblem();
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
    if (!deployment._authEmulatorHost.empty()) {
        platform._googleSignIn = std::make_shared<EmulatorGoogleSignIn>(std::move(options._googleEmailPrompt));
    } else {
        platform._googleSignIn = std::make_shared<NoGoogleSignIn>();
    }
    return platform;
}

}  // namespace bramblewick
