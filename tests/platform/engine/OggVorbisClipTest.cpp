// Music clips from Ogg Vorbis: the length and the sound the encoder was given, the same clip from
// memory and from a file, and every kind of damaged or cut-short stream refused with a reason.
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/sound/synth/OggVorbis.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/OggVorbisReader.h"

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// This differs from the 48000 Hz that clips are held at, so comparing a clip with its source
// always involves a rate conversion: 44100 source frames become 48000 clip frames.
constexpr int SOURCE_RATE = 44100;

// Two seconds and a bit of a chord that swells and fades, at the generator's rate.
StereoBuffer Chord(std::size_t frames) {
    StereoBuffer sound(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SOURCE_RATE;
        // Half a sine wave over the whole length: 0 at the first frame, 1 in the middle and almost
        // 0 at the last, so the sound has no hard edge at either end. With the weights below, the
        // left side stays within 0.4 and the right within 0.35, so nothing clips. The two sides
        // carry different notes, so swapped channels would show up in a comparison.
        const double envelope = std::sin(SYNTH_PI * static_cast<double>(i) / static_cast<double>(frames));
        sound.left[i] = static_cast<float>(envelope * (0.25 * std::sin(SYNTH_TWO_PI * 262.0 * t) +
                                                       0.15 * std::sin(SYNTH_TWO_PI * 392.0 * t)));
        sound.right[i] = static_cast<float>(envelope * (0.25 * std::sin(SYNTH_TWO_PI * 330.0 * t) +
                                                        0.1 * std::sin(SYNTH_TWO_PI * 523.0 * t)));
    }
    return sound;
}

// The serial number is what marks pages as belonging to one Ogg stream. Joining two encodings into
// a file with two distinct streams therefore needs a different serial for the second.
Bytes Encode(const StereoBuffer& sound, std::uint32_t serial = 11) {
    OggVorbisSettings settings;
    settings.serial = serial;
    return EncodeOggVorbis(sound, settings);
}

// Where each Ogg page starts and how long it is.
struct Page {
    // Offset from the start of the whole byte vector, not from the previous page.
    std::size_t at;
    std::size_t headerBytes;
    std::size_t bodyBytes;
    std::size_t End() const { return at + headerBytes + bodyBytes; }
};

// Walks from page to page by their stated sizes alone, without looking for the capture pattern or
// checking checksums, so it suits only intact encoder output. The loop ends once fewer than 27
// bytes, the fixed part of a page header, remain.
std::vector<Page> PagesOf(const Bytes& bytes) {
    std::vector<Page> pages;
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        const std::size_t segments = bytes[at + 26];
        Page page{at, 27 + segments, 0};
        // The body length is stored nowhere directly: it is the sum of the segment table that
        // follows the fixed header. A table of 255, 255, 10 means a header of 30 bytes and a body
        // of 520. The checked at() throws if the table runs past the end.
        for (std::size_t s = 0; s < segments; ++s) page.bodyBytes += bytes.at(at + 27 + s);
        pages.push_back(page);
        at = page.End();
    }
    return pages;
}

// Sets the position the page ends at (its granule position) and signs the page again, so that
// only the decoder's own checks can tell.
void SetGranulePosition(Bytes& bytes, const Page& page, std::int64_t position) {
    // The position is stored in bytes 6 to 13 of the header, lowest byte first: 308700 (0x4B5DC)
    // is written as DC B5 04 and five zeros.
    for (int i = 0; i < 8; ++i) bytes[page.at + 6 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(position >> (8 * i));
    // The page struct only points into the vector, so the new checksum lands directly in these
    // bytes. It has to be computed after the position is written, as it covers the header too.
    ogg_page signed_{bytes.data() + page.at, static_cast<long>(page.headerBytes), bytes.data() + page.at + page.headerBytes,
                     static_cast<long>(page.bodyBytes)};
    ogg_page_checksum_set(&signed_);
}

std::int64_t GranulePosition(const Bytes& bytes, const Page& page) {
    std::int64_t position = 0;
    // Goes from the highest byte down, so each shift makes room for the next lower one; the
    // reverse of the loop in SetGranulePosition.
    for (int i = 7; i >= 0; --i) position = (position << 8) | bytes[page.at + 6 + static_cast<std::size_t>(i)];
    return position;
}

std::vector<float> Interleaved(const StereoBuffer& sound) {
    std::vector<float> samples(sound.Frames() * 2);
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        samples[2 * i] = sound.left[i];
        samples[2 * i + 1] = sound.right[i];
    }
    return samples;
}

