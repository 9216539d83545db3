#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/sound/catalog/SoundCatalog.h"
#include "tests/content/sound/WavProbe.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;
using soundtest::HighBandShareDb;
using soundtest::ReadWav;
using soundtest::WavProbe;

// The clip names the game's layout plays its effects by.
const std::vector<std::string> REQUIRED_EFFECTS = {
    "merge",          "spawn",           "gift_open",   "egg_hatch",      "delete_element", "merge_not_allowed",
    "move_not_allowed", "produce_start", "produce_stop", "points_gained", "booster_applied", "capacity_reached",
    "purchase",       "skill_bought",    "level_up",    "game_over",      "button_click",   "toggle",
    "popup_show",     "popup_hide",      "tutorial_step", "error",        "reward_collect", "reward_star",
};
const std::set<std::string> LONG_EFFECTS = {"level_up", "game_over"};

class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
        : _path(fs::temp_directory_path() / ("bramblewick-sound-" + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// One full generation per test program, shared by the checks below.
const fs::path& Generated() {
    static const TempFolder folder("full");
    static const bool done = [] {
        GenerateSoundAssets(folder.Path(), 0);
        return true;
    }();
    (void)done;
    return folder.Path();
}

nlohmann::json Manifest() {
    std::ifstream file(Generated() / MANIFEST_FILE);
    return nlohmann::json::parse(file);
}

std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double Dbfs(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9) / 32768.0); }

TEST(SoundAssets, EveryClipTheGameNeedsIsListedWrittenAndDescribedTruly) {
    const nlohmann::json manifest = Manifest();
    EXPECT_EQ(manifest["sampleRate"], 44100);
    EXPECT_EQ(manifest["bitsPerSample"], 16);

    std::set<std::string> listed;
    for (const auto& effect : manifest["effects"]) {
        listed.insert(effect["name"].get<std::string>());
        const WavProbe wav = ReadWav(Generated() / effect["file"].get<std::string>());
        EXPECT_EQ(effect["frames"].get<size_t>(), wav.Frames()) << effect["name"];
        EXPECT_NEAR(effect["duration"].get<double>(), wav.Seconds(), 0.001) << effect["name"];
        EXPECT_EQ(effect["file"].get<std::string>(), "Audio/SFX/" + effect["name"].get<std::string>() + ".wav");
    }
    for (const std::string& name : REQUIRED_EFFECTS) EXPECT_TRUE(listed.count(name)) << "missing effect " << name;

    std::set<std::string> clips;
    std::set<std::string> titles;
    for (const auto& track : manifest["tracks"]) {
        clips.insert(track["clip"].get<std::string>());
        titles.insert(track["name"].get<std::string>());
        EXPECT_FALSE(track["author"].get<std::string>().empty());
        const WavProbe wav = ReadWav(Generated() / track["file"].get<std::string>());
        EXPECT_EQ(track["frames"].get<size_t>(), wav.Frames());
        EXPECT_EQ(track["loopStart"], 0);
        EXPECT_EQ(track["loopEnd"].get<size_t>(), wav.Frames());
    }
    EXPECT_GE(clips.size(), 4u);
    EXPECT_EQ(titles.size(), clips.size()) << "every track has its own title";
    EXPECT_TRUE(clips.count(manifest["music"]["mainMenu"].get<std::string>()));
    EXPECT_TRUE(clips.count(manifest["music"]["tutorial"].get<std::string>()));
    EXPECT_NE(manifest["music"]["mainMenu"], manifest["music"]["tutorial"]);
    for (const auto& entry : manifest["music"]["playlist"]) EXPECT_TRUE(clips.count(entry.get<std::string>()));
}

