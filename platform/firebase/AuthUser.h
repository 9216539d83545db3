#pragma once
// The signed-in player as Firebase Authentication knows them. The tokens are secrets: nothing prints,
// logs or saves this record except the session file, which keeps only the refresh token.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bramblewick {

struct AuthUser {
    std::string _localId;
    std::string _email;
    // The provider of the current sign-in: "password", "google.com", "apple.com", ...
    std::string _providerId;
    // Every identity linked to the account.
    std::vector<std::string> _linkedProviderIds;
    std::string _idToken;
    std::string _refreshToken;
    std::chrono::system_clock::time_point _idTokenExpiresAt{};
    bool _isNewUser = false;

    bool IsLinkedWith(const std::string& providerId) const {
        return std::find(_linkedProviderIds.begin(), _linkedProviderIds.end(), providerId) != _linkedProviderIds.end();
    }
};

}  // namespace bramblewick
