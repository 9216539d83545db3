#pragma once
// How much a save may hold once read, whatever its text claims. The caps on the file and on the
// inflated text limit the bytes; these limit what reading builds from them, and reading refuses
// more before anything is built, so no save, however small its compressed form, makes the game hold
// more than a few megabytes beyond the text itself.
#include <cstddef>

namespace bramblewick::SaveLimits {

// Entries of one list: warehouse slots, store levels, unlocked skill nodes. A late game holds a few
// dozen of each.
inline constexpr std::size_t MAX_LIST_ENTRIES = 4096;

// Objects and arrays inside one another in a JSON text, the package counted: a save tree in its
// package is six deep.
inline constexpr int MAX_JSON_DEPTH = 64;

}  // namespace bramblewick::SaveLimits
