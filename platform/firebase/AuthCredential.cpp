/*
 * Builds the two kinds of sign-in credential and turns the identity-provider kind into form text,
 * with Google being OAuth under a fixed provider ID and without a nonce.
 */
#include "platform/firebase/AuthCredential.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/UrlEncoding.h"

namespace bramblewick {

AuthCredential AuthCredential::EmailPassword(std::string email, std::string password) {
    AuthCredential credential;
    credential._kind = Kind::EmailPassword;
    credential._providerId = PASSWORD_PROVIDER_ID;
    credential._email = std::move(email);
    credential._password = std::move(password);
    return credential;
}

AuthCredential AuthCredential::Google(std::string idToken, std::string accessToken) {
    return OAuth(GOOGLE_PROVIDER_ID, std::move(idToken), {}, std::move(accessToken));
}

AuthCredential AuthCredential::OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                                     std::string accessToken) {
    AuthCredential credential;
    credential._kind = Kind::IdentityProvider;
    credential._providerId = std::move(providerId);
    credential._idToken = std::move(idToken);
    credential._rawNonce = std::move(rawNonce);
    credential._accessToken = std::move(accessToken);
    return credential;
}

std::string AuthCredential::IdpPostBody() const {
    std::vector<std::pair<std::string, std::string>> fields;
    // Empty values are left out instead of being sent blank, while providerId is always written. A
    // Google credential holding just an ID token therefore gives two fields, id_token and
    // providerId.
    if (!_idToken.empty()) fields.emplace_back("id_token", _idToken);
    if (!_accessToken.empty()) fields.emplace_back("access_token", _accessToken);
    fields.emplace_back("providerId", _providerId);
    if (!_rawNonce.empty()) fields.emplace_back("nonce", _rawNonce);
    return FormEncode(fields);
}

// Gives plain JSON text, neither signed nor encoded, in which the address always counts as
// verified.
std::string MakeEmulatorIdpToken(const std::string& subject, const std::string& email) {
    return nlohmann::json{{"sub", subject}, {"email", email}, {"email_verified", true}}.dump();
}

}  // namespace bramblewick
