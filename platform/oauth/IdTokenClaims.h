#pragma once
// Reading a claim of an ID token without checking it: the token's checks are the provider's and
// Firebase's; the game only reads what it shows (the e-mail) or compares (the nonce).
#include <string>
#include <string_view>

namespace bramblewick {

// A string claim of a JWT's payload, or of the unsigned JSON claims the Authentication emulator
// takes as a token; empty when there is none.
std::string IdTokenClaim(const std::string& idToken, std::string_view name);

}  // namespace bramblewick
