#pragma once
// Reads an Ogg Vorbis stream piece by piece through libvorbisfile's callbacks, from memory or from
// an open file, so that no more than one small piece of decoded sound is held at a time besides
// what the caller keeps. Plain C++ on the C libraries and the C standard library's streams: it
// builds wherever libogg and libvorbis do.
//
// The stream is checked as it is read: a file that is not Ogg Vorbis, damaged headers, a gap or a
// damaged page in the sound, a stream that stops before its last page (a file cut short), more
// than one stream in a row, and a layout or length the game does not play are errors that say
// what is wrong, never a crash and never a sound that quietly ends early.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

namespace bramblewick {

class OggVorbisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the bytes come from. Reads never throw: libvorbisfile calls them from C. Seeking is for the
// look at the end of the stream before it is decoded; the decoding itself reads straight through.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes from the current position; fewer only at the end or on a failure, which
    // Failed() then tells.
    virtual std::size_t Read(void* into, std::size_t size) noexcept = 0;
    // SEEK_SET, SEEK_CUR or SEEK_END; false (and the position unchanged) when the place is outside.
    virtual bool Seek(std::int64_t offset, int whence) noexcept = 0;
    virtual std::int64_t Tell() const noexcept = 0;
    // Why the last read gave less than asked for other than the end, or empty.
    virtual std::string Failure() const { return {}; }
    bool Failed() const { return !Failure().empty(); }
};

// Bytes in memory, not copied: they must outlive the source.
class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    std::size_t Read(void* into, std::size_t size) noexcept override;
    bool Seek(std::int64_t offset, int whence) noexcept override;
    std::int64_t Tell() const noexcept override { return static_cast<std::int64_t>(_at); }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

// An open file (from OpenRegularFile, which checked its size when it opened it), read no further
// than `maxBytes`: a file that grows past the limit while it is read is a failure, not more sound.
class FileByteSource final : public ByteSource {
public:
    FileByteSource(std::FILE* file, std::size_t maxBytes) : _file(file), _maxBytes(maxBytes) {}
    std::size_t Read(void* into, std::size_t size) noexcept override;
    bool Seek(std::int64_t offset, int whence) noexcept override;
    std::int64_t Tell() const noexcept override;
    std::string Failure() const override { return _failure; }

private:
    std::FILE* _file;
    std::size_t _maxBytes;
    std::string _failure;
};

struct OggVorbisFormat {
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;  // the whole sound, as its last page says
};

struct OggVorbisLimits {
    // The game plays mono and stereo sound.
    int maxChannels = 2;
    int minSampleRate = 8000;
    int maxSampleRate = 192000;
    // Eleven minutes; the longest track is about one and a quarter.
    double maxSeconds = 660.0;
};

// Checks the stream and its end, calls `begin` once with the format, then `piece` with each
// decoded piece in order (interleaved floats, `frames` frames of `channels` samples; at most a few
// thousand frames each), so that the frames handed over add up to `frames` exactly. Throws
// OggVorbisError saying what is wrong; whatever `begin` or `piece` throw goes through unchanged.
void ReadOggVorbis(ByteSource& source, const std::function<void(const OggVorbisFormat&)>& begin,
                   const std::function<void(const float* samples, std::size_t frames)>& piece,
                   const OggVorbisLimits& limits = {});

// True when the bytes start as an Ogg stream does ("OggS").
bool LooksLikeOgg(const std::uint8_t* head, std::size_t size);

}  // namespace bramblewick
