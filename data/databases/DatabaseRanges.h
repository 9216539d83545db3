#pragma once
// The allowed range of every tuning value of the six databases. Reading a file checks the kind of
// each member; these checks come after all six are read, because some ranges depend on other
// members or on another database (a level-up perk must name a row of the level-up table). Content
// outside them would not fail where it is read but much later: a warehouse of two billion slots
// runs out of memory, a capacity of 0 plays on without a creature, a negative gift distance hands
// out top-level creatures.
#include <cstdint>

namespace bramblewick {

class DataBase;

namespace database_ranges {

// The board shows this many tiles; a slot beyond them would hold creatures nobody can see or reach.
inline constexpr int32_t MAX_WAREHOUSE_CAPACITY = 36;
// More producing places than slots could never be used.
inline constexpr int32_t MAX_ARENA_CAPACITY = MAX_WAREHOUSE_CAPACITY;

}  // namespace database_ranges

// Throws DatabaseLoadError naming the file, the member, its value and the allowed range of the
// first value that is outside it.
void CheckDatabaseRanges(const DataBase& database);

}  // namespace bramblewick
