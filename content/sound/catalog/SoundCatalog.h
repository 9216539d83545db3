#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/sound/music/Score.h"
#include "content/sound/synth/OggVorbis.h"

namespace bramblewick {

// Where a track is heard: the main menu, the tutorial, or the board's shuffled playlist (which
// is also the soundtrack list of the options).
enum class TrackRole { MainMenu, Tutorial, Playlist };
std::string_view TrackRoleName(TrackRole role);

struct TrackInfo {
    std::string_view clipName;  // the file stem and the clip name
    std::string_view title;     // shown in the soundtrack list as "title - author"
    std::string_view author;
    TrackRole role;
    std::string_view mood;
    Song (*compose)();
};
const std::vector<TrackInfo>& TrackCatalog();

inline constexpr std::string_view AUDIO_FOLDER = "Audio";
inline constexpr std::string_view EFFECTS_FOLDER = "Audio/SFX";
inline constexpr std::string_view MUSIC_FOLDER = "Audio/Music";
inline constexpr std::string_view MANIFEST_FILE = "Audio/manifest.json";

// One written file, paths relative to the output folder.
struct GeneratedSound {
    std::string name;
    std::string file;
    std::string use;
    size_t frames = 0;
    int channels = 1;
    size_t bytes = 0;  // of the file written
    double Seconds() const { return static_cast<double>(frames) / SYNTH_SAMPLE_RATE; }
};

struct GeneratedTrack {
    GeneratedSound sound;
    const TrackInfo* info = nullptr;
};

struct GenerationResult {
    std::vector<GeneratedSound> effects;
    std::vector<GeneratedTrack> tracks;
    float musicQuality = 0.0f;
};

// Renders every effect and track on up to `threads` workers (0: one per core) and writes them
// with the manifest under `outDir`: the effects as 16-bit WAV, the tracks as Ogg Vorbis at
// `musicQuality` (Vorbis's scale, -0.1 to 1). `only`, when not empty, limits the work to the clips
// of those names; the manifest is then not written.
GenerationResult GenerateSoundAssets(const std::filesystem::path& outDir, unsigned threads,
                                     const std::vector<std::string>& only = {},
                                     float musicQuality = MUSIC_VORBIS_QUALITY);

nlohmann::ordered_json BuildSoundManifest(const GenerationResult& result);

} // namespace bramblewick
