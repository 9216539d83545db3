/*
 * Reads a WAV file into plain samples and measures them. ReadWav() checks the RIFF frame, walks
 * the chunks with ReadLe() and fills a WavProbe, throwing on a broken structure so that a test
 * fails with the path in the message. The probe then answers questions about length and peak, and
 * HighBandShareDb() filters its samples to judge how much treble they hold.
 */
#pragma once
// A deliberately separate, minimal reader of the generated WAV files, so the checks do not
// trust the writer they are checking.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace bramblewick::soundtest {

struct WavProbe {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved

    // The division drops an incomplete last frame. Without a channel count there are no frames,
    // which also spares a division by zero.
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // There is no range check: the frame must be below Frames() and the channel below `channels`.
    int At(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)]; }
    int Peak() const {
        int peak = 0;
        // Widening to int first matters for -32768, whose absolute value, 32768, does not fit into
        // 16 bits.
        for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
};

// Joins little-endian bytes, lowest first: 44 AC 00 00 in hex is 68 + 172 * 256 = 44100. The width
// may be at most 4, and at() throws when the read runs past the end.
inline uint32_t ReadLe(const std::vector<unsigned char>& bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

inline WavProbe ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("missing " + path.string());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        throw std::runtime_error("not a RIFF/WAVE file: " + path.string());
    }
    // The RIFF size field does not count the eight bytes of its tag and of itself.
    if (ReadLe(bytes, 4, 4) + 8 != bytes.size()) throw std::runtime_error("RIFF size mismatch: " + path.string());
    WavProbe probe;
    size_t at = 12;
    bool haveData = false;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const size_t size = ReadLe(bytes, at + 4, 4);
        const size_t body = at + 8;
        // Checked before the body is read, so a false size can't lead the sample loop out of the
        // buffer.
        if (body + size > bytes.size()) throw std::runtime_error("truncated chunk in " + path.string());
        if (id == "fmt ") {
            probe.format = static_cast<int>(ReadLe(bytes, body, 2));
            probe.channels = static_cast<int>(ReadLe(bytes, body + 2, 2));
            probe.sampleRate = static_cast<int>(ReadLe(bytes, body + 4, 4));
            probe.bitsPerSample = static_cast<int>(ReadLe(bytes, body + 14, 2));
        } else if (id == "data") {
            // The data is taken as 16-bit words whatever bitsPerSample says.
            probe.samples.resize(size / 2);
            for (size_t i = 0; i < probe.samples.size(); ++i) {
                probe.samples[i] = static_cast<int16_t>(ReadLe(bytes, body + 2 * i, 2));
            }
            haveData = true;
        }
        // Chunks start at even offsets, so a body of odd size is followed by one padding byte that
        // its size leaves out.
        at = body + size + (size & 1u);
    }
    if (!haveData) throw std::runtime_error("no data chunk in " + path.string());
    return probe;
}

// Share of the energy above `cutoffHz`, in dB, through a fourth-order Butterworth highpass.
inline double HighBandShareDb(const WavProbe& wav, double cutoffHz) {
    const double pi = 3.14159265358979323846;
    const double w = 2.0 * pi * cutoffHz / wav.sampleRate;
    struct Section {
        double b0, b1, b2, a1, a2;
    };
    Section sections[2];
    // The Q values of the two second-order sections that in series make a fourth-order Butterworth
    // filter.
    const double qs[2] = {0.5411961, 1.3065630};
    for (int k = 0; k < 2; ++k) {
        const double alpha = std::sin(w) / (2.0 * qs[k]);
        const double a0 = 1.0 + alpha;
        // The coefficients are divided by a0 up front, which spares that division for each sample.
        sections[k] = {(1.0 + std::cos(w)) / 2.0 / a0, -(1.0 + std::cos(w)) / a0, (1.0 + std::cos(w)) / 2.0 / a0,
                       -2.0 * std::cos(w) / a0, (1.0 - alpha) / a0};
    }
    // The tiny start values avoid dividing by zero and taking the logarithm of zero. A silent file
    // therefore gives 0 dB and fails an upper limit such as -18.
    double total = 1e-30;
    double high = 1e-30;
    for (int c = 0; c < wav.channels; ++c) {
        // The filter's memory starts empty for each channel, so one channel does not ring on into
        // the next.
        double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {};
        for (size_t i = 0; i < wav.Frames(); ++i) {
            double x = wav.At(i, c) / 32768.0;
            total += x * x;
            for (int k = 0; k < 2; ++k) {
                const Section& f = sections[k];
                const double y = f.b0 * x + f.b1 * x1[k] + f.b2 * x2[k] - f.a1 * y1[k] - f.a2 * y2[k];
                x2[k] = x1[k];
                x1[k] = x;
                y2[k] = y1[k];
                y1[k] = y;
                // The output of the first section becomes the input of the second; after the loop
                // x is the fully filtered sample.
                x = y;
            }
            high += x * x;
        }
    }
    return 10.0 * std::log10(high / total);
}

} // namespace bramblewick::soundtest
