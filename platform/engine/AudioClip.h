#pragma once
// A sound in memory: a name and its samples as interleaved stereo floats at the mixer's rate.
// Clips never change once made, so the audio thread reads them without locking.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bramblewick {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    // Eleven minutes of 48 kHz 16-bit stereo; the longest track is about one.
    static constexpr std::size_t MAX_WAV_FILE_BYTES = 128u * 1024u * 1024u;
    // Eleven minutes of stereo at Vorbis's highest quality; a track is about one megabyte. The
    // decoded sound is held to eleven minutes too (OggVorbisLimits).
    static constexpr std::size_t MAX_OGG_FILE_BYTES = 64u * 1024u * 1024u;

    // From interleaved float samples of any channel count (1 or 2) and rate; resampled.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                        int channels, int sampleRate);
    // From the bytes of a WAV file. Throws with the name on a malformed file.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, const std::vector<std::uint8_t>& bytes);
    // From a WAV file. Throws with the path on a missing or malformed file, and on one that is not
    // a regular file or larger than MAX_WAV_FILE_BYTES.
    static std::shared_ptr<const AudioClip> LoadWav(std::string name, const std::filesystem::path& file);
    // From the bytes of an Ogg Vorbis stream, or from such a file (at most MAX_OGG_FILE_BYTES),
    // decoded and converted piece by piece. Throws with the name (and the path) on a file that is
    // missing, refused, not Ogg Vorbis, damaged or cut short (OggVorbisReader.h).
    static std::shared_ptr<const AudioClip> FromOggVorbis(std::string name, const std::vector<std::uint8_t>& bytes);
    static std::shared_ptr<const AudioClip> LoadOggVorbis(std::string name, const std::filesystem::path& file);
    // A WAV or an Ogg Vorbis file, told apart by its first bytes (the game's effects are WAV, its
    // music Ogg Vorbis); anything else throws with the name and the path.
    static std::shared_ptr<const AudioClip> Load(std::string name, const std::filesystem::path& file);

    // SDL picks its sample converters the first time a conversion is built, without a lock, so two
    // threads building their first ones at once can race, and one of them then fails ("No
    // conversion from source format to float available"). Every decoding function here has the
    // choice made first, once for the whole program; code that starts decoding threads calls this
    // before it starts them.
    static void PrepareDecoding();

    AudioClip(std::string name, std::vector<float> stereo48k);

    const std::string& GetName() const { return _name; }
    // Seconds.
    float GetLength() const { return static_cast<float>(FrameCount()) / SAMPLE_RATE; }
    std::size_t FrameCount() const { return _samples.size() / CHANNELS; }
    const std::vector<float>& GetSamples() const { return _samples; }

private:
    std::string _name;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Held by a thread of our own for as long as it decodes clips. SDL keeps an error text per thread
// and frees it only at the end of threads it started itself: without this, every clip that failed
// on a worker thread would leave its error text behind.
class AudioDecodingThreadScope {
public:
    AudioDecodingThreadScope() = default;
    ~AudioDecodingThreadScope();
    AudioDecodingThreadScope(const AudioDecodingThreadScope&) = delete;
    AudioDecodingThreadScope& operator=(const AudioDecodingThreadScope&) = delete;
};

}  // namespace bramblewick
