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
    ASSERT_TRUE(options._autoplaySeconds.has_value());
    EXPECT_DOUBLE_EQ(*options._autoplaySeconds, 90.5);
    EXPECT_DOUBLE_EQ(options._speed, 60.0);
}

TEST(AppOptions, AccountStepsOfTheBuiltInPlayerAreReadInTheOrderGiven) {
    const AppOptions options = ParseAppOptions({"--autoplay", "600", "--account", "a@example.com", "--sign-in-at", "200",
                                                "--sign-out-at", "400", "--sign-in-at", "0"});
    EXPECT_EQ(options._accountEmail, "a@example.com");
    EXPECT_EQ(options._signInAt, (std::vector<double>{200.0, 0.0}));
    EXPECT_EQ(options._signOutAt, (std::vector<double>{400.0}));
}

TEST(AppOptions, TheScreenshotsOfARunAndTheSaveToStartFromAreRead) {
    const AppOptions options = ParseAppOptions({"--autoplay", "3600", "--screenshots", "/tmp/shots", "--shot-every",
                                                "15", "--start-from", "/tmp/level40.json"});
    EXPECT_EQ(options._screenshotsDir, "/tmp/shots");
    EXPECT_EQ(options._shotEveryMinutes, 15);
    EXPECT_EQ(options._startFrom, "/tmp/level40.json");
    EXPECT_EQ(ShotEveryMinutes(options), 15);
    // A start from a save needs no built-in player.
    EXPECT_EQ(ParseAppOptions({"--start-from", "s.json"})._startFrom, "s.json");
}

TEST(AppOptions, BoardScreenshotsComeADozenTimesARunUnlessToldOtherwise) {
    const struct {
        double autoplaySeconds;
        int minutes;
    } cases[] = {
        {86400.0, 120},  // a day: every two hours
        {3600.0, 5},
        {700.0, 1},      // 58.3 s rounded up to a minute
        {30.0, 1},       // never less than a minute
        {1e7, 1440},     // never more than a day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoplaySeconds);
        AppOptions options;
        options._autoplaySeconds = c.autoplaySeconds;
        options._screenshotsDir = "/tmp/shots";
        EXPECT_EQ(ShotEveryMinutes(options), c.minutes);
    }
}

TEST(AppOptions, ScreenshotOptionsOutOfRangeOrOutOfPlaceAreRefusedWithTheRange) {
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--autoplay", "60", "--screenshots", "d", "--shot-every", "0"}, "from 1 to 1440, not '0'"},
        {{"--autoplay", "60", "--screenshots", "d", "--shot-every", "1441"}, "from 1 to 1440, not '1441'"},
        {{"--autoplay", "60", "--screenshots", "d", "--shot-every", "-5"}, "from 1 to 1440"},
        {{"--autoplay", "60", "--screenshots", "d", "--shot-every", "2.5"}, "whole number of game minutes"},
        {{"--autoplay", "60", "--screenshots", "d", "--shot-every", "often"}, "from 1 to 1440, not 'often'"},
        {{"--autoplay", "60", "--screenshots", "d", "--shot-every"}, "needs a value"},
        {{"--autoplay", "60", "--screenshots", ""}, "needs a path"},
        {{"--screenshots", "d"}, "--screenshots is a part of --autoplay"},
        {{"--frames", "5", "--screenshots", "d"}, "--screenshots is a part of --autoplay"},
        {{"--autoplay", "60", "--shot-every", "5"}, "--shot-every needs --screenshots"},
        {{"--start-from", ""}, "needs a path"},
        {{"--start-from"}, "needs a value"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += argument + ' ';
        SCOPED_TRACE(line);
        try {
            ParseAppOptions(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
        }
    }
}

TEST(AppOptions, BadValuesAreRefusedWithAMessage) {
    const std::vector<std::vector<std::string>> refused = {
        {"--data-dir", ""}, {"--config", ""}, {"--screenshot", ""}, {"--data-dir"},
        {"--autoplay", "0"}, {"--autoplay", "-5"}, {"--autoplay", "nan"}, {"--speed", "fast"},
        {"--frames", "-1"}, {"--frames", "2x"}, {"--unknown"},
        {"--account", ""}, {"--autoplay", "9", "--sign-in-at", "-1", "--account", "a@b.c"},
        // A sign-in needs the account; account steps belong to the built-in player.
        {"--autoplay", "9", "--sign-in-at", "5"}, {"--sign-out-at", "5"},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " '" + arguments[1] + "'" : std::string()));
        EXPECT_THROW(ParseAppOptions(arguments), std::invalid_argument);
    }
}

}  // namespace
}  // namespace bramblewick
