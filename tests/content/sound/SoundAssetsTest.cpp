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
#include "content/sound/music/SongRenderer.h"
#include "content/sound/synth/Wav.h"
#include "tests/content/sound/OggProbe.h"
#include "tests/content/sound/WavProbe.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;
using soundtest::HighBandShareDb;
using soundtest::OggProbe;
using soundtest::ReadOgg;
using soundtest::ReadWav;
using soundtest::WavProbe;

// The clip names the game's layout plays its effects by.
const std::vector<std::string> REQUIRED_EFFECTS = {
    "merge",          "spawn",           "gift_open",   "egg_hatch",      "delete_element", "merge_not_allowed",
    "move_not_allowed", "produce_start", "produce_stop", "points_gained", "booster_applied", "capacity_reached",
    "purchase",       "skill_bought",    "level_up",    "game_over",      "button_click",   "toggle",
    "popup_show",     "popup_hide",      "tutorial_step", "error",        "reward_collect", "reward_star",
};
// These may last up to 6 s; the other effects must stay below 1.5 s.
const std::set<std::string> LONG_EFFECTS = {"level_up", "game_over"};

// Owns a path under the system's temporary folder and deletes what is there at both ends of its
// life. The tag keeps the folders of one process apart, the process id those of test programs
// running side by side.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
        : _path(fs::temp_directory_path() / ("bramblewick-sound-" + tag + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left. The folder is not created
        // here; whoever writes into it has to do that.
        fs::remove_all(_path);
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// One full generation per test program, shared by the checks below.
const fs::path& Generated() {
    // Function statics are initialised in order on the first call, so the folder exists as an
    // object before the rendering uses it, and it is deleted at program exit. If the rendering
    // throws, `done` stays uninitialised and the next call tries again.
    static const TempFolder folder("full");
    static const bool done = [] {
        GenerateSoundAssets(folder.Path(), 0);
        return true;
    }();
    (void)done;
    return folder.Path();
}

nlohmann::json Manifest() {
    // The file is parsed afresh on each call. If it can't be opened or read as JSON, parse throws
    // and the calling test fails.
    std::ifstream file(Generated() / MANIFEST_FILE);
    return nlohmann::json::parse(file);
}

std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Level of a sample value against full scale, 32768: 16384 gives about -6 dB. The floor keeps
// log10 away from zero, so silence becomes about -270 dB, a finite number that still compares as
// expected.
double Dbfs(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9) / 32768.0); }

fs::path TrackFile(const TrackInfo& info) { return std::string(MUSIC_FOLDER) + "/" + std::string(info.clipName) + ".ogg"; }

// The track as the generator made it before encoding, rounded to 16 bits as the WAV probe gives
// a file.
WavProbe GeneratorPcm(const TrackInfo& info) {
    WavProbe pcm;
    pcm.format = 1;
    pcm.channels = 2;
    pcm.sampleRate = SYNTH_SAMPLE_RATE;
    pcm.bitsPerSample = 16;
    pcm.samples = QuantizePcm16(RenderSong(info.compose(), 0));
    return pcm;
}

