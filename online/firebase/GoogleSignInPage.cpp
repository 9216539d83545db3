// The page's Google sign-in (the desktop's is GoogleSignInDesktop.cpp; CMake picks one): the web
// client of the project, and the same authorization endpoint setting as the desktop's, so a test
// can point both at a local stand-in.
#include "online/firebase/OnlinePlatformFactory.h"
#include "online/firebase/PageGoogleSignIn.h"
#include "persistence/DeploymentSettings.h"

namespace bramblewick {

std::shared_ptr<IGoogleSignIn> MakeGoogleSignIn(const DeploymentSettings& deployment, OnlinePlatformOptions /*options*/) {
    if (deployment._googleWebClientId.empty()) return std::make_shared<NoGoogleSignIn>();
    PageOAuthClient client;
    client._clientId = deployment._googleWebClientId;
    client._authorizationEndpoint = deployment._googleAuthorizationEndpoint;
    return std::make_shared<PageGoogleSignIn>(std::move(client));
}

}  // namespace bramblewick
