/*
 * Cuts the claims text out of a token, parses it and looks up one name; a missing dot, unparsable
 * JSON and a claim that is no string all end in the same empty answer.
 */
#include "platform/oauth/IdTokenClaims.h"

#include <nlohmann/json.hpp>

#include "platform/oauth/OAuthSecrets.h"

namespace bramblewick {

std::string IdTokenClaim(const std::string& idToken, std::string_view name) {
    // The emulator's unsigned claims are JSON as they are; a JWT is three base64url parts.
    std::string claimsText = idToken;
    if (idToken.empty() || idToken.front() != '{') {
        const std::size_t firstDot = idToken.find('.');
        const std::size_t secondDot = firstDot == std::string::npos ? std::string::npos : idToken.find('.', firstDot + 1);
        if (secondDot == std::string::npos) return {};
        // For "aa.bbb.cc" the dots are at 2 and 6, so substr(3, 3) gives "bbb".
        claimsText = OAuthSecrets::Base64UrlDecode(idToken.substr(firstDot + 1, secondDot - firstDot - 1));
    }
    const nlohmann::json claims = nlohmann::json::parse(claimsText, nullptr, false);
    if (!claims.is_object()) return {};
    const auto claim = claims.find(name);
    return claim != claims.end() && claim->is_string() ? claim->get<std::string>() : std::string();
}

}  // namespace bramblewick
