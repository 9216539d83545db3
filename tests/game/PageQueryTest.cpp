// The page's address query, read as the command line it stands for.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/PageQuery.h"

namespace bramblewick {
namespace {

// Compares what two functions make of the same query text. PageQueryArguments turns it into a flat
// list of option names and values without judging them, and the first test compares that list
// whole, so order, repeats and empty values all count. ParsePageQuery goes on to fill an
// AppOptions or throws std::invalid_argument, and the second test checks both outcomes.
TEST(PageQuery, NamesBecomeTheirOptionsInOrderWithEscapesUndone) {
    struct Case {
        const char* query;
        std::vector<std::string> arguments;
    };
    // The leading '?' is optional, and names match by exact case: "speed" is taken but "Speed" is
    // dropped. A comma list repeats its option, so signInAt=30,90 gives --sign-in-at twice. '+'
    // becomes a space and %40 an '@', while an escape without two hex digits, such as "%2" or
    // "%zz", stays as typed.
    const Case cases[] = {
        {"?autoplay=120&speed=20", {"--autoplay", "120", "--speed", "20"}},
        {"autoplay=5", {"--autoplay", "5"}},
        {"", {}},
        {"?", {}},
        // Another site's own names (a campaign tag) are none of the game's.
        {"?utm_source=x&autoplay=5&Speed=3", {"--autoplay", "5"}},
        {"?email=ann%40example.org&signInAt=30,90&signOutAt=60",
         {"--account", "ann@example.org", "--sign-in-at", "30", "--sign-in-at", "90", "--sign-out-at", "60"}},
        // A member left empty is given empty, so that the parser refuses it.
        {"?signInAt=30,,60", {"--sign-in-at", "30", "--sign-in-at", "", "--sign-in-at", "60"}},
        {"?autoplay", {"--autoplay", ""}},
        {"?email=a+b%2", {"--account", "a b%2"}},
        {"?email=%zz%4", {"--account", "%zz%4"}},
        {"?autoplay=1&autoplay=2", {"--autoplay", "1", "--autoplay", "2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PageQueryArguments(c.query), c.arguments) << c.query;
}

TEST(PageQuery, ValuesAreTakenOrRefusedAsOnTheCommandLineInTheQuerysWords) {
    const AppOptions options = ParsePageQuery("?autoplay=120&speed=20&email=a%40b.c&signInAt=10,30&signOutAt=20");
    EXPECT_EQ(options._autoplaySeconds, 120.0);
    EXPECT_EQ(options._speed, 20.0);
    EXPECT_EQ(options._accountEmail, "a@b.c");
    EXPECT_EQ(options._signInAt, (std::vector<double>{10.0, 30.0}));
    EXPECT_EQ(options._signOutAt, (std::vector<double>{20.0}));
    // An option that is not given stays without a value, which differs from a value of 0.
    EXPECT_FALSE(ParsePageQuery("")._autoplaySeconds.has_value());

    struct Refused {
        const char* query;
        const char* message;
    };
    // Each message is only a part to be found in the whole text, so some stop early. The numbers
    // sit just past a limit: 601 against 600, or a step at 61 with autoplay ending at 60.
    const Refused refused[] = {
        {"?autoplay=abc", "autoplay needs a number of seconds above 0 up to 10000000, not 'abc'"},
        {"?autoplay=0", "autoplay needs a number of seconds above"},
        {"?autoplay=5&speed=601", "speed needs a speed from 0.01 to 600, not '601'"},
        {"?autoplay=5&speed=nan", "speed needs a speed from"},
        {"?autoplay=1&autoplay=2", "autoplay is given more than once"},
        {"?autoplay=60&signInAt=30", "signInAt needs email"},
        {"?signOutAt=3", "signInAt and signOutAt are steps of autoplay"},
        {"?autoplay=60&signOutAt=30,,40", "signOutAt needs a number of seconds"},
        {"?autoplay=60&email=a%40b.c&signInAt=61", "an account step at 61 seconds comes after the end of autoplay 60"},
        {"?email=", "email needs an e-mail address"},
    };
    for (const Refused& c : refused) {
        try {
            ParsePageQuery(c.query);
            // Reached only when nothing was thrown; without it an accepted query would pass
            // unnoticed.
            ADD_FAILURE() << c.query << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.query << ": " << e.what();
            // The option spelling with dashes must not leak out, since whoever typed the query
            // never wrote it.
            EXPECT_EQ(std::string(e.what()).find("--"), std::string::npos) << c.query << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace bramblewick
