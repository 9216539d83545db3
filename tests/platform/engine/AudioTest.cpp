#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/AudioSource.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

// Makes interleaved stereo, two floats per frame, all at one level. With a constant signal the
// mixed output depends on volume alone and not on the playing position.
AudioClipPtr Tone(float seconds, float level = 0.5f) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
    return std::make_shared<AudioClip>("tone", std::vector<float>(frames * 2, level));
}

// A mono 16-bit WAV file in memory.
// A mono 16-bit WAV; each frame's value from `sample` (a square wave by default).
std::vector<std::uint8_t> Wav(int rate, int frames, const std::function<std::int16_t(int)>& sample = {}) {
    // WAV numbers are stored low byte first whatever the host's own order is: 44100, or 0xAC44,
    // becomes 44 AC 00 00.
    auto u32 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [](std::vector<std::uint8_t>& b, std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    std::vector<std::uint8_t> b;
    const auto data = static_cast<std::uint32_t>(frames * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header. The 36 bytes are 4 for WAVE, 24 for the
    // format chunk and 8 for the header of the data chunk.
    u32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(b, 16);
    u16(b, 1);
    u16(b, 1);
    u32(b, static_cast<std::uint32_t>(rate));
    u32(b, static_cast<std::uint32_t>(rate * 2));
    u16(b, 2);
    u16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(b, data);
    for (int i = 0; i < frames; ++i) {
        // An empty function tests as false and selects the square wave, which starts at -8000 and
        // changes sign with each frame. The cast to unsigned keeps the bit pattern of negative
        // values.
        u16(b, static_cast<std::uint16_t>(sample ? sample(i) : static_cast<std::int16_t>(i % 2 ? 8000 : -8000)));
    }
    return b;
}

TEST(MixerTest, PlaysAtVolumeAndPitchThenStopsOrLoops) {
    Mixer mixer;
    VoiceState voice;
    voice.clip = Tone(0.1f);  // 4800 frames
    voice.volume = 0.5f;
    voice.playing = true;
    const auto id = mixer.AddVoice(voice);
    std::vector<float> out(2 * 1024);
    mixer.Mix(out.data(), 1024);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_DOUBLE_EQ(mixer.Read(id).position, 1024.0);
    // The position counts clip frames, not output frames: at pitch 2 the next 1024 output frames
    // move it by 2048, from 1024 to 3072. The mix after that would reach 5120, past the 4800 in
    // the clip, so the voice stops and rewinds.
    mixer.Edit(id, [](VoiceState& v) { v.pitch = 2.0f; });
    mixer.Mix(out.data(), 1024);
    EXPECT_DOUBLE_EQ(mixer.Read(id).position, 3072.0);
    mixer.Mix(out.data(), 1024);  // runs past the end
    EXPECT_FALSE(mixer.Read(id).playing);
    EXPECT_DOUBLE_EQ(mixer.Read(id).position, 0.0);

    mixer.Edit(id, [](VoiceState& v) {
        v.pitch = 1.0f;
        v.loop = true;
        v.playing = true;
    });
    // Advance moves the voice without an output buffer. Starting from 0, 4900 frames wrap once at
    // 4800 and leave 100.
    mixer.Advance(4800 + 100);
    EXPECT_TRUE(mixer.Read(id).playing);
    EXPECT_DOUBLE_EQ(mixer.Read(id).position, 100.0);
}

class SilentAudioTest : public EngineTest {
protected:
    AudioSource& Source() { return engine.CreateObject("speaker").AddComponent<AudioSource>(); }
    // Adding a half rounds to the nearest whole frame, so a product just under a whole number does
    // not lose one; 0.25 seconds gives 15 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(SilentAudioTest, WithoutADeviceSourcesStillKeepTime) {
    EXPECT_FALSE(engine.GetAudio().HasDevice());
    AudioSource& source = Source();
    source.SetClip(Tone(0.5f));
    source.Play();
    Seconds(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25f, 0.02f);
    source.Pause();
    // The pause is longer than what is left of the clip, so a source that kept running would have
    // ended and rewound. The tolerance of 0.02 is a little more than one frame.
    Seconds(0.5f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25f, 0.02f);
    source.UnPause();
    Seconds(0.5f);
    EXPECT_FALSE(source.IsPlaying());  // played out
    EXPECT_FLOAT_EQ(source.GetTime(), 0.0f);
}

TEST_F(SilentAudioTest, LoopingSourcesGoRoundUntilStopped) {
    AudioSource& source = Source();
    source.SetClip(Tone(0.5f));
    source.SetLoop(true);
    source.SetTime(0.1f);
    source.Play();
    Seconds(0.75f);
    EXPECT_TRUE(source.IsPlaying());
    // 0.1 plus 0.75 is 0.85, less one loop of 0.5. The start time set before Play is kept.
    EXPECT_NEAR(source.GetTime(), 0.35f, 0.02f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetTime(), 0.0f);
    source.Play();
    source.GetGameObject().SetActive(false);  // a disabled source stops
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioDeviceTest, TheDummyDriverPlaysSourcesToTheirEnd) {
    EngineConfig config = HeadlessConfig();
    config.audio = true;
    config.render = false;
    Engine engine(config);
    ASSERT_TRUE(engine.GetAudio().HasDevice());
    EXPECT_EQ(engine.GetAudio().GetDriverName(), "dummy");
    auto& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(Tone(0.05f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The device's own thread plays it out; allow it far more than the clip's length.
    for (int i = 0; i < 300 && source.IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioClipTest, WavFilesAreConvertedToTheMixerFormat) {
    const AudioClipPtr clip = AudioClip::FromWav("pop", Wav(24000, 2400));
    EXPECT_EQ(clip->GetName(), "pop");
    EXPECT_NEAR(clip->GetLength(), 0.1f, 0.002f);
    EXPECT_EQ(clip->GetSamples().size() % 2, 0u);
    // Resampled without shifting or losing any of it: silence, then a level held to the end (the
    // resampling filter fades the last millisecond).
    const AudioClipPtr step = AudioClip::FromWav("step", Wav(44100, 4410, [](int i) -> std::int16_t {
        return i < 2205 ? 0 : 16384;
    }));
    const std::vector<float>& samples = step->GetSamples();
    ASSERT_EQ(samples.size(), 2u * 4800u);
    for (std::size_t frame : {0u, 1000u, 2300u}) EXPECT_NEAR(samples[2 * frame], 0.0f, 0.02f) << frame;
    for (std::size_t frame : {2500u, 4000u, 4750u}) {
        EXPECT_NEAR(samples[2 * frame], 0.5f, 0.03f) << frame;
        EXPECT_FLOAT_EQ(samples[2 * frame + 1], samples[2 * frame]) << frame;  // mono to both sides
    }
    std::vector<std::uint8_t> broken = Wav(24000, 10);
    // Damages just the leading tag; the rest stays well formed. The error has to carry the clip's
    // name, so that a bad sound can be found among many.
    std::memcpy(broken.data(), "JUNK", 4);
    try {
        AudioClip::FromWav("chime", broken);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("chime"), std::string::npos);
    }
}

// Set in the programs the race test below starts: they only run the decoding threads.
constexpr const char* DECODING_CHILD_VARIABLE = "BW_AUDIO_DECODING_CHILD";

// Four threads decode their first clips at the same moment, each through a conversion to the
// mixer's format. The failures, if any.
int DecodeOnFourThreadsAtOnce() {
    constexpr int THREADS = 4;
    const std::vector<std::uint8_t> wav = Wav(22050, 2205);
    std::barrier start(THREADS);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&] {
            const AudioDecodingThreadScope decoding;
            start.arrive_and_wait();
            try {
                if (AudioClip::FromWav("pop", wav)->FrameCount() != 4800) ++failures;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return failures.load();
}

// SDL chooses its sample converters once per program, the first time a conversion is built, and
// without a lock: threads that build their first conversions together could race, and one of them
// failed. So the check runs in fresh programs, this test program started again for this test alone,
// and in many of them, as a lost race was a matter of chance (about one program in eight).
TEST(AudioClipTest, ThreadsDecodingTheFirstClipsOfAProgramTogetherAllSucceed) {
    if (std::getenv(DECODING_CHILD_VARIABLE) != nullptr) {
        EXPECT_EQ(DecodeOnFourThreadsAtOnce(), 0);
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string program = "/proc/self/exe";
    std::vector<char*> argv = {program.data(), filter.data(), nullptr};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    variables.push_back(std::string(DECODING_CHILD_VARIABLE) + "=1");
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    constexpr int PROGRAMS = 100;
    int failed = 0;
    for (int i = 0; i < PROGRAMS; ++i) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int error = posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        ASSERT_EQ(error, 0) << std::strerror(error);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    EXPECT_EQ(failed, 0) << "of " << PROGRAMS << " programs";
}

}  // namespace
}  // namespace bramblewick::test
