#pragma once
// The page's address query as the command line it stands for: `?autoplay=120&speed=20` is
// `--autoplay 120 --speed 20`, `signInAt=30,90` and `signOutAt=60` are one `--sign-in-at` or
// `--sign-out-at` per number, `email=` is `--account`. The same parser reads both, so the page
// takes and refuses exactly what the desktop program does. The account's password never comes
// from the address (addresses end up in histories and logs).
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"

namespace bramblewick {

// The arguments, in the order the query gives them, with its escapes undone ("%40" and "+").
// Names the game does not know are left out: a page's address may carry others.
std::vector<std::string> PageQueryArguments(std::string_view query);

// Throws std::invalid_argument as ParseAppOptions does, with the query's names in the message
// ("autoplay needs a number of seconds above 0 ...").
AppOptions ParsePageQuery(std::string_view query);

}  // namespace bramblewick
