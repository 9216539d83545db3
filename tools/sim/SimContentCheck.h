#pragma once
// Checks a set of databases for the rules the game relies on but the loader cannot see, so a
// designer trying new tuning with --data hears about a broken table before reading the figures.
#include <string>
#include <vector>

#include "data/databases/DataBase.h"

namespace bramblewick {

// One line per problem; empty when the content keeps every rule.
std::vector<std::string> CheckGameContent(const DataBase& database);

}  // namespace bramblewick
