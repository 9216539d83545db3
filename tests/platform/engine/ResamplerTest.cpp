// The resampler that brings every clip to the mixer's rate: exact lengths, the same result however
// the sound is cut into pieces, and tones that come out as the same tones at the new rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Resampler.h"

namespace bramblewick::test {
namespace {

constexpr double PI = 3.14159265358979323846;

std::vector<float> Sine(double hz, int rate, std::size_t frames, int channels = 1, double level = 0.5) {
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The second channel a fifth higher, so a mix-up of the two shows.
            const double f = c == 0 ? hz : hz * 1.5;
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<float>(level * std::sin(2.0 * PI * f * static_cast<double>(i) / rate));
        }
    }
    return samples;
}

std::vector<float> Resample(const std::vector<float>& input, int channels, int inRate, int outRate, std::size_t piece) {
    StreamResampler resampler(channels, inRate, outRate);
    std::vector<float> out;
    const std::size_t frames = input.size() / static_cast<std::size_t>(channels);
    for (std::size_t at = 0; at < frames; at += piece) {
        const std::size_t count = std::min(piece, frames - at);
        resampler.Put(input.data() + at * static_cast<std::size_t>(channels), count, out);
    }
    resampler.Finish(out);
    return out;
}

// Difference from the ideal, in dB below the signal, away from the two ends (where the sound
// starts from and falls back to silence).
double ErrorDb(const std::vector<float>& actual, const std::vector<float>& ideal, int channels, std::size_t margin) {
    double signal = 1e-30;
    double error = 1e-30;
    const std::size_t frames = ideal.size() / static_cast<std::size_t>(channels);
    for (std::size_t i = margin; i + margin < frames; ++i) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
            const double a = actual[i * static_cast<std::size_t>(channels) + c];
            const double b = ideal[i * static_cast<std::size_t>(channels) + c];
            signal += b * b;
            error += (a - b) * (a - b);
        }
    }
    return 10.0 * std::log10(error / signal);
}

TEST(ResamplerTest, EveryRateComesOutAsLongAsTheSoundAndTheSameTone) {
    const struct {
        int inRate;
        int outRate;
        double hz;
        double belowDb;
    } cases[] = {
        {44100, 48000, 1000.0, -90.0},  {44100, 48000, 12000.0, -80.0}, {22050, 48000, 3000.0, -90.0},
        {8000, 48000, 440.0, -90.0},    {48000, 44100, 5000.0, -90.0},  {96000, 48000, 9000.0, -90.0},
        {44056, 48000, 2000.0, -90.0},  // a ratio too odd to keep its weights: worked out per frame
        {32000, 48000, 7000.0, -90.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inRate) + " to " + std::to_string(c.outRate) + " Hz, a tone of " +
                     std::to_string(c.hz));
        const std::size_t frames = static_cast<std::size_t>(c.inRate) / 2 + 13;
        const std::vector<float> out = Resample(Sine(c.hz, c.inRate, frames, 2), 2, c.inRate, c.outRate, 4096);
        const std::size_t expected = StreamResampler::OutputFrames(frames, c.inRate, c.outRate);
        EXPECT_EQ(expected, static_cast<std::size_t>(std::llround(static_cast<double>(frames) * c.outRate / c.inRate)));
        ASSERT_EQ(out.size(), expected * 2);
        EXPECT_LT(ErrorDb(out, Sine(c.hz, c.outRate, expected, 2), 2, static_cast<std::size_t>(c.outRate / 100)), c.belowDb);
    }
}

// SDL 2's own stream lost a little sound at each piece it was given; a music track converted in
// 64 KB pieces ticked at every one of them.
TEST(ResamplerTest, ThePiecesTheSoundComesInChangeNothing) {
    std::vector<float> sound = Sine(1234.5, 44100, 30000, 2);
    for (std::size_t i = 0; i < sound.size(); i += 7) sound[i] += 0.1f * static_cast<float>((i * 2654435761u) % 1000) / 1000.0f;
    const std::vector<float> whole = Resample(sound, 2, 44100, 48000, sound.size());
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Resample(sound, 2, 44100, 48000, piece), whole);
    }
}

TEST(ResamplerTest, ALevelStaysTheLevelAndToneAboveTheNewRateIsFilteredOut) {
    const std::vector<float> level(2 * 20000, 0.25f);
    const std::vector<float> up = Resample(level, 2, 44100, 48000, 512);
    for (std::size_t i = 2 * 1000; i < up.size() - 2 * 1000; ++i) ASSERT_NEAR(up[i], 0.25f, 1e-4f) << i;

    // 30 kHz cannot exist at 48 kHz: it must not fold back as 18 kHz.
    const std::vector<float> high = Resample(Sine(30000.0, 96000, 48000), 1, 96000, 48000, 4096);
    double energy = 0.0;
    for (std::size_t i = 1000; i + 1000 < high.size(); ++i) energy += static_cast<double>(high[i]) * high[i];
    EXPECT_LT(10.0 * std::log10(energy / static_cast<double>(high.size() - 2000) / 0.125), -80.0);
}

// A WAV track longer than the pieces it is converted in, through the clip loading the game uses.
TEST(ResamplerTest, AClipConvertedInPiecesIsTheToneItWas) {
    constexpr int FRAMES = 3 * 44100;
    const std::vector<float> tone = Sine(440.0, 44100, FRAMES, 2, 0.4);
    const AudioClipPtr clip = AudioClip::FromSamples("tone", tone, 2, 44100);
    ASSERT_EQ(clip->FrameCount(), 3u * 48000u);
    EXPECT_LT(ErrorDb(clip->GetSamples(), Sine(440.0, 48000, 3 * 48000, 2, 0.4), 2, 480), -80.0);
}

}  // namespace
}  // namespace bramblewick::test
