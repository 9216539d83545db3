#pragma once
// PNG files (8-bit RGBA, non-interlaced) written with zlib.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/art/Image.h"

namespace bramblewick::art {

std::vector<uint8_t> EncodePng(const Image& image);
// Writes the file, creating missing folders; throws std::runtime_error on failure.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace bramblewick::art
