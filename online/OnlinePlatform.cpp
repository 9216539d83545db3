/*
 * Reads the online settings from deployment data and fills absent platform services with versions
 * that offer no cloud. The settings file is parsed twice, first by the deployment settings and
 * then here for the optional size limit. Without a cloud, dependency checks are queued and
 * answered from Update, never inside the call that asked.
 */
#include "online/OnlinePlatform.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "persistence/DeploymentSettings.h"

namespace bramblewick {

OnlineSettings OnlineSettings::FromDeployment(const DeploymentSettings& deployment) {
    OnlineSettings settings;
    settings._googleWebClientId = deployment._googleWebClientId;
    settings._appleProviderId = deployment._APPLE_PROVIDER_ID;
    return settings;
}

OnlineSettings OnlineSettings::FromDeploymentFile(const std::filesystem::path& path) {
    const std::string text = DeploymentSettings::ReadFile(path);
    OnlineSettings settings = FromDeployment(DeploymentSettings::FromJsonText(text, path.string()));
    // The text has just been checked as a whole by the deployment settings.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // With parser exceptions off, unreadable text yields a discarded value, which is not an object
    // and so ends here too.
    if (!json.is_object()) throw std::runtime_error(path.string() + ": expected a JSON object");
    if (const auto it = json.find("maxCloudSaveBytes"); it != json.end()) {
        // Negative numbers, fractions and 1e6, which parses as floating point, fail the unsigned
        // test; 0 passes it and needs its own check.
        if (!it->is_number_unsigned() || it->get<uint64_t>() == 0) {
            throw std::runtime_error(path.string() + ": member \"maxCloudSaveBytes\" must be a positive whole number");
        }
        settings._maxCloudSaveBytes = static_cast<std::size_t>(it->get<uint64_t>());
    }
    return settings;
}

void OnlinePlatform::FillMissingWithNoCloud() {
    if (!_firebase) _firebase = std::make_shared<NoCloudFirebasePlatform>();
    if (!_googleSignIn) _googleSignIn = std::make_shared<NoGoogleSignIn>();
    if (!_reachability) _reachability = std::make_shared<NoInternetReachability>();
    if (!_notices) _notices = std::make_shared<SilentOnlineNotices>();
}

void NoCloudFirebasePlatform::CheckAndFixDependencies(DependencyCompletion onCompleted) {
    _pending.push_back(std::move(onCompleted));
}

void NoCloudFirebasePlatform::Update() {
    std::vector<DependencyCompletion> answering;
    // Swapping first means a callback that asks again is queued for the next Update instead of
    // growing the vector being iterated.
    answering.swap(_pending);
    for (const DependencyCompletion& onCompleted : answering) {
        if (onCompleted) onCompleted(DependencyStatus::Unavailable);
    }
}

// The completion is never called; the caller learns of the refusal from the exception alone.
void NoGoogleSignIn::SignIn(Completion) { throw std::logic_error("Google sign-in is not supported here"); }

}  // namespace bramblewick
