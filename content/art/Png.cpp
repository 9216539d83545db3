/*
 * Turns an Image into PNG bytes in memory and can save them to disk. The RGBA rows are filtered
 * first, the filtered buffer is compressed as a single zlib stream, and the result is wrapped in
 * length-prefixed, checksummed chunks behind the signature. Saving encodes before it opens the
 * file, so a compression failure leaves an existing file untouched. Compression and file errors
 * are reported as std::runtime_error.
 */
#include "content/art/Png.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bramblewick::art {

namespace {

// Most significant byte first, the order PNG uses for its integers: 258 is stored as 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length. An index stays valid when the inserts below reallocate the vector.
    const std::size_t start = out.size();
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

// Picks whichever of left, above and upper-left lies closest to a + b - c. With 10, 20 and 12 the
// estimate is 18, the distances are 8, 2 and 6, and 20 wins. Ties must go to a, then b, then c,
// because a decoder repeats the same choice.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

// Filters every row with whichever of the five filters gives the smallest sum of magnitudes.
std::vector<uint8_t> FilterRows(const std::vector<uint8_t>& rgba, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> out;
    out.reserve((stride + 1) * static_cast<std::size_t>(height));
    std::vector<uint8_t> candidates[5];
    for (auto& candidate : candidates) candidate.resize(stride);
    const std::vector<uint8_t> zero(stride, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + stride * static_cast<std::size_t>(y);
        // The first row has no predecessor, so it is predicted from zeros.
        const uint8_t* up = y > 0 ? row - stride : zero.data();
        uint8_t* none = candidates[0].data();
        uint8_t* sub = candidates[1].data();
        uint8_t* upf = candidates[2].data();
        uint8_t* avg = candidates[3].data();
        uint8_t* paeth = candidates[4].data();
        for (std::size_t i = 0; i < stride; ++i) {
            // Four bytes back is the same channel of the pixel to the left; the first pixel uses
            // 0.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = up[i];
            const int c = i >= 4 ? up[i - 4] : 0;
            none[i] = row[i];
            // The cast wraps modulo 256, which a decoder undoes by adding modulo 256.
            sub[i] = static_cast<uint8_t>(row[i] - a);
            upf[i] = static_cast<uint8_t>(row[i] - b);
            avg[i] = static_cast<uint8_t>(row[i] - (a + b) / 2);
            paeth[i] = static_cast<uint8_t>(row[i] - Paeth(a, b, c));
        }
        long bestScore = -1;
        int bestFilter = 0;
        for (int f = 0; f < 5; ++f) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                const int v = candidates[f][i];
                // Residuals count as signed bytes, so 255 costs 1 and 128 costs 128.
                score += v < 128 ? v : 256 - v;
            }
            // The strict comparison keeps the lower-numbered filter on a tie.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = f;
            }
        }
        // Each row starts with its filter number, hence the stride + 1 in the reservation.
        out.push_back(static_cast<uint8_t>(bestFilter));
        out.insert(out.end(), candidates[bestFilter].begin(), candidates[bestFilter].end());
    }
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    const int width = image.Width();
    const int height = image.Height();
    const std::vector<uint8_t> filtered = FilterRows(image.ToRgba8(), width, height);

    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(filtered.size())));
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) throw std::runtime_error("PNG compression failed");
    stream.next_in = const_cast<Bytef*>(filtered.data());
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    const std::size_t packedSize = stream.total_out;
    deflateEnd(&stream);
    // Z_FINISH reports Z_STREAM_END only once all input is consumed and the output has fitted into
    // the buffer.
    if (status != Z_STREAM_END) throw std::runtime_error("PNG compression failed");
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

void WritePng(const std::filesystem::path& path, const Image& image) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    std::error_code ec;
    // The error code is ignored on purpose here: if the folder is still missing, opening the file
    // fails and throws.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + path.string());
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace bramblewick::art
