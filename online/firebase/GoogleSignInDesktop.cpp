// The desktop's Google sign-in (the page's is GoogleSignInPage.cpp; CMake picks one).
#include "online/firebase/DesktopGoogleSignIn.h"
#include "online/firebase/OnlinePlatformFactory.h"
#include "persistence/DeploymentSettings.h"
#include "platform/oauth/SystemBrowser.h"

namespace bramblewick {

std::shared_ptr<IGoogleSignIn> MakeGoogleSignIn(const DeploymentSettings& deployment, OnlinePlatformOptions options) {
    // An empty client id selects the unsupported form, whose SignIn throws, so callers must ask
    // IsSupported first.
    if (deployment._googleDesktopClientId.empty()) return std::make_shared<NoGoogleSignIn>();
    BrowserOpener openBrowser = options._openBrowser ? std::move(options._openBrowser) : BrowserOpener(&SystemBrowser::Open);
    // The opener may already have been moved out of the options; that does no harm, as
    // GoogleClientFromDeployment reads only their timeouts.
    return std::make_shared<DesktopGoogleSignIn>(GoogleClientFromDeployment(deployment, options), std::move(openBrowser));
}

}  // namespace bramblewick
