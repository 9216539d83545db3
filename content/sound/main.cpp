// bramblewick-soundgen OUTDIR [--threads N] [--quality Q] [--only NAME]...
// Synthesises every sound effect and music track of the game into OUTDIR/Audio.
#include <exception>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "content/sound/catalog/SoundCatalog.h"

namespace {

// Returns 2 rather than exiting, so main can end with `return Usage()`; a request for help takes
// the same path and also ends with status 2.
int Usage() {
    std::cerr << "usage: bramblewick-soundgen OUTDIR [--threads N] [--quality Q] [--only NAME]...\n"
                 "  writes OUTDIR/Audio/SFX/*.wav, OUTDIR/Audio/Music/*.ogg and OUTDIR/Audio/manifest.json\n"
                 "  --quality sets the music's Vorbis quality, -0.1 to 1 (default "
              << bramblewick::MUSIC_VORBIS_QUALITY
              << ")\n"
                 "  --only renders just the named clips or tracks and leaves the manifest alone\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir;
    unsigned threads = 0;
    float quality = bramblewick::MUSIC_VORBIS_QUALITY;
    std::vector<std::string> only;
    // An option that needs a value matches only if another argument follows. A trailing
    // "--threads" therefore falls through to the last branch and prints the usage, and ++i keeps a
    // value from being read again as an argument.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--quality" && i + 1 < argc) {
            const std::string text = argv[++i];
            std::size_t used = 0;
            try {
                quality = std::stof(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stof stops at the first character it can't use, so "0.5x" leaves `used` at 3 against
            // a size of 4 and is refused. The range test is negated so that "nan", which fails
            // both comparisons, is refused too.
            if (used != text.size() || !(quality >= -0.1f && quality <= 1.0f)) {
                std::cerr << "bramblewick-soundgen: --quality needs a number from -0.1 to 1, not \"" << text << "\"\n";
                return 2;
            }
        } else if (arg == "--only" && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else if (arg == "-h" || arg == "--help") {
            // Only the first argument without a leading "--" becomes the output folder; a second
            // one ends in the usage text.
            return Usage();
        } else if (outDir.empty() && !arg.starts_with("--")) {
            outDir = arg;
        } else {
            return Usage();
        }
    }
    if (outDir.empty()) return Usage();

    try {
        const bramblewick::GenerationResult result = bramblewick::GenerateSoundAssets(outDir, threads, only, quality);
        std::cout << std::fixed << std::setprecision(2);
        for (const auto& sound : result.effects) {
            std::cout << sound.file << "  " << sound.Seconds() << " s  " << sound.bytes << " bytes\n";
        }
        for (const auto& track : result.tracks) {
            // Average bitrate: 480000 bytes over 30 s gives 3840 kbit / 30 = 128. Precision sticks
            // to the stream, so it goes back to 2 for the next track's seconds.
            std::cout << track.sound.file << "  " << track.sound.Seconds() << " s  " << track.sound.bytes << " bytes  "
                      << std::setprecision(0) << static_cast<double>(track.sound.bytes) * 8.0 / 1000.0 / track.sound.Seconds()
                      << std::setprecision(2) << " kbit/s  \"" << track.info->title << "\" - " << track.info->author << '\n';
        }
        std::cout << result.effects.size() << " effects and " << result.tracks.size() << " tracks written to "
                  << outDir << '\n';
    } catch (const std::exception& error) {
        // Status 1 marks a failed generation, apart from the 2 of a bad command line.
        std::cerr << "bramblewick-soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
