#pragma once
// Builds the online platform of a run from the deployment settings: the REST clients for a
// configured cloud project (or for the local emulators), and nothing at all otherwise, which the
// online services turn into offline play.
#include <filesystem>
#include <memory>
#include <string>

#include "online/OnlinePlatform.h"
#include "platform/firebase/FirebaseConfig.h"
#include "platform/oauth/LoopbackAuthorization.h"

namespace bramblewick {

struct DeploymentSettings;

struct OnlinePlatformOptions {
    // Where the signed-in player is remembered between runs; empty keeps them for this run only.
    std::filesystem::path _sessionFile;
    HttpTimeouts _timeouts;
    // How Google's sign-in page is opened; empty: the system browser.
    BrowserOpener _openBrowser;
};

// A project is configured by its API key and project id, or by the Authentication emulator's host.
bool HasCloudProject(const DeploymentSettings& deployment);
FirebaseConfig FirebaseConfigFromDeployment(const DeploymentSettings& deployment, const OnlinePlatformOptions& options);

// Passwords, tokens and saves travel in the clear to the emulators, so their hosts must be on this
// machine, written exactly; a database URL and Google's sign-in endpoints are https, or on this
// machine (FirebaseConfig's EndpointProblem). The reason a setting is refused; empty when every
// endpoint is acceptable.
std::string UnsafeEndpointReason(const DeploymentSettings& deployment);

// The client of Google's sign-in for installed applications, from the deployment settings.
OAuthClient GoogleClientFromDeployment(const DeploymentSettings& deployment, const OnlinePlatformOptions& options);

// Google sign-in: on the desktop through the system browser, with the deployment settings' desktop
// client id (GoogleSignInDesktop.cpp); in the page through a pop-up, with the web client id
// (GoogleSignInPage.cpp); not supported (no Google button) without the client id.
std::shared_ptr<IGoogleSignIn> MakeGoogleSignIn(const DeploymentSettings& deployment, OnlinePlatformOptions options);

// Without a project, or with an endpoint refused above (with a message), only the settings are
// filled in and the game plays offline.
OnlinePlatform MakeOnlinePlatform(const DeploymentSettings& deployment, OnlineSettings settings,
                                  OnlinePlatformOptions options = {});

}  // namespace bramblewick
