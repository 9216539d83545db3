/*
 * Builds sign-in credentials, one factory per kind. Each fills only the fields its kind uses and
 * leaves the other strings empty, so readers should look at _kind first.
 */
#include "online/IFirebaseAuth.h"

#include <utility>

namespace bramblewick {

FirebaseCredential FirebaseCredential::EmailAuthProvider(std::string email, std::string password) {
    FirebaseCredential credential;
    credential._kind = Kind::EmailPassword;
    credential._providerId = PASSWORD_PROVIDER_ID;
    credential._email = std::move(email);
    credential._password = std::move(password);
    return credential;
}

FirebaseCredential FirebaseCredential::GoogleAuthProvider(std::string idToken, std::string accessToken) {
    FirebaseCredential credential;
    credential._kind = Kind::Google;
    credential._providerId = GOOGLE_PROVIDER_ID;
    credential._idToken = std::move(idToken);
    credential._accessToken = std::move(accessToken);
    return credential;
}

// The provider id comes from the caller, as this kind is not tied to one provider. The nonce must
// be the raw one: the ID token carries its SHA-256, so passing the hash here would not match.
FirebaseCredential FirebaseCredential::OAuthProvider(std::string providerId, std::string idToken, std::string rawNonce,
                                                     std::string accessToken) {
    FirebaseCredential credential;
    credential._kind = Kind::OAuth;
    credential._providerId = std::move(providerId);
    credential._idToken = std::move(idToken);
    credential._rawNonce = std::move(rawNonce);
    credential._accessToken = std::move(accessToken);
    return credential;
}

}  // namespace bramblewick
