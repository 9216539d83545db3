// bramblewick-sim: plays the gameplay core with a steady player and reports the economy.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"
#include "tools/sim/SimReport.h"
#include "tools/sim/Simulation.h"

namespace {

void PrintActivity(const bramblewick::SimResult& result) {
    const bramblewick::SimActivity& a = result._activity;
    std::cout << "eggs bought: " << a._eggsBoughtWithSC << " with points, " << a._eggsBoughtWithHC << " with "
              << a._hcSpentOnEggs << " hard currency; merges: " << a._merges << "; boosters applied: "
              << a._boostersApplied << "; gifts opened: " << a._giftsOpened << "; creatures dropped: "
              << a._creaturesDropped << "\n";
    std::cout << "perks: " << result._perksUnlocked << " of " << result._perksInTree
              << "; warehouse: " << result._warehouseCapacity << " slots; arena: " << result._arenaCapacity
              << " producers; offline payments: " << a._offlinePayments << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace bramblewick;
    SimOptions options;
    // Parsing has its own try block so that a bad command line prints the usage and exits with 2.
    // The std::invalid_argument that Run throws for a bad --data folder lands in the later handler
    // instead and exits with 1, without the usage.
    try {
        options = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "bramblewick-sim: " << error.what() << "\n" << SimUsage();
        return 2;
    }
    // Requested help goes to stdout with exit code 0; the same text after a bad option goes to
    // stderr.
    if (options._help) {
        std::cout << SimUsage();
        return 0;
    }
    try {
        Simulation simulation(options);
        const SimResult result = simulation.Run();
        // Run fills this list, so it has to come first. The problems are only reported on stderr:
        // they neither stop the output below nor change the exit code.
        for (const std::string& problem : simulation.GetContentProblems()) {
            std::cerr << "bramblewick-sim: content: " << problem << "\n";
        }
        if (!options._quiet) {
            WriteLevelLines(result, std::cout);
            PrintActivity(result);
        }
        if (!options._csvPath.empty()) WriteCsvFile(result, options._csvPath);
        if (!options._plotPath.empty()) WriteSvgPlotFile(result, options._plotPath);
        if (!options._markdownPath.empty()) WriteMarkdownFile(result, options._markdownPath);
        // This line comes last and is printed even when _quiet is set. If writing one of the files
        // throws, control jumps to the handler and no JSON line appears.
        std::cout << FormatJsonLine(result) << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "bramblewick-sim: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
