/*
 * Decodes one Ogg Vorbis stream from front to back and refuses it unless its end proves it whole.
 * ReadOggVorbis checks the first page, CheckStreamEnd finds the last one, and libvorbisfile then
 * pulls bytes through ReadCallback while decoded pieces go to the caller. The last page's position
 * becomes the announced length, against which the decoded frames are counted. All steps share the
 * source's one read position, so the scan of the end must rewind before decoding starts. Sources
 * record failures instead of throwing, and Fail turns them into OggVorbisError.
 */
#include "platform/engine/OggVorbisReader.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace bramblewick {
namespace {

// Frames asked of the decoder at a time: a few blocks of Vorbis.
constexpr int PIECE_FRAMES = 4096;
// An Ogg page is at most 27 + 255 + 255 * 255 bytes; twice that holds the last whole page.
constexpr std::int64_t END_SCAN_BYTES = 2 * 65536;

std::size_t ReadCallback(void* into, std::size_t size, std::size_t count, void* data) {
    auto* source = static_cast<ByteSource*>(data);
    if (size == 0 || count == 0) return 0;
    // Keeps size * count from wrapping round to a small number.
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    const std::size_t bytes = size * count;
    const std::size_t got = source->Read(into, bytes);
    // libvorbisfile tells the end from a failure by errno, which it clears before each read.
    if (got < bytes && source->Failed()) errno = EIO;
    // Counts whole items, as fread does: 10 bytes read with a size of 4 give 2.
    return got / size;
}

// Adds the source's own reason when it has one, as in "cannot be read (larger than 1000 bytes)".
[[noreturn]] void Fail(const ByteSource& source, const std::string& what) {
    const std::string why = source.Failure();
    throw OggVorbisError(why.empty() ? what : what + " (" + why + ")");
}

// For error texts: 66150 frames at 44100 Hz give "1.5 s".
std::string SecondsAt(std::size_t frames, int rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(frames) / rate);
    return text;
}

struct StreamEnd {
    int serial;              // of the stream the last page belongs to
    std::int64_t position;   // the last page's granule position: the frames of the whole sound
};

// The last page of a whole stream ends the file and is marked as the end of its stream: a file cut
// short ends inside a page or after one that is not the last, which libvorbisfile would play as a
// shorter sound without a word.
StreamEnd CheckStreamEnd(ByteSource& source) {
    if (!source.Seek(0, SEEK_END)) Fail(source, "cannot be read to its end");
    const std::int64_t size = source.Tell();
    // Starts at 0 for a file shorter than the scan; one of 200000 bytes is scanned from 68928. A
    // failed Tell gives -1 and is refused on the next line.
    const std::int64_t from = std::max<std::int64_t>(0, size - END_SCAN_BYTES);
    if (size < 0 || !source.Seek(from, SEEK_SET)) Fail(source, "cannot be read to its end");

    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // Frees the buffer libogg allocates on every way out, including the throws below.
    struct Clear {
        ogg_sync_state* sync;
        ~Clear() { ogg_sync_clear(sync); }
    } clear{&sync};
    const auto length = static_cast<std::size_t>(size - from);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(length));
    if (buffer == nullptr) throw OggVorbisError("cannot be read to its end (out of memory)");
    // The size was just measured, so even a short read without a recorded failure is an error.
    if (source.Read(buffer, length) != length) Fail(source, "cannot be read to its end");
    ogg_sync_wrote(&sync, static_cast<long>(length));

    bool found = false;
    bool endOfStream = false;
    int serial = 0;
    std::int64_t position = -1;
    std::int64_t at = from;
    std::int64_t lastPageEnd = from;
    ogg_page page;
    // The result is positive for a whole page with a correct checksum (its length), negative for
    // bytes skipped, and 0 when the rest holds no further whole page. The scan usually begins in
    // the middle of a page, so skipped bytes at first are normal.
    for (long step = ogg_sync_pageseek(&sync, &page); step != 0; step = ogg_sync_pageseek(&sync, &page)) {
        if (step < 0) {  // bytes that are not a whole page
            // The step is negative here, so subtracting it moves forward: -300 advances `at` by
            // 300.
            at -= step;
            continue;
        }
        at += step;
        // Each page overwrites what the one before it left, so after the loop these values
        // describe the last whole page.
        found = true;
        endOfStream = ogg_page_eos(&page) != 0;
        serial = ogg_page_serialno(&page);
        position = ogg_page_granulepos(&page);
        lastPageEnd = at;
    }
    if (!found) throw OggVorbisError("is damaged or cut short: no whole Ogg page at its end");
    // An unfinished page or stray bytes after the last whole page leave lastPageEnd short of the
    // size.
    if (lastPageEnd != size) throw OggVorbisError("is cut short or damaged: it ends inside an Ogg page");
    if (!endOfStream) throw OggVorbisError("is cut short: its last Ogg page is not the end of the stream");
    // Ogg gives a page the position -1 when no packet finishes on it.
    if (position < 0) throw OggVorbisError("is damaged: its last Ogg page does not say where the sound ends");
    // The decoder gets no seek callback and starts wherever the source stands, so it must stand at
    // the first byte.
    if (!source.Seek(0, SEEK_SET)) Fail(source, "cannot be read");
    return {serial, position};
}