// Energy of the reference over the energy of the error, in decibels, so higher means closer: 20 dB
// is an error with a hundredth of the energy. Only the frames both clips have are compared, so a
// missing tail goes unnoticed here and lengths need their own check.
double DifferenceDb(const AudioClip& reference, const AudioClip& clip) {
    // The tiny starting values keep the division and the logarithm finite when the clips are
    // identical or silent.
    double signal = 1e-20;
    double difference = 1e-20;
    const std::vector<float>& a = reference.GetSamples();
    const std::vector<float>& b = clip.GetSamples();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        signal += static_cast<double>(a[i]) * a[i];
        difference += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
    }
    return 10.0 * std::log10(signal / difference);
}

class OggVorbisClipTest : public ::testing::Test {
protected:
    OggVorbisClipTest()
        : folder(fs::temp_directory_path() /
                 ("bw-ogg-clip-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()))) {
        // The process id keeps test programs running side by side apart; ids get reused, though,
        // so a folder left by an earlier run is cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~OggVorbisClipTest() override {
        // The overload taking an error code does not throw on a file system error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path Write(const std::string& name, const Bytes& bytes) const {
        const fs::path file = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the data is flushed
        // before a caller opens the file.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    fs::path folder;
};

TEST_F(OggVorbisClipTest, ATrackComesBackWithItsLengthAndItsSoundFromMemoryAndFromAFile) {
    // 88217 frames, an odd number, so the end cannot fall on a block boundary and the decoder has
    // to trim its last block to the stated length.
    constexpr std::size_t FRAMES = 2 * SOURCE_RATE + 17;
    const StereoBuffer sound = Chord(FRAMES);
    const Bytes bytes = Encode(sound);
    const AudioClipPtr clip = AudioClip::FromOggVorbis("tune", bytes);
    EXPECT_EQ(clip->GetName(), "tune");
    // Exactly the encoder's frames, at the mixer's rate (as the same sound given as samples).
    const AudioClipPtr reference = AudioClip::FromSamples("tune", Interleaved(sound), 2, SOURCE_RATE);
    // 88217 * 48000 / 44100 is 96018.503, rounded to 96019.
    EXPECT_EQ(clip->FrameCount(), static_cast<std::size_t>(std::llround(FRAMES * 48000.0 / SOURCE_RATE)));
    EXPECT_EQ(clip->FrameCount(), reference->FrameCount());
    // What Vorbis changes stays far below the sound; a clip moved by a few frames would not.
    EXPECT_GT(DifferenceDb(*reference, *clip), 25.0);

    const fs::path file = Write("tune.ogg", bytes);
    // Compared for exact equality, unlike the reference above: the same bytes must decode to the
    // same samples whichever way they come in.
    EXPECT_EQ(AudioClip::LoadOggVorbis("tune", file)->GetSamples(), clip->GetSamples());
    EXPECT_EQ(AudioClip::Load("tune", file)->GetSamples(), clip->GetSamples());
}

// Each piece is handed on as it is decoded: the reader never gives more than a few thousand frames
// at once, and the pieces add up to the length the stream states.
TEST_F(OggVorbisClipTest, TheReaderHandsOverSmallPiecesThatAddUpToTheStatedLength) {
    const Bytes bytes = Encode(Chord(3 * SOURCE_RATE + 5));
    MemoryByteSource source(bytes.data(), bytes.size());
    OggVorbisFormat format;
    std::size_t frames = 0;
    std::size_t largest = 0;
    // The reader works at the stream's own rate, before any conversion for the mixer, so the
    // counts below are source frames: 3 * 44100 + 5 = 132305.
    ReadOggVorbis(
        source, [&](const OggVorbisFormat& f) { format = f; },
        [&](const float*, std::size_t piece) {
            frames += piece;
            largest = std::max(largest, piece);
        });
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleRate, SOURCE_RATE);
    EXPECT_EQ(format.frames, 3u * SOURCE_RATE + 5u);
    EXPECT_EQ(frames, format.frames);
    // At this limit the 132305 frames need at least 33 pieces, so a reader that decoded everything
    // first and handed it over whole would fail.
    EXPECT_LE(largest, 4096u);
}

TEST_F(OggVorbisClipTest, ADamagedOrCutShortStreamIsAnErrorThatSaysSo) {
    const Bytes good = Encode(Chord(6 * SOURCE_RATE));
    const std::vector<Page> pages = PagesOf(good);
    // The cases below need separate pages for the headers, the middle and the end. With six pages,
    // the middle one is index 4 and the last is index 5.
    ASSERT_GE(pages.size(), 6u);
    // Confirms that the page walk covered the stream exactly; every cut and change below relies on
    // those offsets.
    ASSERT_EQ(pages.back().End(), good.size());
    const auto cut = [&](std::size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
    const auto changed = [&](std::size_t at) {
        Bytes bytes = good;
        // XOR with a nonzero value changes the byte whatever it was. The page checksum is
        // deliberately left as it is, in contrast to withLastPosition, which signs the page again.
        bytes.at(at) ^= 0x5A;
        return bytes;
    };
    const auto withLastPosition = [&](std::int64_t position) {
        Bytes bytes = good;
        SetGranulePosition(bytes, pages.back(), position);
        return bytes;
    };
    Bytes twoStreams = good;
    // Serial 12 against the default 11 makes this a second stream rather than more pages of the
    // first.
    const Bytes second = Encode(Chord(SOURCE_RATE / 2), 12);
    twoStreams.insert(twoStreams.end(), second.begin(), second.end());
    Bytes trailing = good;
    // These 18 bytes are shorter than a page header, hence the expected complaint about ending
    // inside a page.
    for (const char c : std::string("junk after the end")) trailing.push_back(static_cast<std::uint8_t>(c));
    const Page& middle = pages[pages.size() / 2 + 1];  // a page of sound, neither the first nor the last
    // The last page's position is the total frame count, 264600 here. One more second gives the
    // 308700 named in the expected message, and five hours is 18000 s against the limit of 660 s.
    const std::int64_t length = GranulePosition(good, pages.back());
    ASSERT_EQ(length, 6 * SOURCE_RATE);

    const struct {
        const char* what;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"nothing", {}, "is not an Ogg Vorbis file"},
        {"a WAV file", {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E'}, "is not an Ogg Vorbis file"},
        {"the headers alone", cut(pages[1].End()), "is cut short: its last Ogg page is not the end of the stream"},
        {"cut after a page before the last", cut(pages[pages.size() - 2].End()),
         "is cut short: its last Ogg page is not the end of the stream"},
        {"cut inside the last page", cut(good.size() - 1), "ends inside an Ogg page"},
        {"cut in the middle", cut(middle.at + middle.headerBytes + middle.bodyBytes / 2), "ends inside an Ogg page"},
        {"a changed byte in the sound", changed(middle.at + middle.headerBytes + middle.bodyBytes / 2),
         "is damaged near"},
        {"a changed byte in the codebooks", changed(pages[1].at + pages[1].headerBytes + pages[1].bodyBytes / 2),
         "Vorbis headers"},
        {"two streams one after another", twoStreams, "holds more than one stream"},
        {"bytes after the last page", trailing, "ends inside an Ogg page"},
        {"a last page stating more sound than there is", withLastPosition(length + SOURCE_RATE),
         "of its 308700 frames"},
        {"a last page stating hours of sound", withLastPosition(std::int64_t{SOURCE_RATE} * 3600 * 5),
         "is longer than 660 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ADD_FAILURE records the failure without leaving the function, so the remaining cases
        // still run when one stream is wrongly accepted.
        try {
            AudioClip::FromOggVorbis("chime", c.bytes);
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("audio clip 'chime'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST_F(OggVorbisClipTest, AFileThatIsCutShortOrNoSoundIsAnErrorNamingTheFile) {
    const Bytes good = Encode(Chord(SOURCE_RATE));
    const struct {
        const char* what;
        Bytes bytes;
        const char* loadSays;     // AudioClip::Load, which takes WAV too
        const char* oggSays;      // AudioClip::LoadOggVorbis
    } cases[] = {
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3)), "cut short", "cut short"},
        {"text", {'m', 'u', 's', 'i', 'c'}, "is neither a WAV nor an Ogg Vorbis file", "is not an Ogg Vorbis file"},
        {"empty", {}, "is neither a WAV nor an Ogg Vorbis file", "is not an Ogg Vorbis file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reuses the same name; opening the file for writing truncates it, so nothing of
        // a longer earlier case is left behind, and the empty case really is empty.
        const fs::path file = Write("track.ogg", c.bytes);
        // The lambdas hold the path by reference, which works because this table lives and is used
        // within the same pass of the loop.
        const struct {
            const char* loader;
            std::function<AudioClipPtr()> load;
            const char* says;
        } loaders[] = {{"Load", [&] { return AudioClip::Load("track", file); }, c.loadSays},
                       {"LoadOggVorbis", [&] { return AudioClip::LoadOggVorbis("track", file); }, c.oggSays}};
        for (const auto& loader : loaders) {
            SCOPED_TRACE(loader.loader);
            try {
                loader.load();
                ADD_FAILURE() << "expected an error";
            } catch (const std::runtime_error& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find("audio clip 'track'"), std::string::npos) << message;
                // The clip name alone is not enough for clips loaded from disk: the message must
                // also give the path of the file.
                EXPECT_NE(message.find(file.string()), std::string::npos) << message;
                EXPECT_NE(message.find(loader.says), std::string::npos) << message;
            }
        }
    }
}

}  // namespace
}  // namespace bramblewick::test
