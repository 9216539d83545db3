// The music's Ogg Vorbis reader (platform/engine/OggVorbisReader.h), on the bytes as given and on
// the same bytes with every page's checksum made right again: libogg drops a page whose checksum
// is wrong, so without the second pass nearly every change would stop at the page layer and never
// reach the Vorbis packets behind it.
#include <ogg/ogg.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/OggVorbisReader.h"

namespace bramblewick::fuzz {

namespace {

// A clip the game would play is at most this long here, so one input decodes in milliseconds.
constexpr double MAX_SECONDS = 30.0;

void Decode(const uint8_t* data, std::size_t size, const char* pass) {
    MemoryByteSource source(data, size);
    OggVorbisLimits limits;
    limits.maxSeconds = MAX_SECONDS;
    OggVorbisFormat format;
    bool begun = false;
    std::size_t frames = 0;
    try {
        ReadOggVorbis(
            source,
            [&](const OggVorbisFormat& given) {
                if (begun) Fail(std::string(pass) + ": the format was given twice");
                begun = true;
                format = given;
                if (format.channels < 1 || format.channels > limits.maxChannels) Fail(std::string(pass) + ": channels");
                if (format.sampleRate < limits.minSampleRate || format.sampleRate > limits.maxSampleRate) {
                    Fail(std::string(pass) + ": sample rate");
                }
                if (static_cast<double>(format.frames) > MAX_SECONDS * format.sampleRate) {
                    Fail(std::string(pass) + ": " + std::to_string(format.frames) + " frames at " +
                         std::to_string(format.sampleRate) + " Hz are beyond the limit");
                }
            },
            [&](const float* samples, std::size_t count) {
                if (!begun || count == 0 || count > 4096) Fail(std::string(pass) + ": a piece out of order or size");
                for (std::size_t i = 0; i < count * static_cast<std::size_t>(format.channels); ++i) {
                    if (!std::isfinite(samples[i])) {
                        Fail(std::string(pass) + ": a sample that is not a number");
                    }
                }
                frames += count;
                if (frames > format.frames) Fail(std::string(pass) + ": more sound than stated");
            },
            limits);
    } catch (const OggVorbisError& error) {
        ExpectPrintableMessage(error, pass);
        return;
    } catch (const std::exception& error) {
        Fail(std::string(pass) + ": an unexpected error: " + error.what());
    }
    if (!begun || frames != format.frames) Fail(std::string(pass) + ": the pieces do not add up to the stated length");
}

// Every run of bytes that reads as a whole page gets its checksum set again.
std::vector<uint8_t> WithChecksumsSet(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const std::size_t segments = bytes[at + 26];
        const std::size_t headerBytes = 27 + segments;
        if (at + headerBytes > bytes.size()) break;
        std::size_t bodyBytes = 0;
        for (std::size_t s = 0; s < segments; ++s) bodyBytes += bytes[at + 27 + s];
        if (at + headerBytes + bodyBytes > bytes.size()) break;
        ogg_page page{bytes.data() + at, static_cast<long>(headerBytes), bytes.data() + at + headerBytes,
                      static_cast<long>(bodyBytes)};
        ogg_page_checksum_set(&page);
        at += headerBytes + bodyBytes;
    }
    return bytes;
}

}  // namespace

int FuzzOggVorbis(const uint8_t* data, std::size_t size) {
    Decode(data, size, "as given");
    const std::vector<uint8_t> signed_ = WithChecksumsSet(data, size);
    if (size > 0 && std::memcmp(signed_.data(), data, size) != 0) Decode(signed_.data(), signed_.size(), "with checksums set");
    return 0;
}

}  // namespace bramblewick::fuzz