std::string OpenFailure(int code) {
    switch (code) {
    case OV_EREAD: return "cannot be read";
    case OV_ENOTVORBIS: return "holds no Vorbis sound";
    case OV_EVERSION: return "has a Vorbis version this game cannot decode";
    case OV_EBADHEADER: return "has damaged Vorbis headers";
    default: return "cannot be decoded (error " + std::to_string(code) + ")";
    }
}

// Cleared on every way out once opened.
struct OpenStream {
    OggVorbis_File file;
    // Set only after a successful open, so the destructor never clears a file that was not set up.
    bool open = false;
    ~OpenStream() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

std::size_t MemoryByteSource::Read(void* into, std::size_t size) noexcept {
    // Read and Seek both keep _at within _size, so the subtraction cannot wrap; at the end the
    // count is 0.
    const std::size_t count = std::min(size, _size - _at);
    if (count > 0) std::memcpy(into, _data + _at, count);
    _at += count;
    return count;
}

bool MemoryByteSource::Seek(std::int64_t offset, int whence) noexcept {
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<std::int64_t>(_at);
    } else if (whence == SEEK_END) {
        base = static_cast<std::int64_t>(_size);
    } else if (whence != SEEK_SET) {
        return false;
    }
    // Compares the offset with the room on either side of the base, so no sum can overflow. With
    // 100 bytes, SEEK_END and -30 lead to 70; the end itself is a valid place.
    if (offset < -base || offset > static_cast<std::int64_t>(_size) - base) return false;
    _at = static_cast<std::size_t>(base + offset);
    return true;
}

std::size_t FileByteSource::Read(void* into, std::size_t size) noexcept {
    const long at = std::ftell(_file);
    if (at < 0) {
        // A failure stays set, since later reads do not clear it, so Failed() can still be asked
        // after decoding.
        _failure = "cannot be read";
        return 0;
    }
    // With a limit of 1000 and the position at 900, a request for 4096 bytes is cut to 100.
    const std::size_t allowed = static_cast<std::size_t>(at) >= _maxBytes ? 0 : _maxBytes - static_cast<std::size_t>(at);
    const std::size_t wanted = std::min(size, allowed);
    const std::size_t got = wanted == 0 ? 0 : std::fread(into, 1, wanted, _file);
    if (got < wanted && std::ferror(_file) != 0) {
        _failure = "cannot be read";
    } else if (got == wanted && wanted < size && std::fgetc(_file) != EOF) {
        // Reached when the limit cut the request short and one more byte could still be read. A
        // file that ends exactly at the limit gives EOF instead and counts as a normal end.
        _failure = "larger than " + std::to_string(_maxBytes) + " bytes";
    }
    return got;
}

