#pragma once
// What a player signs in with: an e-mail address and password, or an identity provider's ID token
// (Google, Apple). Holds secrets; it is never printed or logged.
#include <string>

namespace bramblewick {

struct AuthCredential {
    enum class Kind { EmailPassword, IdentityProvider };

    static constexpr const char* PASSWORD_PROVIDER_ID = "password";
    static constexpr const char* GOOGLE_PROVIDER_ID = "google.com";

    Kind _kind = Kind::EmailPassword;
    std::string _providerId = PASSWORD_PROVIDER_ID;
    std::string _email;
    std::string _password;
    std::string _idToken;
    std::string _accessToken;
    // The nonce as generated; the provider's token carries its SHA-256, and the service checks the two
    // belong together, which ties the token to this one sign-in.
    std::string _rawNonce;

    static AuthCredential EmailPassword(std::string email, std::string password);
    static AuthCredential Google(std::string idToken, std::string accessToken = {});
    static AuthCredential OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                                std::string accessToken = {});

    // The form text Identity Toolkit expects as "postBody" of signInWithIdp.
    std::string IdpPostBody() const;
};

// The unsigned stand-in for a Google or Apple ID token that the Authentication emulator accepts.
std::string MakeEmulatorIdpToken(const std::string& subject, const std::string& email);

}  // namespace bramblewick