TEST(SoundAssets, EffectsAreShortMonoCleanEdgedAndBelowFullScale) {
    // Kept alive for the loop: the range refers into it.
    const auto manifest = Manifest();
    for (const auto& effect : manifest["effects"]) {
        const std::string name = effect["name"];
        SCOPED_TRACE(name);
        const WavProbe wav = ReadWav(Generated() / effect["file"].get<std::string>());
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_GT(wav.Seconds(), 0.05);
        EXPECT_LT(wav.Seconds(), LONG_EFFECTS.count(name) ? 6.0 : 1.5);

        const int peak = wav.Peak();
        EXPECT_LT(peak, 31130) << "peak " << Dbfs(peak) << " dBFS";  // -0.45 dBFS
        EXPECT_GT(Dbfs(peak), -12.0) << "too quiet to be heard over the music";

        // Starts from silence and rises, fades back to silence: no click at either end.
        const size_t n = wav.Frames();
        EXPECT_LE(std::abs(wav.At(0, 0)), 1);
        EXPECT_LE(std::abs(wav.At(n - 1, 0)), 1);
        int head = 0;
        int tail = 0;
        for (size_t i = 0; i < 13; ++i) head = std::max(head, std::abs(wav.At(i, 0)));
        for (size_t i = n - 220; i < n; ++i) tail = std::max(tail, std::abs(wav.At(i, 0)));
        EXPECT_LT(head, peak / 4) << "sudden start";
        EXPECT_LT(tail, peak / 20) << "cut off at the end";

        double sum = 0.0;
        for (size_t i = 0; i < n; ++i) sum += wav.At(i, 0);
        EXPECT_LT(std::fabs(sum / static_cast<double>(n)), 160.0) << "DC offset";
        EXPECT_LT(HighBandShareDb(wav, 8000.0), -18.0) << "harsh highs";
    }
}

TEST(SoundAssets, TracksAreStereoLoopsThatJoinWithoutASeamAndStartInSilence) {
    for (const TrackInfo& info : TrackCatalog()) {
        SCOPED_TRACE(std::string(info.clipName));
        const WavProbe wav = ReadWav(Generated() / (std::string(MUSIC_FOLDER) + "/" + std::string(info.clipName) + ".wav"));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_GE(wav.Seconds(), 45.0);
        EXPECT_LE(wav.Seconds(), 90.0);
        EXPECT_EQ(wav.Frames(), info.compose().LoopFrames()) << "the loop is a whole number of bars";

        const int peak = wav.Peak();
        EXPECT_LT(peak, 31130);
        EXPECT_GT(Dbfs(peak), -14.0);
        EXPECT_LT(HighBandShareDb(wav, 8000.0), -18.0) << "harsh highs";

        const size_t n = wav.Frames();
        for (int c = 0; c < 2; ++c) {
            // Played once from the top, as the game does, it neither clicks in nor out: the first
            // note rises from silence and the last breath of the loop has died away.
            int head = 0;
            int tail = 0;
            for (size_t i = 0; i < 4; ++i) head = std::max(head, std::abs(wav.At(i, c)));
            for (size_t i = 0; i < 220; ++i) tail = std::max(tail, std::abs(wav.At(n - 1 - i, c)));
            EXPECT_LT(Dbfs(head), -40.0);
            EXPECT_LT(Dbfs(tail), -40.0);

            // Looped, the step across the joint is no bigger than the steps around it.
            auto x = [&](long long i) { return wav.At(static_cast<size_t>((i + static_cast<long long>(n)) % static_cast<long long>(n)), c); };
            int around = 0;
            for (long long i = 1; i < 256; ++i) {
                around = std::max({around, std::abs(x(i) - x(i - 1)), std::abs(x(-i) - x(-i - 1))});
            }
            EXPECT_LE(std::abs(x(0) - x(-1)), std::max(4, around * 3 / 2));
        }
    }
}

TEST(SoundAssets, GenerationIsByteForByteRepeatableWhateverTheThreads) {
    const TempFolder again("again");
    GenerateSoundAssets(again.Path(), 3);
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Generated())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), Generated());
        ASSERT_TRUE(fs::exists(again.Path() / relative)) << relative;
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(again.Path() / relative)) << relative << " differs";
        ++compared;
    }
    EXPECT_EQ(compared, REQUIRED_EFFECTS.size() + TrackCatalog().size() + 1);
}

TEST(SoundAssets, OnlyRendersTheNamedClipsAndLeavesTheManifestAlone) {
    const TempFolder part("only");
    const GenerationResult result = GenerateSoundAssets(part.Path(), 0, {"merge", "first_sprouts"});
    ASSERT_EQ(result.effects.size(), 1u);
    ASSERT_EQ(result.tracks.size(), 1u);
    EXPECT_FALSE(fs::exists(part.Path() / MANIFEST_FILE));
    EXPECT_TRUE(Bytes(part.Path() / "Audio/SFX/merge.wav") == Bytes(Generated() / "Audio/SFX/merge.wav"));
    EXPECT_TRUE(Bytes(part.Path() / "Audio/Music/first_sprouts.wav") ==
                Bytes(Generated() / "Audio/Music/first_sprouts.wav"));
}

} // namespace
} // namespace bramblewick
