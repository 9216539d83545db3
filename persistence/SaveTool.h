#pragma once
// The save tool behind `bramblewick-save`: lets support staff and developers see inside a
// player's save, check it, and build one from a tree.
//
//   bramblewick-save decode [--settings FILE] SAVE
//   bramblewick-save encode --encoding N [--email E] [--settings FILE] TREE.json
//   bramblewick-save check [--settings FILE] SAVE
//
// The key comes from the deployment settings file (default: the shipped one), never from the
// command line, and is never printed.
#include <iosfwd>
#include <string>
#include <vector>

namespace bramblewick {

namespace SaveTool {

// Exit codes: 0 done, 1 the file does not decode or cannot be read, 2 wrong usage or settings.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace SaveTool

}  // namespace bramblewick
