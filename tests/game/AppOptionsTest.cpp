// The program's command line.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "tests/game/GameFlowFixture.h"

namespace bramblewick {
namespace {

TEST(AppOptions, TheBuiltInPlayerAndThePathsAreRead) {
    // Both numbers are read as floating point, so a fraction such as 90.5 seconds is kept.
    const AppOptions options =
        ParseAppOptions({"--headless", "--data-dir", "/tmp/x", "--autoplay", "90.5", "--speed", "20"});
    EXPECT_TRUE(options._headless);
    EXPECT_EQ(options._dataDir, "/tmp/x");
    // Stops the test when no value was read, because dereferencing an empty optional below would
    // be undefined behaviour.
    ASSERT_TRUE(options._autoplaySeconds.has_value());
    EXPECT_DOUBLE_EQ(*options._autoplaySeconds, 90.5);
    EXPECT_EQ(options._speed, 20.0);
    // Not given: the run's own pace, which the tour and --autoplay choose differently.
    EXPECT_FALSE(ParseAppOptions({"--autoplay", "5"})._speed.has_value());
}

TEST(AppOptions, NumbersAreUsedAsGivenOrRefusedWithTheirRange) {
    // An empty optional stands for an option that was not given and must stay unset after parsing.
    struct Accepted {
        std::vector<std::string> arguments;
        std::optional<double> speed;
        std::optional<double> autoplay;
        std::optional<int> frames;
    };
    // Holds values on the very edge of what is allowed: 0.01 for the speed, 10000000 for the
    // autoplay, and 0 and the largest int for the frames. The screenshot row needs --frames beside
    // it, as the refusals below show.
    const Accepted accepted[] = {
        {{"--speed", "0.5"}, 0.5, {}, {}},
        {{"--speed", "0.01"}, 0.01, {}, {}},
        {{"--speed", "20"}, 20.0, {}, {}},
        {{"--autoplay", "10000000"}, {}, 1e7, {}},
        {{"--autoplay", "0.25"}, {}, 0.25, {}},
        {{"--frames", "0"}, {}, {}, 0},
        {{"--frames", "2147483647", "--screenshot", "last.png"}, {}, {}, 2147483647},
    };
    // All three fields are compared in each row, so an option that also changed another field
    // would show up.
    for (const Accepted& c : accepted) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const AppOptions options = ParseAppOptions(c.arguments);
        EXPECT_EQ(options._speed, c.speed);
        EXPECT_EQ(options._autoplaySeconds, c.autoplay);
        EXPECT_EQ(options._frames, c.frames);
    }
    // A sign-in at the very second the run ends is still accepted; only a later one is refused,
    // such as 500 in a run of 300.
    EXPECT_EQ(ParseAppOptions({"--autoplay", "300", "--account", "a@b.c", "--sign-in-at", "300"})._signInAt,
              (std::vector<double>{300.0}));

