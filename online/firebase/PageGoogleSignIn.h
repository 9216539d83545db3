#pragma once
// Google sign-in in the page of the browser build: Google's sign-in page in a pop-up, its answer an
// ID token for the site's web client (PageAuthorization), which Firebase Authentication then signs
// in with, as the desktop's DesktopGoogleSignIn hands over its token. Supported only with the web
// client id of the deployment settings.
#include <memory>
#include <vector>

#include "online/IGoogleSignIn.h"
#include "platform/oauth/PageAuthorization.h"

namespace bramblewick {

class PageGoogleSignIn final : public IGoogleSignIn {
public:
    explicit PageGoogleSignIn(PageOAuthClient client);

    bool IsSupported() const override { return !_client._clientId.empty(); }
    void Configure(const GoogleSignInConfiguration& configuration) override { _configuration = configuration; }
    void SignIn(Completion onCompleted) override;
    // Nothing is kept between sign-ins: every sign-in asks Google again.
    void SignOut() override {}
    void Update() override;

private:
    PageOAuthClient _client;
    GoogleSignInConfiguration _configuration;
    std::unique_ptr<PageAuthorization> _running;
    Completion _onCompleted;
    // Sign-ins asked for while one runs, answered on the next Update.
    std::vector<Completion> _refused;
};

}  // namespace bramblewick
