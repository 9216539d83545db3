// A hand-made asset folder with good, broken, missing and escaping entries: the catalogue plays
// the tracks it can read, refuses effects it cannot, and never leaves the asset roots.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Diagnostics.h"
#include "content/sound/synth/OggVorbis.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A mono 16-bit WAV of `frames` quiet samples.
std::string Wav(int frames) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 255), char(v >> 8)}; };
    const std::uint32_t data = static_cast<std::uint32_t>(frames) * 2;
    std::string wav = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) +
                      u16(2) + u16(16) + "data" + u32(data);
    for (int i = 0; i < frames; ++i) wav += u16(static_cast<std::uint16_t>((i % 40) * 50));
    return wav;
}

// A stereo Ogg Vorbis track of `frames` frames at 44.1 kHz, as the sound generator writes them.
std::string Ogg(std::size_t frames) {
    StereoBuffer sound(frames);
    for (std::size_t i = 0; i < frames; ++i) sound.left[i] = sound.right[i] = 0.1f * (static_cast<float>(i % 100) / 50.0f - 1.0f);
    OggVorbisSettings settings;
    settings.serial = 3;
    const std::vector<std::uint8_t> bytes = EncodeOggVorbis(sound, settings);
    return std::string(bytes.begin(), bytes.end());
}

class SoundCatalogInputTest : public ::testing::Test {
protected:
    SoundCatalogInputTest() {
        // One folder per test, so that tests run side by side never share files.
        root = fs::temp_directory_path() /
               (std::string("bw-sound-input-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        WriteFile(root / "Audio/SFX/pop.wav", Wav(2205));
        WriteFile(root / "Audio/Music/tune.ogg", Ogg(44100));
        const std::string cut = Ogg(3 * 44100);
        WriteFile(root / "Audio/Music/cut.ogg", cut.substr(0, cut.size() * 2 / 3));
        WriteFile(root / "Audio/Music/broken.wav", "not a wav at all");
        WriteFile(root / "Audio/bw-outside.wav", Wav(100));
    }
    ~SoundCatalogInputTest() override { fs::remove_all(root); }

    SoundCatalog Load(const std::string& manifest) {
        WriteFile(root / SoundCatalog::MANIFEST_PATH, manifest);
        AssetPaths paths;
        paths.SetRoots({root});
        return SoundCatalog::Load(paths);
    }

    fs::path root;
};

TEST_F(SoundCatalogInputTest, UnreadableMissingAndEscapingTracksAreLeftOut) {
    DiagnosticsCapture said;
    const SoundCatalog catalog = Load(R"({
        "effects": [{"name": "pop", "file": "Audio/SFX/pop.wav"}],
        "tracks": [{"clip": "tune", "name": "Tune", "author": "Us", "file": "Audio/Music/tune.ogg"},
                   {"clip": "broken", "name": "Broken", "author": "Us", "file": "Audio/Music/cut.ogg"},
                   {"clip": "gone", "name": "Gone", "author": "Us", "file": "Audio/Music/gone.ogg"},
                   {"clip": "outside", "name": "Outside", "author": "Us", "file": "Audio/Music/../bw-outside.wav"}],
        "music": {"mainMenu": "tune", "tutorial": "missing",
                  "playlist": ["broken", "tune", "missing", "gone", "outside"]}})");
    EXPECT_NE(said.Text().find("sound: track \"gone\""), std::string::npos) << said.Text();
    EXPECT_NE(said.Text().find("Audio/Music/gone.ogg not found"), std::string::npos) << said.Text();
    EXPECT_NE(said.Text().find("sound: track \"outside\""), std::string::npos) << said.Text();
    ASSERT_EQ(catalog.GetEffects().size(), 1u);
    EXPECT_EQ(catalog.GetEffects()[0]->GetName(), "pop");
    EXPECT_NEAR(catalog.GetEffects()[0]->GetLength(), 0.1f, 0.001f);
    ASSERT_EQ(catalog.GetPlaylist().size(), 2u);
    // A track cut short is found out when it is first played: reported, and no clip (never a
    // shorter track that ends early without a word).
    EXPECT_EQ(catalog.GetPlaylist()[0].GetMusicClip(), nullptr);
    EXPECT_NE(said.Text().find("cut.ogg"), std::string::npos) << said.Text();
    EXPECT_NE(said.Text().find("audio clip 'broken'"), std::string::npos) << said.Text();
    EXPECT_NE(said.Text().find("cut short"), std::string::npos) << said.Text();
    const AudioClipPtr tune = catalog.GetPlaylist()[1].GetMusicClip();
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->FrameCount(), 48000u);  // a second at 44.1 kHz, a second at the mixer's rate
    EXPECT_EQ(catalog.GetMainMenuTrack().GetName(), "Tune");
    EXPECT_FALSE(catalog.GetTutorialTrack().HasMusicClip());

