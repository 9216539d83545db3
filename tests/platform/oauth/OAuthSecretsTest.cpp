// The secrets of an authorization: PKCE against the worked example of its standard, base64url
// against the test vectors of its own, random tokens, and the comparison of the state.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/oauth/OAuthSecrets.h"

namespace bramblewick {
namespace {

// Fixed inputs with known answers check the hash, the encoding and the comparison, while the
// random values are checked for their properties: length, alphabet and no repeats. The pieces
// build on each other, since a verifier is random bytes in base64url and its challenge is again
// base64url, of a hash. Every function is called directly on OAuthSecrets, so the tests share no
// state and need no order.
TEST(OAuthSecretsTest, TheChallengeOfTheStandardsWorkedExample) {
    // RFC 7636, appendix B.
    EXPECT_EQ(OAuthSecrets::PkceChallenge("dBytkGrV7XUM-uB69V58vsaQZE0r9z_pB2iCFRQUiHi"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(OAuthSecretsTest, Base64UrlWithoutPaddingBothWays) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The three bytes fb ff bf split into the 6-bit values 62, 63, 62, 63 and so use both
    // characters in which base64url differs from plain base64. The last case splits into 0, 1, 2,
    // 3; its length is given because a literal would end at the leading zero byte.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg"}, Case{"fo", "Zm8"}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg"},
                          Case{"fooba", "Zm9vYmE"}, Case{"foobar", "Zm9vYmFy"}, Case{"\xfb\xff\xbf", "-_-_"},
                          Case{std::string("\0\x10\x83", 3), "ABCD"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OAuthSecrets::Base64Url(c.bytes), c.text);
        EXPECT_EQ(OAuthSecrets::Base64UrlDecode(c.text), c.bytes);
    }
    // Padding is accepted when reading although it is not written.
    EXPECT_EQ(OAuthSecrets::Base64UrlDecode("Zm9vYg=="), "foob");
    // The plain base64 characters, a space, and a lone character, whose 6 bits cannot fill a byte,
    // make the whole text invalid, not just its tail.
    for (const char* bad : {"Zm9v+", "Zm9v/", "Z", "Zm 9"}) EXPECT_EQ(OAuthSecrets::Base64UrlDecode(bad), "") << bad;
}

TEST(OAuthSecretsTest, VerifiersAndStatesAreNewUrlSafeAndOfTheStandardsLength) {
    // Verifiers and plain tokens go into one set, so all 400 strings must differ from each other.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const PkcePair pkce = OAuthSecrets::MakePkce();
        // 43 to 128 characters of the unreserved set; 32 random bytes give 43.
        ASSERT_EQ(pkce._verifier.size(), 43u);
        EXPECT_EQ(pkce._verifier.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"),
                  std::string::npos);
        EXPECT_EQ(pkce._challenge, OAuthSecrets::PkceChallenge(pkce._verifier));
        EXPECT_NE(pkce._challenge, pkce._verifier);
        EXPECT_TRUE(seen.insert(pkce._verifier).second);
        EXPECT_TRUE(seen.insert(OAuthSecrets::RandomUrlSafeToken(32)).second);
    }
}

TEST(OAuthSecretsTest, TheStateComparison) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    // The cases with a zero byte give their length explicitly. A comparison that stopped at the
    // zero would find "a" equal in both, so they show that the whole length counts.
    for (const Case& c : {Case{"", "", true}, Case{"abc", "abc", true}, Case{"abc", "abd", false},
                          Case{"abc", "ab", false}, Case{"", "a", false}, Case{std::string("a\0b", 3), "a", false},
                          Case{std::string("a\0b", 3), std::string("a\0c", 3), false}}) {
        EXPECT_EQ(OAuthSecrets::ConstantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(OAuthSecretsTest, ForgetOverwritesAndEmpties) {
    std::string secret = "verifier";
    OAuthSecrets::Forget(secret);
    EXPECT_TRUE(secret.empty());
}

}  // namespace
}  // namespace bramblewick