std::set<fs::path> FilesIn(const fs::path& folder) {
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename());
    return files;
}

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
    std::set<fs::path> trackFiles;
    for (const auto& track : manifest["tracks"]) {
        const std::string clip = track["clip"].get<std::string>();
        SCOPED_TRACE(clip);
        clips.insert(clip);
        titles.insert(track["name"].get<std::string>());
        EXPECT_FALSE(track["author"].get<std::string>().empty());
        EXPECT_EQ(track["file"].get<std::string>(), "Audio/Music/" + clip + ".ogg");
        trackFiles.insert(clip + ".ogg");
        EXPECT_EQ(track["codec"], "vorbis");
        EXPECT_DOUBLE_EQ(track["quality"].get<double>(), MUSIC_VORBIS_QUALITY);
        OggProbe ogg = ReadOgg(Generated() / track["file"].get<std::string>());
        EXPECT_EQ(track["frames"].get<size_t>(), ogg.Frames());
        EXPECT_EQ(track["channels"], ogg.pcm.channels);
        EXPECT_NEAR(track["duration"].get<double>(), ogg.Seconds(), 0.001);
        EXPECT_EQ(track["loopStart"], 0);
        EXPECT_EQ(track["loopEnd"].get<size_t>(), ogg.Frames());
        EXPECT_EQ(ogg.tags["TITLE"], track["name"].get<std::string>());
        EXPECT_EQ(ogg.tags["ARTIST"], track["author"].get<std::string>());
    }
    // The music folder holds the tracks the manifest names, and nothing else is shipped with them.
    EXPECT_EQ(FilesIn(Generated() / MUSIC_FOLDER), trackFiles);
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
        // -12 dBFS is a peak of about 8231, so the peak has to lie between that and 31130.
        EXPECT_GT(Dbfs(peak), -12.0) << "too quiet to be heard over the music";

        // Starts from silence and rises, fades back to silence: no click at either end.
        const size_t n = wav.Frames();
        EXPECT_LE(std::abs(wav.At(0, 0)), 1);
        EXPECT_LE(std::abs(wav.At(n - 1, 0)), 1);
        int head = 0;
        int tail = 0;
        // At 44100 Hz the 13 frames are 0.3 ms and the 220 frames below are 5 ms. With a peak of
        // 20000 the head must stay under 5000 and the tail under 1000.
        for (size_t i = 0; i < 13; ++i) head = std::max(head, std::abs(wav.At(i, 0)));
        for (size_t i = n - 220; i < n; ++i) tail = std::max(tail, std::abs(wav.At(i, 0)));
        EXPECT_LT(head, peak / 4) << "sudden start";
        EXPECT_LT(tail, peak / 20) << "cut off at the end";

        double sum = 0.0;
        for (size_t i = 0; i < n; ++i) sum += wav.At(i, 0);
        // A wave swinging evenly around zero averages out to nearly nothing; 160 is about 0.5 % of
        // full scale.
        EXPECT_LT(std::fabs(sum / static_cast<double>(n)), 160.0) << "DC offset";
        // -18 dB means that at most about 1.6 % of the energy may lie above 8 kHz.
        EXPECT_LT(HighBandShareDb(wav, 8000.0), -18.0) << "harsh highs";
    }
}

TEST(SoundAssets, TracksAreStereoLoopsThatJoinWithoutASeamAndStartInSilence) {
    for (const TrackInfo& info : TrackCatalog()) {
        SCOPED_TRACE(std::string(info.clipName));
        // The loop as the generator made it, and as the game gets it back from the file.
        const struct {
            const char* what;
            WavProbe wav;
        } versions[] = {{"as rendered", GeneratorPcm(info)}, {"as decoded", ReadOgg(Generated() / TrackFile(info)).pcm}};
        for (const auto& version : versions) {
            SCOPED_TRACE(version.what);
            const WavProbe& wav = version.wav;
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
}

// Vorbis does not give back the very samples it was given, so the decoded track is held to the
// generator's own within what the codec may change: the same number of frames, not one of them
// moved, and the difference far below the music. (That it still starts and ends in silence and
// joins without a seam is checked above.)
TEST(SoundAssets, EveryTrackDecodesToTheGeneratorsSoundAndLength) {
    for (const TrackInfo& info : TrackCatalog()) {
        SCOPED_TRACE(std::string(info.clipName));
        const StereoBuffer rendered = RenderSong(info.compose(), 0);
        const OggProbe decoded = ReadOgg(Generated() / TrackFile(info));
        ASSERT_EQ(decoded.Frames(), rendered.Frames());
        ASSERT_EQ(decoded.pcm.channels, 2);
        for (int c = 0; c < 2; ++c) {
            const std::vector<float>& original = c == 0 ? rendered.left : rendered.right;
            // Signal to difference over the whole track: about 31 to 33 dB at quality 0.5; the
            // same track moved by a single frame would give about 19.
            double signal = 1e-20;
            double difference = 1e-20;
            for (size_t i = 0; i < rendered.Frames(); ++i) {
                const double d = static_cast<double>(decoded.At(i, c)) - original[i];
                signal += static_cast<double>(original[i]) * original[i];
                difference += d * d;
            }
            EXPECT_GT(10.0 * std::log10(signal / difference), 26.0) << "channel " << c;
        }
    }
}

TEST(SoundAssets, GenerationIsByteForByteRepeatableWhateverTheThreads) {
    const TempFolder again("again");
    // Generated() passes 0 here; another value must not change a byte.
    GenerateSoundAssets(again.Path(), 3);
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Generated())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), Generated());
        ASSERT_TRUE(fs::exists(again.Path() / relative)) << relative;
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(again.Path() / relative)) << relative << " differs";
        ++compared;
    }
    // Keeps the loop from passing on an empty or partial folder: one file for each effect, one for
    // each track, and the manifest.
    EXPECT_EQ(compared, REQUIRED_EFFECTS.size() + TrackCatalog().size() + 1);
}

