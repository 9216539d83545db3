/*
 * Turns PNG files back into plain RGBA bytes so that tests can compare them with the drawn
 * pictures. ReadFile loads the bytes, and DecodePng checks the signature, walks the chunks,
 * inflates the joined image data and undoes each row's filter. Input that fails one of its checks
 * throws a runtime_error. It accepts a single pixel form, 8-bit RGBA without interlacing.
 */
#pragma once
// A small PNG reader written separately from the generator's writer, so each checks the other.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace bramblewick::art::testing {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Pixels are stored row by row, four bytes each, with no bounds check. In a picture 10 wide,
    // channel 1 of (3, 2) is at (2 * 10 + 3) * 4 + 1 = 93.
    uint8_t At(int x, int y, int channel) const { return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(channel)]; }
};

// PNG numbers are big-endian, highest byte first. The caller must make sure four bytes are
// available at this position.
inline uint32_t ReadU32(const std::vector<uint8_t>& b, std::size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}

inline DecodedPng DecodePng(const std::vector<uint8_t>& bytes) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin())) throw std::runtime_error("not a PNG");
    DecodedPng png;
    std::vector<uint8_t> idat;
    std::size_t at = 8;
    // A chunk takes 12 bytes besides its data: four each for length, type and CRC. Fewer bytes
    // than that cannot hold another chunk.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = ReadU32(bytes, at);
        const std::string type(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
        const std::size_t data = at + 8;
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the four extra bytes.
        const uLong crc = crc32(0L, bytes.data() + at + 4, static_cast<uInt>(length + 4));
        if (crc != ReadU32(bytes, data + length)) throw std::runtime_error("bad CRC in " + type);
        if (type == "IHDR") {
            png.width = static_cast<int>(ReadU32(bytes, data));
            png.height = static_cast<int>(ReadU32(bytes, data + 4));
            // Bit depth 8, colour type 6 (RGBA) and interlace 0 are required, because the code
            // below assumes four bytes per pixel and rows in plain order.
            if (bytes[data + 8] != 8 || bytes[data + 9] != 6 || bytes[data + 12] != 0) throw std::runtime_error("unsupported PNG form");
        } else if (type == "IDAT") {
            // The image data is one zlib stream that may be split over several IDAT chunks, so the
            // pieces are joined before inflating.
            idat.insert(idat.end(), bytes.begin() + static_cast<long>(data), bytes.begin() + static_cast<long>(data + length));
        } else if (type == "IEND") {
            break;
        }
        at = data + length + 4;
    }
    const std::size_t stride = static_cast<std::size_t>(png.width) * 4;
    // Each row is preceded by one filter byte. A 37 x 23 picture has a stride of 148 and inflates
    // to 149 * 23 = 3427 bytes.
    std::vector<uint8_t> raw((stride + 1) * static_cast<std::size_t>(png.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A stream that inflates to fewer bytes than expected is also an error, since the missing rows
    // would otherwise read as zeros.
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawSize != raw.size()) {
        throw std::runtime_error("bad image data");
    }
    png.rgba.resize(stride * static_cast<std::size_t>(png.height));
    for (int y = 0; y < png.height; ++y) {
        const uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
        const uint8_t* in = &raw[static_cast<std::size_t>(y) * (stride + 1) + 1];
        uint8_t* out = &png.rgba[static_cast<std::size_t>(y) * stride];
        // Filters refer to bytes already restored, so this points into the output and rows must be
        // decoded from top to bottom.
        const uint8_t* prev = y > 0 ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // a is the same channel of the pixel to the left, b the one above and c the one above
            // left. Neighbours outside the picture count as 0.
            const int a = i >= 4 ? out[i - 4] : 0;
            const int b = prev ? prev[i] : 0;
            const int c = (prev && i >= 4) ? prev[i - 4] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: {
                    // The Paeth filter picks the neighbour closest to a + b - c, with ties going
                    // to a, then b. For a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2
                    // and 6, so b is used.
                    const int p = a + b - c;
                    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default: throw std::runtime_error("bad filter");
            }
            // The sum is meant to wrap at 256: 200 + 100 gives 44.
            out[i] = static_cast<uint8_t>(in[i] + predictor);
        }
    }
    return png;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

}  // namespace bramblewick::art::testing