    struct Refused {
        std::vector<std::string> arguments;
        const char* says;  // the range or the reason, as the message gives it
    };
    // 243 letters and the 12 characters of "@example.com" make 255, one more than the limit.
    const std::string longAddress = std::string(243, 'a') + "@example.com";
    // Each row breaks one rule, and its text tells which. "nan" needs a row of its own because it
    // compares false with both bounds, so a check for "too small or too large" would let it
    // through. "5x" must fail as a whole instead of being read as 5, "+5" is refused despite its
    // plain meaning, and 2147483648 is one above the largest int.
    const Refused refused[] = {
        // The built-in player steps speed / 60 seconds a frame and the engine takes a third of a
        // second at most: 600 played as 20 while the run counted 600.
        {{"--speed", "10000000"}, "from 0.01 to 600"},
        {{"--speed", "600.5"}, "from 0.01 to 600"},
        {{"--speed", "0.001"}, "from 0.01 to 600"},
        {{"--speed", "0"}, "from 0.01 to 600"},
        {{"--speed", "-1"}, "from 0.01 to 600"},
        {{"--speed", "inf"}, "from 0.01 to 600"},
        {{"--speed", "nan"}, "from 0.01 to 600"},
        {{"--speed", "5x"}, "from 0.01 to 600"},
        {{"--autoplay", "10000001"}, "above 0 up to 10000000"},
        {{"--autoplay", "1e300"}, "above 0 up to 10000000"},
        {{"--frames", "2147483648"}, "from 0 to 2147483647"},
        {{"--frames", "+5"}, "from 0 to 2147483647"},
        {{"--autoplay", "9", "--account", "a@b.c", "--sign-in-at", "10000001"}, "from 0 to 10000000"},
        // Given but unused: said, not ignored.
        {{"--screenshot", "last.png"}, "give --frames too"},
        {{"--autoplay", "9", "--screenshot", "last.png"}, "give --frames too"},
        {{"--frames", "5", "--autoplay", "9"}, "give one of them"},
        {{"--frames", "5", "--speed", "2"}, "--frames runs at the normal speed"},
        {{"--autoplay", "300", "--account", "a@b.c", "--sign-in-at", "500"}, "after the end of --autoplay 300"},
        {{"--autoplay", "300", "--sign-out-at", "300.5"}, "after the end of --autoplay 300"},
        {{"--account", longAddress}, "at most 254 characters"},
        // A second value would replace the first without a word.
        {{"--speed", "2", "--speed", "3"}, "more than once"},
        {{"--frames", "5", "--frames", "6"}, "more than once"},
        {{"--autoplay", "5", "--autoplay", "6"}, "more than once"},
        {{"--data-dir", "/tmp/a", "--data-dir", "/tmp/b"}, "more than once"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // A plain EXPECT_THROW would not show the message, so the exception is caught by hand.
        // Reaching the line after the call means that nothing was thrown, which is reported as a
        // failure without ending the loop.
        try {
            ParseAppOptions(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Looks for a fragment only, so the rest of the message may be reworded without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(AppOptions, TheBuiltInPlayerRefusesASpeedItCannotPlayRatherThanClampingIt) {
    // One engine serves all the players in turn. Each player is a temporary that is gone at the
    // end of its statement, so none is left when the engine shuts down.
    Engine engine(test::WholeGameConfig());
    // The constructor itself must throw: options filled in by code, without the command line, are
    // held to a range as well. 0.005 and 600.5 lie just outside it.
    for (const double speed : {0.0, 0.005, 600.5, 1e7}) {
        AutoPlayer::Options options;
        options.speed = speed;
        EXPECT_THROW(AutoPlayer(engine, options), std::invalid_argument) << speed;
    }
    // Both limits belong to the range and must be accepted.
    for (const double speed : {AutoPlayer::MIN_SPEED, 1.0, AutoPlayer::MAX_SPEED}) {
        AutoPlayer::Options options;
        options.speed = speed;
        EXPECT_NO_THROW(AutoPlayer(engine, options)) << speed;
    }
    engine.Shutdown();
}

TEST(AppOptions, AccountStepsOfTheBuiltInPlayerAreReadInTheOrderGiven) {
    // Unlike --speed, the account steps may be given more than once, and each one adds a time to
    // its list.
    const AppOptions options = ParseAppOptions({"--autoplay", "600", "--account", "a@example.com", "--sign-in-at", "200",
                                                "--sign-out-at", "400", "--sign-in-at", "0"});
    EXPECT_EQ(options._accountEmail, "a@example.com");
    // The times are not sorted: 200 was given first and stays ahead of 0. Code that uses the list
    // cannot take it to be ascending.
    EXPECT_EQ(options._signInAt, (std::vector<double>{200.0, 0.0}));
    EXPECT_EQ(options._signOutAt, (std::vector<double>{400.0}));
}

TEST(AppOptions, TheScreenshotsOfARunAndTheSaveToStartFromAreRead) {
    const AppOptions options = ParseAppOptions({"--autoplay", "3600", "--screenshots", "/tmp/shots", "--shot-every",
                                                "15", "--start-from", "/tmp/level40.json"});
    EXPECT_EQ(options._screenshotsDir, "/tmp/shots");
    EXPECT_EQ(options._shotEveryMinutes, 15);
    EXPECT_EQ(options._startFrom, "/tmp/level40.json");
    // The interval given wins over the derived one, which for a run of 3600 seconds would be 5
    // minutes.
    EXPECT_EQ(ShotEveryMinutes(options), 15);
    // A start from a save needs no built-in player.
    EXPECT_EQ(ParseAppOptions({"--start-from", "s.json"})._startFrom, "s.json");
}

TEST(AppOptions, BoardScreenshotsComeADozenTimesARunUnlessToldOtherwise) {
    // The run is divided by 12 and turned into whole minutes: 86400 / 12 = 7200 s, which is 120
    // minutes, and 3600 / 12 = 300 s, which is 5. The last two rows meet the limits: 30 / 12 = 2.5
    // s is raised to one minute, and 1e7 / 12 is about 13889 minutes, cut to 1440.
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
        // Filled in by hand instead of parsed, with the interval left at its default, so that the
        // derived value is what gets returned.
        AppOptions options;
        options._autoplaySeconds = c.autoplaySeconds;
        options._screenshotsDir = "/tmp/shots";
        EXPECT_EQ(ShotEveryMinutes(options), c.minutes);
    }
}

TEST(AppOptions, ScreenshotOptionsOutOfRangeOrOutOfPlaceAreRefusedWithTheRange) {
    // The first rows lie one step outside the range at each end, and the message must quote the
    // value it refuses. A missing value and an empty path are told apart by different messages.
    // The rows on misplaced options show a chain: --shot-every needs --screenshots, which in turn
    // needs --autoplay.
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
        // Joins the arguments into one line, so that a failure names the command line it belongs
        // to.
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
    // Only the type of the exception is checked for these rows. The row with -1 also gives the
    // account and --autoplay, so that the negative time is the one thing left to refuse.
    const std::vector<std::vector<std::string>> refused = {
        {"--data-dir", ""}, {"--config", ""}, {"--screenshot", ""}, {"--data-dir"},
        {"--autoplay", "0"}, {"--autoplay", "-5"}, {"--autoplay", "nan"}, {"--speed", "fast"},
        {"--frames", "-1"}, {"--frames", "2x"}, {"--unknown"},
        {"--account", ""}, {"--autoplay", "9", "--sign-in-at", "-1", "--account", "a@b.c"},
        // A sign-in needs the account; account steps belong to the built-in player.
        {"--autoplay", "9", "--sign-in-at", "5"}, {"--sign-out-at", "5"},
    };
    for (const auto& arguments : refused) {
        // The size is checked first because some rows hold a single argument. Only the first two
        // arguments are shown, so the two rows that begin with --autoplay 9 look the same in a
        // failure.
        SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " '" + arguments[1] + "'" : std::string()));
        EXPECT_THROW(ParseAppOptions(arguments), std::invalid_argument);
    }
}

}  // namespace
}  // namespace bramblewick