// A build folder keeps the clips of earlier runs: the WAV tracks of before, an effect renamed since.
// A full run leaves only what its manifest names (and files that are no clips); a run of a few
// named clips touches nothing else.
TEST(SoundAssets, AFullRunLeavesNoClipsOfEarlierRunsBehind) {
    const TempFolder folder("stale");
    const std::vector<std::string> stale = {"Audio/Music/first_sprouts.wav", "Audio/Music/old_tune.ogg",
                                            "Audio/SFX/renamed.wav"};
    for (const std::string& file : stale) {
        fs::create_directories((folder.Path() / file).parent_path());
        std::ofstream(folder.Path() / file) << "left over";
    }
    std::ofstream(folder.Path() / "Audio/Music/notes.txt") << "not a clip";

    GenerateSoundAssets(folder.Path(), 0, {"merge"});
    for (const std::string& file : stale) EXPECT_TRUE(fs::exists(folder.Path() / file)) << file;

    const GenerationResult result = GenerateSoundAssets(folder.Path(), 0);
    for (const std::string& file : stale) EXPECT_FALSE(fs::exists(folder.Path() / file)) << file;
    std::set<fs::path> music = {"notes.txt"};
    for (const GeneratedTrack& track : result.tracks) music.insert(fs::path(track.sound.file).filename());
    EXPECT_EQ(FilesIn(folder.Path() / MUSIC_FOLDER), music);
    EXPECT_EQ(FilesIn(folder.Path() / EFFECTS_FOLDER).size(), REQUIRED_EFFECTS.size());
}

TEST(SoundAssets, OnlyRendersTheNamedClipsAndLeavesTheManifestAlone) {
    const TempFolder part("only");
    const GenerationResult result = GenerateSoundAssets(part.Path(), 0, {"merge", "first_sprouts"});
    ASSERT_EQ(result.effects.size(), 1u);
    ASSERT_EQ(result.tracks.size(), 1u);
    EXPECT_FALSE(fs::exists(part.Path() / MANIFEST_FILE));
    ASSERT_TRUE(fs::exists(part.Path() / "Audio/SFX/merge.wav"));
    EXPECT_TRUE(Bytes(part.Path() / "Audio/SFX/merge.wav") == Bytes(Generated() / "Audio/SFX/merge.wav"));
    ASSERT_TRUE(fs::exists(part.Path() / "Audio/Music/first_sprouts.ogg"));
    EXPECT_TRUE(Bytes(part.Path() / "Audio/Music/first_sprouts.ogg") ==
                Bytes(Generated() / "Audio/Music/first_sprouts.ogg"));
}

} // namespace
} // namespace bramblewick
