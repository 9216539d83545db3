#pragma once
// The one-time secrets of an authorization: the PKCE pair (RFC 7636) that binds the code to this
// program, and the `state` that binds the redirect to this sign-in. All come from the system's
// cryptographic generator.
#include <cstddef>
#include <string>
#include <string_view>

namespace bramblewick {

struct PkcePair {
    // Sent only in the body of the token request: never in the address the browser sees, never
    // written to a file, a log or a command line.
    std::string _verifier;
    // BASE64URL(SHA-256(verifier)), method S256: what the authorization address carries.
    std::string _challenge;
};

class OAuthSecrets {
public:
    // 32 random bytes as a 43-character verifier, and its challenge.
    static PkcePair MakePkce();
    // The challenge of a verifier.
    static std::string PkceChallenge(std::string_view verifier);
    // `bytes` random bytes in base64url without padding.
    static std::string RandomUrlSafeToken(std::size_t bytes);
    // Base64url without padding (RFC 4648 section 5).
    static std::string Base64Url(std::string_view bytes);
    // Decodes base64url with or without padding; empty when the text is not base64url.
    static std::string Base64UrlDecode(std::string_view text);
    // Compares in a time that does not depend on where the texts differ, so that a forged `state`
    // cannot be found out one character at a time. Texts of different lengths are unequal.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
    // Overwrites a secret before its memory is given back.
    static void Forget(std::string& secret);
};

}  // namespace bramblewick
