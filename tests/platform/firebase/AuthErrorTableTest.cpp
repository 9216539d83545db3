/*
 * Checks how error messages from the sign-in service's REST answers become the numeric codes that
 * the rest of the game works with. One function looks a message up and yields a code, and another
 * cuts the message down to a short printable text. The last test walks the lookup table itself, so
 * a new row is checked without being listed here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/firebase/AuthError.h"

namespace bramblewick {
namespace {

// The numbers the sign-in screen chooses its texts by.
TEST(AuthErrorTable, RestCodesGiveTheClientLibraryNumbers) {
    // Messages with a detail after the colon must match by their code part alone. Unknown and
    // empty messages both give 1, the general failure.
    const std::vector<std::pair<std::string, int>> cases = {
        {"EMAIL_EXISTS", 8},
        {"INVALID_EMAIL", 11},
        {"INVALID_PASSWORD", 12},
        {"INVALID_LOGIN_CREDENTIALS", 12},
        {"EMAIL_NOT_FOUND", 14},
        {"USER_NOT_FOUND", 14},
        {"WEAK_PASSWORD : Password should be at least 6 characters", 23},
        {"MISSING_EMAIL", 37},
        {"MISSING_PASSWORD", 38},
        {"USER_DISABLED", 5},
        {"TOO_MANY_ATTEMPTS_TRY_LATER : Too many unsuccessful login attempts.", 13},
        {"INVALID_ID_TOKEN", 17},
        {"TOKEN_EXPIRED", 18},
        {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", 9},
        {"API key not valid. Please pass a valid API key.", 20},
        {"SOMETHING_NEW", 1},
        {"", 1},
    };
    for (const auto& [message, number] : cases) {
        EXPECT_EQ(static_cast<int>(AuthErrorCodeFromRestCode(message)), number) << message;
    }
}

TEST(AuthErrorTable, CodePartDropsTheDetail) {
    EXPECT_EQ(RestCodeOf("WEAK_PASSWORD : Password should be at least 6 characters"), "WEAK_PASSWORD");
    EXPECT_EQ(RestCodeOf(" EMAIL_EXISTS "), "EMAIL_EXISTS");
}

// The code comes from the service's answer and goes into log lines.
TEST(AuthErrorTable, CodePartIsPrintableAndShort) {
    EXPECT_EQ(RestCodeOf("BAD\nFORGED LINE\x1b[2J"), "BAD?FORGED LINE?[2J");
    // 5000 letters are cut to 100, which bounds what one answer can add to a log line.
    EXPECT_EQ(RestCodeOf(std::string(5000, 'A')).size(), 100u);
}

TEST(AuthErrorTable, EveryRestCodeAppearsOnce) {
    const auto table = AuthRestCodeTable();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_NE(table[i]._code, AuthErrorCode::None) << table[i]._restCode;
        EXPECT_EQ(AuthErrorCodeFromRestCode(table[i]._restCode), table[i]._code) << table[i]._restCode;
        // Comparing each row with the later ones covers each pair once. With a duplicate, one of
        // the two rows could never be found by the lookup.
        for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i]._restCode, table[j]._restCode);
    }
}

}  // namespace
}  // namespace bramblewick
