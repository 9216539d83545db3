/*
 * Turns float buffers into 16-bit WAV files. WriteWav16 quantizes the samples, encodes header and
 * data into one byte vector in memory, and only then touches the disk. The Put helpers append to
 * that vector, so the order of calls in EncodeWav16 is the byte layout of the file.
 */
#include "content/sound/synth/Wav.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bramblewick {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFFu));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFFu));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

// The array type fits a four-character literal and its terminator, which is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since writing to an unopened stream sets its error state.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int16_t ToPcm16(float sample) {
    // -1.0 becomes -32767, so both polarities scale alike and -32768 never occurs; 0.5 gives
    // 16383.5, which rounds to 16384.
    const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(scaled));
}

std::vector<int16_t> QuantizePcm16(const MonoBuffer& buffer) {
    std::vector<int16_t> out(buffer.size());
    std::transform(buffer.begin(), buffer.end(), out.begin(), ToPcm16);
    return out;
}

std::vector<int16_t> QuantizePcm16(const StereoBuffer& buffer) {
    std::vector<int16_t> out(buffer.Frames() * 2);
    for (size_t i = 0; i < buffer.Frames(); ++i) {
        out[2 * i] = ToPcm16(buffer.left[i]);
        out[2 * i + 1] = ToPcm16(buffer.right[i]);
    }
    return out;
}

std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& interleaved, int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    const uint32_t channelCount = static_cast<uint32_t>(channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data. One
    // stereo frame gives 40.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channelCount);
    PutU32(out, SYNTH_SAMPLE_RATE);
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo.
    PutU32(out, SYNTH_SAMPLE_RATE * channelCount * 2);
    PutU16(out, channelCount * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const int16_t s : interleaved) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

void WriteWav16(const std::filesystem::path& path, const MonoBuffer& buffer) {
    WriteBytes(path, EncodeWav16(QuantizePcm16(buffer), 1));
}

void WriteWav16(const std::filesystem::path& path, const StereoBuffer& buffer) {
    WriteBytes(path, EncodeWav16(QuantizePcm16(buffer), 2));
}

} // namespace bramblewick
