#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// Vorbis's own quality scale: -0.1 (smallest) to 1.0 (largest). 0.5 keeps the attack of a plucked
// string and the breath of a flute clean (108 to 118 kbit/s for our tracks); content/sound/README.md
// has the comparison that chose it.
inline constexpr float MUSIC_VORBIS_QUALITY = 0.5f;

struct VorbisTag {
    std::string key;  // TITLE, ARTIST, ...
    std::string value;
};

struct OggVorbisSettings {
    float quality = MUSIC_VORBIS_QUALITY;
    // The Ogg stream's serial number. Encoders usually pick it at random; a fixed one keeps the
    // file the same on every run.
    uint32_t serial = 0;
    std::vector<VorbisTag> tags;
};

// One Ogg Vorbis stream at the synth's sample rate holding exactly the buffer's frames (the last
// page's position says where the sound ends, so a decoder gives back the length that went in).
// Encoding runs on the calling thread alone and does the same arithmetic every time, so the bytes
// depend only on the sound and the settings. Throws std::invalid_argument on a quality out of
// range.
std::vector<uint8_t> EncodeOggVorbis(const StereoBuffer& buffer, const OggVorbisSettings& settings);
// Throws std::runtime_error naming the file when it cannot be written.
void WriteOggVorbis(const std::filesystem::path& path, const StereoBuffer& buffer, const OggVorbisSettings& settings);

// A stable serial number for a stream of the given name (FNV-1a).
uint32_t OggSerialFor(std::string_view name);

} // namespace bramblewick
