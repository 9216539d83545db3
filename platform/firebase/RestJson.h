#pragma once
// Defensive reading of service answers: anything missing, of the wrong kind or not JSON at all gives
// "absent", never an exception, so a broken answer becomes an error result instead of a crash.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bramblewick {

std::optional<nlohmann::json> ParseJson(std::string_view text);
// The member as text; empty when absent or not a string.
std::string StringMember(const nlohmann::json& object, const char* name);
// A whole number given as text ("3600", as the services do for counts and sizes) or as a number.
std::optional<long long> WholeNumberMember(const nlohmann::json& object, const char* name);
bool BoolMember(const nlohmann::json& object, const char* name);

// The claims of a JSON Web Token, unverified. We only read claims of tokens the service has just
// handed us, for what the answer itself leaves out (the provider a refreshed session signed in with).
std::optional<nlohmann::json> DecodeJwtClaims(std::string_view token);

}  // namespace bramblewick
