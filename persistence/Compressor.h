#pragma once
// Raw DEFLATE (no zlib or gzip header, no checksum) at the fastest level, carried as Base64 text.
#include <cstddef>
#include <string>
#include <string_view>

namespace bramblewick {

class Compressor {
public:
    static std::string CompressDeflate(std::string_view uncompressedString);
    // Throws SaveDataDecodeError: step Base64 for bad text, Inflation for a damaged stream or one
    // that would inflate to more than maxInflatedBytes.
    static std::string DecompressDeflate(std::string_view compressedString, std::size_t maxInflatedBytes);

    // The same two on raw bytes, without the Base64 wrapping.
    static std::string Deflate(std::string_view bytes);
    static std::string Inflate(std::string_view deflated, std::size_t maxInflatedBytes);
};

}  // namespace bramblewick
