// The page's sign-in reads only the answer made for it: the state first, then the nonce inside the
// ID token, whether the token is a JWT or the emulator's unsigned claims.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/UrlEncoding.h"
#include "platform/oauth/OAuthSecrets.h"
#include "platform/oauth/PageAuthorization.h"

namespace bramblewick {
namespace {

// Hand-written URL fragments go into PageAuthorization::Check together with the state and nonce
// the sign-in expects, and the result is compared in outcome, token and detail. Check works on
// strings alone, so neither browser nor endpoint takes part. A fragment has to pass the state
// first; after that an error decides the outcome, or else the token's nonce does. Only a fragment
// that passes both gives a token back.
const std::string STATE = "state-of-this-sign-in";
const std::string NONCE = "nonce-of-this-sign-in";

// Three base64url parts joined by dots, as in a JWT. The last is a fixed text, not computed from
// the claims; what the test needs is a nonce that has to be found inside the encoded middle part.
std::string Jwt(const std::string& claims) {
    return OAuthSecrets::Base64Url("{\"alg\":\"RS256\"}") + "." + OAuthSecrets::Base64Url(claims) + ".c2lnbmF0dXJl";
}

TEST(PageAuthorizationCheckTest, OnlyTheAnswerMadeForThisSignInIsTaken) {
    using Outcome = OAuthResult::Outcome;
    const std::string claims = "{\"sub\":\"1\",\"email\":\"a@b.c\",\"nonce\":\"" + NONCE + "\"}";
    const std::string otherNonce = "{\"sub\":\"1\",\"email\":\"a@b.c\",\"nonce\":\"someone-else\"}";
    // The bare claims contain quotes, braces and commas and must be escaped in a fragment. The JWT
    // form consists of base64url characters and dots, so it goes in as it is.
    const std::string token = UrlEncodeComponent(claims);
    struct Case {
        const char* name;
        std::string fragment;
        Outcome outcome;
        std::string idToken;
    };
    // The leading '#' is optional. A repeated state is refused even though both copies are right.
    // access_denied counts as Cancelled only with the right state; with another state it is
    // Refused, so a foreign answer cannot pass for the player's own decision.
    const Case cases[] = {
        {"emulator claims", "#id_token=" + token + "&state=" + STATE, Outcome::SignedIn, claims},
        {"a signed token", "id_token=" + Jwt(claims) + "&state=" + STATE + "&token_type=Bearer", Outcome::SignedIn,
         Jwt(claims)},
        {"another state", "id_token=" + token + "&state=another", Outcome::Refused, ""},
        {"no state", "id_token=" + token, Outcome::Refused, ""},
        {"the state twice", "id_token=" + token + "&state=" + STATE + "&state=" + STATE, Outcome::Refused, ""},
        {"a token of another sign-in", "id_token=" + UrlEncodeComponent(otherNonce) + "&state=" + STATE,
         Outcome::Refused, ""},
        {"a token without a nonce", "id_token=" + UrlEncodeComponent("{\"sub\":\"1\"}") + "&state=" + STATE,
         Outcome::Refused, ""},
        {"no token", "state=" + STATE, Outcome::Refused, ""},
        {"the player said no", "error=access_denied&state=" + STATE, Outcome::Cancelled, ""},
        {"the provider refused", "error=invalid_client&state=" + STATE, Outcome::Refused, ""},
        {"an error for another sign-in", "error=access_denied&state=another", Outcome::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OAuthResult result = PageAuthorization::Check(c.fragment, STATE, NONCE);
        EXPECT_EQ(result._outcome, c.outcome);
        // On success this is the token after unescaping; for every other outcome it must be empty.
        EXPECT_EQ(result._idToken, c.idToken);
        // The detail goes to logs: never the token, the state or the nonce.
        EXPECT_EQ(result._detail.find(STATE), std::string::npos);
        EXPECT_EQ(result._detail.find(NONCE), std::string::npos);
    }
}

TEST(PageAuthorizationCheckTest, ASignInWithoutSecretsTakesNothing) {
    // State and nonce match what is expected here, both being empty, and ConstantTimeEquals also
    // calls two empty strings equal. The refusal therefore has to come from a check of its own.
    const std::string fragment = "id_token=" + UrlEncodeComponent("{\"nonce\":\"\"}") + "&state=";
    EXPECT_EQ(PageAuthorization::Check(fragment, "", "")._outcome, OAuthResult::Outcome::Refused);
}

}  // namespace
}  // namespace bramblewick
