#include "persistence/Compressor.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include "persistence/Base64.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick {

namespace {

constexpr int FASTEST_LEVEL = 1;
constexpr int RAW_DEFLATE_WINDOW_BITS = -15;  // negative: no header, no checksum
constexpr int DEFAULT_MEM_LEVEL = 8;

[[noreturn]] void FailInflate(const std::string& reason) { throw SaveDataDecodeError(DecodeStep::Inflation, reason); }

// Sizes `text` to exactly `size` bytes. A std::string that must grow at least doubles its capacity,
// which on the way to a text at the inflation cap held almost three times the cap at once.
void GrowTo(std::string& text, std::size_t size) {
    if (size <= text.capacity()) {
        text.resize(size);
        return;
    }
    std::string larger;
    larger.reserve(size);
    larger = text;
    larger.resize(size);
    text.swap(larger);
}

// One compressor per thread, reset for every save: setting one up costs a quarter megabyte of
// tables, and allocating and freeing that at every save costs ten times the compression itself.
class DeflateStream {
public:
    // A failed set-up is only noted here; Reset throws when the compressor is first needed.
    DeflateStream() {
        _ready = deflateInit2(&_stream, FASTEST_LEVEL, Z_DEFLATED, RAW_DEFLATE_WINDOW_BITS, DEFAULT_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~DeflateStream() {
        if (_ready) deflateEnd(&_stream);
    }
    // zlib's internal state points back at its z_stream, and a copy would also free the same state
    // twice.
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    z_stream* Reset() {
        // Resetting keeps the allocated tables but clears the previous stream, even one that
        // failed midway. It also zeroes total_out, which Deflate uses as the result's length.
        if (!_ready || deflateReset(&_stream) != Z_OK) throw std::runtime_error("deflate could not start");
        return &_stream;
    }

private:
    z_stream _stream{};
    bool _ready = false;
};

}  // namespace

std::string Compressor::Deflate(std::string_view bytes) {
    // zlib counts input and output in uInt. Halving the limit leaves room for deflateBound, which
    // can exceed the input size.
    if (bytes.size() > UINT_MAX / 2) throw std::length_error("save data too large to compress");
    thread_local DeflateStream deflater;
    z_stream& stream = *deflater.Reset();
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // deflateBound guarantees room for the whole stream in one call.
    if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

std::string Compressor::Inflate(std::string_view deflated, std::size_t maxInflatedBytes) {
    if (deflated.size() > UINT_MAX) FailInflate("input too large");
    z_stream stream{};
    if (inflateInit2(&stream, RAW_DEFLATE_WINDOW_BITS) != Z_OK) throw std::runtime_error("inflate could not start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());

    std::string out;
    // Saves shrink to about a third; start there and grow, never past the cap (plus one byte, to
    // tell "exactly at the cap" from "beyond it").
    const std::size_t ceiling = maxInflatedBytes < SIZE_MAX ? maxInflatedBytes + 1 : SIZE_MAX;
    std::size_t capacity = std::min(std::max<std::size_t>(deflated.size() * 4, 1024), ceiling);
    int result = Z_OK;
    while (true) {
        GrowTo(out, capacity);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity - stream.total_out, UINT_MAX));
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) break;
        if (result != Z_OK && result != Z_BUF_ERROR) {
            const std::string reason = stream.msg != nullptr ? stream.msg : "damaged stream";
            inflateEnd(&stream);
            FailInflate("damaged DEFLATE stream (" + reason + ")");
        }
        if (stream.avail_out == 0) {
            if (stream.total_out > maxInflatedBytes) {
                inflateEnd(&stream);
                FailInflate("inflates to more than " + std::to_string(maxInflatedBytes) + " bytes");
            }
            capacity = capacity <= ceiling / 2 ? capacity * 2 : ceiling;
            continue;
        }
        if (stream.avail_in == 0) {
            inflateEnd(&stream);
            FailInflate("the DEFLATE stream ends early");
        }
    }
    const std::size_t size = stream.total_out;
    inflateEnd(&stream);
    if (size > maxInflatedBytes) FailInflate("inflates to more than " + std::to_string(maxInflatedBytes) + " bytes");
    out.resize(size);
    return out;
}

std::string Compressor::CompressDeflate(std::string_view uncompressedString) {
    return Base64::Encode(Deflate(uncompressedString));
}

std::string Compressor::DecompressDeflate(std::string_view compressedString, std::size_t maxInflatedBytes) {
    return Inflate(Base64::Decode(compressedString), maxInflatedBytes);
}

}  // namespace bramblewick