bool FileByteSource::Seek(std::int64_t offset, int whence) noexcept {
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = Tell();
    } else if (whence == SEEK_END) {
        if (std::fseek(_file, 0, SEEK_END) != 0) {
            _failure = "cannot be read";
            return false;
        }
        // Measures the real end of the file, so one that has outgrown the limit is noticed below.
        base = Tell();
    } else if (whence != SEEK_SET) {
        return false;
    }
    // fseek takes a long, which on some platforms is narrower than size_t, so the limit is held to
    // what a long can express.
    const auto limit = static_cast<std::int64_t>(std::min<std::size_t>(_maxBytes, LONG_MAX));
    if (base < 0 || base > limit) {
        if (base > limit) _failure = "larger than " + std::to_string(_maxBytes) + " bytes";
        return false;
    }
    if (offset < -base || offset > limit - base) return false;
    return std::fseek(_file, static_cast<long>(base + offset), SEEK_SET) == 0;
}

std::int64_t FileByteSource::Tell() const noexcept { return std::ftell(_file); }

bool LooksLikeOgg(const std::uint8_t* head, std::size_t size) {
    // The size is tested first so that memcmp never reads beyond a shorter buffer.
    return size >= 4 && std::memcmp(head, "OggS", 4) == 0;
}

void ReadOggVorbis(ByteSource& source, const std::function<void(const OggVorbisFormat&)>& begin,
                   const std::function<void(const float* samples, std::size_t frames)>& piece,
                   const OggVorbisLimits& limits) {
    // The first page's header: "OggS", version, flags, position, serial number, ...
    std::uint8_t head[27] = {};
    if (!source.Seek(0, SEEK_SET) || source.Read(head, sizeof head) != sizeof head || !LooksLikeOgg(head, sizeof head)) {
        if (source.Failed()) Fail(source, "cannot be read");
        throw OggVorbisError("is not an Ogg Vorbis file");
    }
    // The serial number is stored lowest byte first: bytes 1, 2, 0, 0 give 513. It is put together
    // unsigned so that the top byte can be shifted into place, then cast to int to compare with
    // libogg's value.
    const auto firstSerial = static_cast<int>(static_cast<std::uint32_t>(head[14]) | static_cast<std::uint32_t>(head[15]) << 8 |
                                              static_cast<std::uint32_t>(head[16]) << 16 |
                                              static_cast<std::uint32_t>(head[17]) << 24);
    const StreamEnd end = CheckStreamEnd(source);
    // Streams one after another are refused before they are decoded: the game plays one.
    if (end.serial != firstSerial) throw OggVorbisError("holds more than one stream, or is damaged; one stream is played");

    // libvorbisfile reads the stream from the start to the end, as a stream it cannot seek in: the
    // length is the last page's (checked above), and its search for the joints of streams one
    // after another, which loses memory on a damaged file, is never run.
    OpenStream stream;
    // Without a seek function libvorbisfile treats the source as a plain stream, and without a
    // close function it leaves the source to the caller.
    const ov_callbacks callbacks = {ReadCallback, nullptr, nullptr, nullptr};
    // A failed open clears what it made itself.
    if (const int opened = ov_open_callbacks(&source, &stream.file, nullptr, 0, callbacks); opened != 0) {
        Fail(source, OpenFailure(opened));
    }
    // Must come before the checks below, because their throws rely on the destructor to clear the
    // file.
    stream.open = true;
    OggVorbis_File* file = &stream.file;

    // Asks for the stream being decoded. When streams are interleaved, the first and last pages
    // can share a serial number that is not the Vorbis sound's, and the last position would then
    // not be its length.
    if (ov_serialnumber(file, -1) != end.serial) {
        throw OggVorbisError("is damaged or cut short: its last Ogg page belongs to another stream");
    }
    const vorbis_info* info = ov_info(file, -1);
    if (info == nullptr) throw OggVorbisError("has damaged Vorbis headers");
    OggVorbisFormat format;
    format.channels = info->channels;
    if (format.channels < 1 || format.channels > limits.maxChannels) {
        throw OggVorbisError("has " + std::to_string(format.channels) + " channels; up to " +
                             std::to_string(limits.maxChannels) + " are played");
    }
    if (info->rate < limits.minSampleRate || info->rate > limits.maxSampleRate) {
        throw OggVorbisError("has a sample rate of " + std::to_string(info->rate) + " Hz; " +
                             std::to_string(limits.minSampleRate) + " to " + std::to_string(limits.maxSampleRate) +
                             " Hz are played");
    }
    // Fits an int, since the rate has just passed limits that are ints.
    format.sampleRate = static_cast<int>(info->rate);
    const std::int64_t total = end.position;
    // At 44100 Hz the default 660 s allow 29106000 frames.
    if (static_cast<double>(total) > limits.maxSeconds * format.sampleRate) {
        throw OggVorbisError("is longer than " + std::to_string(static_cast<int>(limits.maxSeconds)) + " s");
    }
    format.frames = static_cast<std::size_t>(total);
    // Layout and length have been checked by now, so `begin` may size its storage from them.
    // Damage inside the sound shows only later, so an error can still follow after some pieces
    // were handed over.
    begin(format);

    const auto channels = static_cast<std::size_t>(format.channels);
    // One buffer serves every piece, 8192 floats for stereo, so `piece` must copy what it wants to
    // keep.
    std::vector<float> interleaved(static_cast<std::size_t>(PIECE_FRAMES) * channels);
    std::size_t done = 0;
    while (true) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(file, &pcm, PIECE_FRAMES, &link);
        if (got == 0) break;
        if (got < 0) {
            // libvorbisfile could carry on after a gap; here it ends the read, so no sound is
            // dropped silently.
            if (got == OV_HOLE) {
                Fail(source, "is damaged near " + SecondsAt(done, format.sampleRate) + ": sound is missing or corrupt");
            }
            Fail(source, "is damaged near " + SecondsAt(done, format.sampleRate) + " (error " + std::to_string(got) + ")");
        }
        const auto frames = static_cast<std::size_t>(got);
        // A link other than 0 means another stream has begun. `done` never passes format.frames,
        // so the subtraction cannot wrap: with 8192 of 10000 frames done, a piece of 1809 is
        // refused because 1808 remain.
        if (link != 0 || frames > static_cast<std::size_t>(PIECE_FRAMES) || frames > format.frames - done) {
            throw OggVorbisError("is damaged near " + SecondsAt(done, format.sampleRate) +
                                 ": it holds more sound than its last page says");
        }
        for (std::size_t i = 0; i < frames; ++i) {
            for (std::size_t c = 0; c < channels; ++c) {
                const float sample = pcm[c][i];
                if (!std::isfinite(sample)) {
                    throw OggVorbisError("is damaged near " + SecondsAt(done + i, format.sampleRate) +
                                         ": its sound is not a number");
                }
                // The decoder gives one array per channel; in stereo, frame 3 of channel 1 lands
                // at index 7.
                interleaved[i * channels + c] = sample;
            }
        }
        piece(interleaved.data(), frames);
        done += frames;
    }
    // A failed read can look like the end of the stream, so it is asked about before the count and
    // reported as what it is.
    if (source.Failed()) Fail(source, "cannot be read to its end");
    // Too many frames were refused in the loop, so a difference here means too few.
    if (done != format.frames) {
        throw OggVorbisError("is cut short or damaged: it holds " + std::to_string(done) + " of its " +
                             std::to_string(format.frames) + " frames");
    }
}

}  // namespace bramblewick
