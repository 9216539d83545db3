// bramblewick-artgen OUTDIR [--threads N]: draws every picture of the game into OUTDIR.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "content/art/Catalog.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: bramblewick-artgen OUTDIR [--threads N]\n");
        return 2;
    }
    unsigned threads = 0;
    // Stops one short of the end so argv[i + 1] exists. Unknown words are passed over, and when
    // the option is repeated the last value wins: "--threads 4 --threads 8" gives 8. Without it,
    // threads stays 0.
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0) threads = static_cast<unsigned>(std::stoul(argv[i + 1]));
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const bramblewick::art::GenerationReport report = bramblewick::art::GenerateAll(argv[1], threads);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("bramblewick-artgen: %zu files in %s (%.1f s)\n", report.files.size(), argv[1], seconds);
    } catch (const std::exception& e) {
        // Failures during generation end here with exit code 1, which keeps them apart from the 2
        // of the usage message.
        std::fprintf(stderr, "bramblewick-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
