#pragma once
// Everything the online services are built on, handed to OnlineServices by the composition root.
// Any piece left empty is replaced by its "no cloud" form, so the default is offline play: the
// dependency check reports Unavailable, Google sign-in is not supported, the internet is not
// reachable, every flow ends with a failure instead of waiting for a cloud that is not there, and
// nothing is told (nor a cloud save replaced without asking).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "online/IFirebasePlatform.h"
#include "online/IGoogleSignIn.h"
#include "online/IInternetReachability.h"
#include "online/IOnlineNotices.h"

namespace bramblewick {

struct DeploymentSettings;

struct OnlineSettings {
    // Room for the largest save the game can produce in its most verbose encoding, with a wide
    // margin; a limit that a real save could pass would leave a cloud copy nobody can download.
    static constexpr std::size_t DEFAULT_MAX_CLOUD_SAVE_BYTES = 256u * 1024u;

    std::string _googleWebClientId;
    std::string _appleProviderId = "apple.com";
    // The largest cloud object downloaded (save or server configuration), and so also the largest
    // save uploaded.
    std::size_t _maxCloudSaveBytes = DEFAULT_MAX_CLOUD_SAVE_BYTES;

    static OnlineSettings FromDeployment(const DeploymentSettings& deployment);
    // The deployment settings file, with the online members of its own ("maxCloudSaveBytes"). An
    // absent member keeps its default; a malformed one throws std::runtime_error naming the file and
    // the member.
    static OnlineSettings FromDeploymentFile(const std::filesystem::path& path);
};

struct OnlinePlatform {
    std::shared_ptr<IFirebasePlatform> _firebase;
    std::shared_ptr<IGoogleSignIn> _googleSignIn;
    std::shared_ptr<IInternetReachability> _reachability;
    // What the player is told or asked about the cloud save.
    std::shared_ptr<IOnlineNotices> _notices;
    OnlineSettings _settings;

    // Fills every empty piece with its "no cloud" form.
    void FillMissingWithNoCloud();
};

// The platform of a game without a cloud backend.
class NoCloudFirebasePlatform final : public IFirebasePlatform {
public:
    // Answers Unavailable at the next Update.
    void CheckAndFixDependencies(DependencyCompletion onCompleted) override;
    IFirebaseAuth* GetAuth() override { return nullptr; }
    ICloudStorage* GetStorage() override { return nullptr; }
    IRealtimeDatabase* GetDatabase() override { return nullptr; }
    void Update() override;

private:
    std::vector<DependencyCompletion> _pending;
};

class NoGoogleSignIn final : public IGoogleSignIn {
public:
    bool IsSupported() const override { return false; }
    void Configure(const GoogleSignInConfiguration&) override {}
    // Never asked for while unsupported; throws so that a caller who does ask fails at once.
    void SignIn(Completion onCompleted) override;
    void SignOut() override {}
};

class NoInternetReachability final : public IInternetReachability {
public:
    bool IsInternetReachable() const override { return false; }
};

}  // namespace bramblewick
