#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// Rounds to the nearest 16-bit step; anything beyond full scale is clamped.
int16_t ToPcm16(float sample);
std::vector<int16_t> QuantizePcm16(const MonoBuffer& buffer);
// Interleaved left/right.
std::vector<int16_t> QuantizePcm16(const StereoBuffer& buffer);

// A canonical 44-byte-header RIFF/WAVE file of 16-bit PCM at the synth's sample rate.
std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& interleaved, int channels);
// Throws std::runtime_error naming the file when it cannot be written.
void WriteWav16(const std::filesystem::path& path, const MonoBuffer& buffer);
void WriteWav16(const std::filesystem::path& path, const StereoBuffer& buffer);

} // namespace bramblewick
