// The checks of PageAuthorization's answer, the same in every build (the pop-up itself is the
// page's: platform/web/PageAuthorizationWeb.cpp).
#include <string_view>
#include <vector>

#include "platform/net/UrlEncoding.h"
#include "platform/oauth/IdTokenClaims.h"
#include "platform/oauth/OAuthSecrets.h"
#include "platform/oauth/PageAuthorization.h"

namespace bramblewick {
namespace {

// The decoded value of one parameter of a fragment ("a=1&b=2"); none when absent or repeated (an
// answer that says two things is not read either way).
std::optional<std::string> Parameter(std::string_view fragment, std::string_view name) {
    std::optional<std::string> found;
    while (!fragment.empty()) {
        const std::size_t end = fragment.find('&');
        const std::string_view pair = fragment.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (UrlDecodeComponent(pair.substr(0, equals), true) == name) {
            if (found) return std::nullopt;
            found = equals == std::string_view::npos ? std::string() : UrlDecodeComponent(pair.substr(equals + 1), true);
        }
        if (end == std::string_view::npos) break;
        fragment.remove_prefix(end + 1);
    }
    return found;
}

}  // namespace

OAuthResult PageAuthorization::Check(const std::string& fragment, const std::string& state, const std::string& nonce) {
    std::string_view text = fragment;
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const std::optional<std::string> answeredState = Parameter(text, "state");
    if (!answeredState || state.empty() || !OAuthSecrets::ConstantTimeEquals(*answeredState, state)) {
        return OAuthResult::Ended(OAuthResult::Outcome::Refused, "the answer is not for this sign-in (state)");
    }
    if (const std::optional<std::string> error = Parameter(text, "error")) {
        // The provider's error codes are fixed words, safe to log.
        const bool backedOut = *error == "access_denied" || *error == "interaction_required";
        return OAuthResult::Ended(backedOut ? OAuthResult::Outcome::Cancelled : OAuthResult::Outcome::Refused,
                                  "the provider answered " + error->substr(0, 64));
    }
    std::optional<std::string> idToken = Parameter(text, "id_token");
    if (!idToken || idToken->empty()) return OAuthResult::Ended(OAuthResult::Outcome::Refused, "the answer has no ID token");
    const std::string tokenNonce = IdTokenClaim(*idToken, "nonce");
    if (nonce.empty() || !OAuthSecrets::ConstantTimeEquals(tokenNonce, nonce)) {
        OAuthSecrets::Forget(*idToken);
        return OAuthResult::Ended(OAuthResult::Outcome::Refused, "the ID token is not for this sign-in (nonce)");
    }
    OAuthResult result = OAuthResult::Ended(OAuthResult::Outcome::SignedIn, "signed in");
    result._idToken = std::move(*idToken);
    return result;
}

}  // namespace bramblewick
