// The screens' music requests as the real sound manager carries them out: whatever a screen starts
// plays once, so that the playlist takes over when it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "frame/UiSoundBridge.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"

namespace bramblewick::test {
namespace {

AudioClipPtr Tone(const std::string& name, float seconds) {
    const int frames = static_cast<int>(seconds * 8000.0f);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = 0.2f * std::sin(static_cast<float>(i) * 0.3f);
    return AudioClip::FromSamples(name, samples, 1, 8000);
}

EngineConfig Silent() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.render = false;
    return config;
}

class UiSoundBridgeTest : public ::testing::Test {
protected:
    UiSoundBridgeTest() : engine(Silent()) {
        manager = &AddSoundManager(engine.CreateObject("SoundManager"), SoundCatalog(), 1);
        // Tracks of a tenth of a second: each ends within a few frames.
        manager->_mainMenuMusicClips = MusicData(Tone("menu", 0.1f), "Menu", "Band");
        manager->_musicClips = {MusicData(Tone("a", 0.1f), "A", "Band"), MusicData(Tone("b", 0.1f), "B", "Band")};
        ComponentSingleton<SoundManager>::InitInstance(manager);
    }
    ~UiSoundBridgeTest() override {
        ComponentSingleton<SoundManager>::UninitInstance();
        Messenger::Cleanup();
    }

    std::string Playing() const {
        const AudioClipPtr& clip = manager->GetMusicSource()->GetClip();
        return manager->IsPlayingMusic() && clip ? clip->GetName() : std::string();
    }

    // Frames until `clip` no longer plays; false if it still plays after a second.
    bool FramesUntilEnded(const std::string& clip) {
        for (int frame = 0; frame < 60 && Playing() == clip; ++frame) engine.RunFrames(1);
        return Playing() != clip;
    }

    Engine engine;
    SoundManager* manager = nullptr;
    UiSoundBridge bridge;
};

TEST_F(UiSoundBridgeTest, MusicAScreenStartsPlaysOnceAndThenGivesWayToThePlaylist) {
    struct Case {
        const char* what;
        std::function<void(IUiSound&)> request;
        std::string starts;
        bool playlistAfter;  // whether the playlist takes over once it has ended
    };
    const Case cases[] = {
        {"music switched on in the options", [](IUiSound& sound) { sound.PlayMainMenuMusic(); }, "menu", true},
        {"the soundtrack list closed",
         [](IUiSound& sound) {
             sound.PlayMainMenuMusic();
             sound.SetPlaylistEnabled(true);
         },
         "menu", true},
        // While the list is open the playlist is off: the chosen track ends in silence.
        {"a track chosen in the soundtrack list",
         [](IUiSound& sound) {
             sound.SetPlaylistEnabled(false);
             sound.StopMusic();
             sound.PlayPlaylistTrack(1, 1.0f);
         },
         "b", false},
    };
    // The greeting track of the first frame ends and the playlist plays.
    engine.RunFrames(1);
    ASSERT_EQ(Playing(), "menu");
    ASSERT_TRUE(FramesUntilEnded("menu"));
    engine.RunFrames(1);
    ASSERT_TRUE(Playing() == "a" || Playing() == "b") << Playing();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.request(bridge);
        EXPECT_EQ(Playing(), c.starts);
        EXPECT_FALSE(manager->GetMusicSource()->GetLoop());
        // A looping track never ends; one that plays once ends after six frames.
        EXPECT_TRUE(FramesUntilEnded(c.starts));
        engine.RunFrames(1);
        if (c.playlistAfter) {
            EXPECT_TRUE(Playing() == "a" || Playing() == "b") << Playing();
        } else {
            EXPECT_EQ(Playing(), "");
        }
        manager->SetPlaylistEnabled(true);
        engine.RunFrames(1);
    }
}

}  // namespace
}  // namespace bramblewick::test
