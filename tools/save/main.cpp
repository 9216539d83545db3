// bramblewick-save: see inside a player's save, check it, or build one from a tree.
#include <iostream>
#include <string>
#include <vector>

#include "persistence/SaveTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return bramblewick::SaveTool::Run(args, std::cout, std::cerr);
}