    // A playlist with an unreadable track still plays the other one.
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.render = false;
    Engine engine(config);
    SoundManager& manager = AddSoundManager(engine.CreateObject("SoundManager"), catalog, 2);
    manager.GetMusicController().PlayTutorialMusic();  // no tutorial track: silence, no failure
    EXPECT_FALSE(manager.IsPlayingMusic());
    for (int attempt = 0; attempt < 4; ++attempt) {
        manager.GetMusicController().PlayNextPlaylistTrack();
        if (manager.IsPlayingMusic()) break;
    }
    EXPECT_TRUE(manager.IsPlayingMusic());
    EXPECT_EQ(manager.GetMusicSource()->GetClip()->GetName(), "tune");
}

// An effect the game cannot play is an error at start, never a sound that silently is not there.
// The unreadable ones fail on the catalogue's worker threads, which must leave nothing of SDL's
// behind (the sanitizer build checks that).
TEST_F(SoundCatalogInputTest, AnEffectThatCannotBeReadIsAnErrorNamingIt) {
    struct Case {
        const char* what;
        const char* entry;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"missing file", R"({"name": "gone", "file": "Audio/SFX/gone.wav"})", {"\"gone\"", "Audio/SFX/gone.wav"}},
        {"escaping path", R"({"name": "outside", "file": "Audio/SFX/../bw-outside.wav"})",
         {"\"outside\"", "Audio/SFX/../bw-outside.wav"}},
        {"no file", R"({"name": "silent"})", {"\"silent\""}},
        {"unreadable file", R"({"name": "broken", "file": "Audio/Music/broken.wav"})", {"'broken'", "broken.wav"}},
        {"several unreadable files", R"({"name": "broken", "file": "Audio/Music/broken.wav"},
                                        {"name": "junk", "file": "Audio/Music/broken.wav"},
                                        {"name": "gone", "file": "Audio/SFX/gone.wav"})",
         {"'broken'", "'junk'", "\"gone\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Load(std::string(R"({"effects": [{"name": "pop", "file": "Audio/SFX/pop.wav"}, )") + c.entry + "]}");
            ADD_FAILURE() << "expected an error";
        } catch (const SoundCatalogError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("manifest.json"), std::string::npos) << message;
            for (const std::string& name : c.named) EXPECT_NE(message.find(name), std::string::npos) << message;
            EXPECT_EQ(message.find("pop"), std::string::npos) << message;
        }
    }
}

TEST_F(SoundCatalogInputTest, AMalformedManifestIsAnErrorNamingIt) {
    EXPECT_THROW(
        {
            try {
                Load("{ \"effects\": [ {\"file\": 3} ");
            } catch (const SoundCatalogError& error) {
                EXPECT_NE(std::string(error.what()).find("manifest.json"), std::string::npos);
                throw;
            }
        },
        SoundCatalogError);
}

}  // namespace
}  // namespace bramblewick
