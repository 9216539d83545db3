// The harness itself: a missing npm install must fail loudly with what to run, and the launcher's
// access rule must judge tokens the way the rules runtime would.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/platform/firebase/OnlineTestSupport.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "tools/emulators/harness/EmulatorProcess.h"

namespace bramblewick {
namespace {

// The folder is filled step by step: first nothing is there and the launcher is reported, then the
// launcher is there and the packages are reported.
TEST(EmulatorHarness, MissingPackagesFailWithWhatToRun) {
    TemporaryFolder empty;
    EXPECT_NE(EmulatorProcess::WhatIsMissing(empty.Path()).find("launch.js"), std::string::npos);
    try {
        EmulatorProcess process(empty.Path());
        // FAIL returns from the test instead of throwing, so the handler below does not swallow
        // it.
        FAIL() << "started without a launcher";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
    std::filesystem::copy_file(EmulatorProcess::DefaultDirectory() / "launch.js", empty.Path() / "launch.js");
    const std::string missing = EmulatorProcess::WhatIsMissing(empty.Path());
    EXPECT_NE(missing.find("scripts/setup"), std::string::npos) << missing;
    EXPECT_NE(missing.find("npm ci"), std::string::npos) << missing;
    // An empty text means nothing is missing, so this line passes only where the packages of the
    // real folder are installed.
    EXPECT_EQ(EmulatorProcess::WhatIsMissing(EmulatorProcess::DefaultDirectory()), "");
}

// Base64 with the URL alphabet and without padding, as tokens use it. For the single byte "f"
// (0x66) the first six bits are 25, giving Z; the two left over are shifted up to 32, giving g, so
// the result is "Zg".
std::string Base64Url(const std::string& bytes) {
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned int buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        // Bits already written drop out at the top of the unsigned buffer. At most 12 unwritten
        // bits are held at a time, and the mask below hides the rest.
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(ALPHABET[(buffer >> bits) & 0x3Fu]);
        }
    }
    if (bits > 0) out.push_back(ALPHABET[(buffer << (6 - bits)) & 0x3Fu]);
    return out;
}

// An unsigned token like the Authentication emulator's, with claims of our choosing.
std::string Token(const std::string& email, const std::string& project, long long expiresIn) {
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const nlohmann::json claims{{"email", email},
                                {"aud", project},
                                {"iss", "https://securetoken.google.com/" + project},
                                {"iat", now - 60},
                                {"exp", now + expiresIn}};
    // Header, claims and an empty signature; the final dot must stay, because a token has three
    // parts.
    return Base64Url(R"({"alg":"none","typ":"JWT"})") + "." + Base64Url(claims.dump()) + ".";
}

TEST(EmulatorHarness, AccessRuleChecksAudienceAndExpiryOfTheToken) {
    const EmulatorHosts* hosts = SharedEmulators();
    ASSERT_NE(hosts, nullptr);
    const std::string email = UniqueEmail("claims");
    HttpClient http;
    auto upload = [&](const std::string& token) {
        HttpRequest request;
        request._method = HttpMethod::Post;
        // The object is named after the e-mail in the token, so ownership holds in the first three
        // uploads.
        request._url = EmulatorConfig(*hosts).StorageObjectsUrl() + "?name=" + UrlEncodeComponent("UserData/" + email + ".json");
        request._headers = {{"Authorization", "Firebase " + token}};
        request._body = "x";
        return http.Perform(request)._status;
    };
    // Only this token is right in full. Each of the next three changes a single thing: expired ten
    // minutes ago, issued for another project, or an empty e-mail that does not match the object's
    // name.
    EXPECT_EQ(upload(Token(email, hosts->_projectId, 600)), 200);
    EXPECT_EQ(upload(Token(email, hosts->_projectId, -600)), 403);
    EXPECT_EQ(upload(Token(email, "demo-someone-else", 600)), 403);
    EXPECT_EQ(upload(Token("", hosts->_projectId, 600)), 403);
    EXPECT_EQ(upload("not-a-token"), 403);
}

}  // namespace
}  // namespace bramblewick
