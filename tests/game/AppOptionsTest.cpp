// The program's command line.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace bramblewick {
namespace {

TEST(AppOptions, TheBuiltInPlayerAndThePathsAreRead) {
    const AppOptions options =
        ParseAppOptions({"--headless", "--data-dir", "/tmp/x", "--autoplay", "90.5", "--speed", "60"});
    EXPECT_TRUE(options._headless);
    EXPECT_EQ(options._dataDir, "/tmp/x");
    // Stops here if empty, since the next line reads through the optional.
    ASSERT_TRUE(options._autoplaySeconds.has_value());
    EXPECT_DOUBLE_EQ(*options._autoplaySeconds, 90.5);
    EXPECT_DOUBLE_EQ(options._speed, 60.0);
}

TEST(AppOptions, AccountStepsOfTheBuiltInPlayerAreReadInTheOrderGiven) {
    // Times are kept as typed, 200 before 0, and not sorted; 0 is a valid moment here although
    // --autoplay refuses it.
    const AppOptions options = ParseAppOptions({"--autoplay", "600", "--account", "a@example.com", "--sign-in-at", "200",
                                                "--sign-out-at", "400", "--sign-in-at", "0"});
    EXPECT_EQ(options._accountEmail, "a@example.com");
    EXPECT_EQ(options._signInAt, (std::vector<double>{200.0, 0.0}));
    EXPECT_EQ(options._signOutAt, (std::vector<double>{400.0}));
}

TEST(AppOptions, BadValuesAreRefusedWithAMessage) {
    // Each list breaks one rule: an empty or absent value, a number out of range, text that is not
    // wholly a number such as 2x, an unknown option, or account steps without what they depend on.
    // The longer lists are otherwise valid, so only the intended rule can refuse them.
    const std::vector<std::vector<std::string>> refused = {
        {"--data-dir", ""}, {"--config", ""}, {"--screenshot", ""}, {"--data-dir"},
        {"--autoplay", "0"}, {"--autoplay", "-5"}, {"--autoplay", "nan"}, {"--speed", "fast"},
        {"--frames", "-1"}, {"--frames", "2x"}, {"--unknown"},
        {"--account", ""}, {"--autoplay", "9", "--sign-in-at", "-1", "--account", "a@b.c"},
        // A sign-in needs the account; account steps belong to the built-in player.
        {"--autoplay", "9", "--sign-in-at", "5"}, {"--sign-out-at", "5"},
    };
    for (const auto& arguments : refused) {
        // An option given alone has no second argument to read, hence the size check.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " '" + arguments[1] + "'" : std::string()));
        EXPECT_THROW(ParseAppOptions(arguments), std::invalid_argument);
    }
}

}  // namespace
}  // namespace bramblewick
