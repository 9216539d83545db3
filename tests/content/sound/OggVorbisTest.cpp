// The Ogg Vorbis writer of the music: exact lengths, fixed streams, refused settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/sound/synth/OggVorbis.h"
#include "tests/content/sound/OggProbe.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// Checks the Ogg Vorbis writer by sending synthetic sound through it and looking at what comes
// out. Tone makes the input, with a different pitch and loudness on each side so the channels are
// not interchangeable. Where the sound matters, the fixture writes a file and reads it back
// through ReadOgg; where only bytes, sizes or refusals matter, EncodeOggVorbis is called directly
// and no file is made.
StereoBuffer Tone(size_t frames) {
    StereoBuffer tone(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SYNTH_SAMPLE_RATE;
        tone.left[i] = static_cast<float>(0.3 * std::sin(SYNTH_TWO_PI * 440.0 * t));
        tone.right[i] = static_cast<float>(0.2 * std::sin(SYNTH_TWO_PI * 660.0 * t));
    }
    return tone;
}

// GoogleTest builds a new fixture for each test, and the folder name joins the test's name to the
// process id, so tests running side by side keep apart. Nothing here creates the folder; Decode
// counts on WriteOggVorbis for that.
class OggVorbisTest : public ::testing::Test {
protected:
    OggVorbisTest()
        : _folder(fs::temp_directory_path() /
                  ("bramblewick-ogg-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()))) {
        fs::remove_all(_folder);
    }
    ~OggVorbisTest() override {
        // The overload taking an error code does not throw on a file system error, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    // Every call writes over the same file. Earlier results stay valid because ReadOgg has copied
    // the samples and tags into memory.
    soundtest::OggProbe Decode(const StereoBuffer& sound, const OggVorbisSettings& settings) {
        const fs::path file = _folder / "sound.ogg";
        WriteOggVorbis(file, sound, settings);
        return soundtest::ReadOgg(file);
    }

    fs::path _folder;
};

// Vorbis works in blocks; the last page's position cuts the decoded sound back to what went in,
// whatever the length and however it falls against the blocks and the encoder's pieces.
TEST_F(OggVorbisTest, TheDecodedSoundIsExactlyAsLongAsTheSoundGiven) {
    OggVorbisSettings settings;
    settings.serial = 7;
    // The lengths run from a single frame through one below, at and one above 1024, up to 132307
    // frames, just over three seconds.
    for (const size_t frames : {size_t{1}, size_t{255}, size_t{1023}, size_t{1024}, size_t{1025}, size_t{44100},
                                size_t{3 * 44100 + 7}}) {
        SCOPED_TRACE(frames);
        const soundtest::OggProbe decoded = Decode(Tone(frames), settings);
        EXPECT_EQ(decoded.Frames(), frames);
        EXPECT_EQ(decoded.pcm.channels, 2);
        EXPECT_EQ(decoded.pcm.sampleRate, SYNTH_SAMPLE_RATE);
    }
}

TEST_F(OggVorbisTest, TheStreamCarriesItsSerialNumberAndTagsAndIsTheSameEveryTime) {
    OggVorbisSettings settings;
    settings.serial = OggSerialFor("first_sprouts");
    settings.tags = {{"TITLE", "First Sprouts"}, {"ARTIST", "Bramblewick Band"}};
    const StereoBuffer tone = Tone(20000);
    const soundtest::OggProbe decoded = Decode(tone, settings);
    // The library hands the serial back as a signed long, so one with the top bit set can arrive
    // negative; the cast restores the 32 bits that were given.
    EXPECT_EQ(static_cast<uint32_t>(decoded.serial), settings.serial);
    EXPECT_EQ(decoded.tags.at("TITLE"), "First Sprouts");
    EXPECT_EQ(decoded.tags.at("ARTIST"), "Bramblewick Band");

    EXPECT_EQ(EncodeOggVorbis(tone, settings), EncodeOggVorbis(tone, settings));
    OggVorbisSettings other = settings;
    other.serial = OggSerialFor("mossy_morning");
    EXPECT_NE(other.serial, settings.serial);
    EXPECT_NE(EncodeOggVorbis(tone, other), EncodeOggVorbis(tone, settings));
}

TEST_F(OggVorbisTest, AHigherQualityKeepsTheSoundCloserAndTakesMoreBytes) {
    const StereoBuffer tone = Tone(2 * 44100);
    OggVorbisSettings low;
    low.quality = 0.0f;
    OggVorbisSettings high;
    high.quality = 0.8f;
    EXPECT_LT(EncodeOggVorbis(tone, low).size(), EncodeOggVorbis(tone, high).size());
    const auto differenceOf = [&](const OggVorbisSettings& settings) {
        const soundtest::OggProbe decoded = Decode(tone, settings);
        double sum = 0.0;
        // Adds up squared error on the left channel: being off by 0.01 throughout 88200 frames
        // gives 8.82. Indexing by the tone's length needs the decoded sound to be at least as
        // long.
        for (size_t i = 0; i < tone.Frames(); ++i) sum += std::pow(decoded.At(i, 0) - tone.left[i], 2.0);
        return sum;
    };
    EXPECT_LT(differenceOf(high), differenceOf(low));
}

TEST_F(OggVorbisTest, QualitiesOutsideVorbisScaleAreRefused) {
    // Vorbis quality runs from -0.1 to 1.0, so the first two lie just outside it. NaN compares
    // false with everything, so a plain "below or above" test would not catch it.
    for (const float quality : {-0.2f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(quality);
        OggVorbisSettings settings;
        settings.quality = quality;
        EXPECT_THROW(EncodeOggVorbis(Tone(100), settings), std::invalid_argument);
    }
    StereoBuffer uneven = Tone(100);
    // Leaves 99 frames on the right against 100 on the left, with default settings so that the
    // lengths are the only reason to refuse.
    uneven.right.pop_back();
    EXPECT_THROW(EncodeOggVorbis(uneven, OggVorbisSettings{}), std::invalid_argument);
}

} // namespace
} // namespace bramblewick
