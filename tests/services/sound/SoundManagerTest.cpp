// The sound manager on a headless engine without an audio device: sources keep time with the
// frame clock, so playlists advance exactly as they would with sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundComponent.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {
namespace {

// A name and a length are what the tests tell clips apart by, so the content is just a quiet sine.
// The frame count is the length times 8000 samples a second, cut to a whole number: 0.5 s gives
// 4000 mono samples. The length matters more than the sound, because it decides how many engine
// frames pass before the clip ends.
AudioClipPtr Tone(const std::string& name, float seconds) {
    const int frames = static_cast<int>(seconds * 8000.0f);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = 0.2f * std::sin(static_cast<float>(i) * 0.3f);
    return AudioClip::FromSamples(name, samples, 1, 8000);
}

// Settings for an engine without window, sound device or drawing. The roots default to none, which
// suits tests that hand their clips to the manager directly; those that load a catalogue pass the
// folder to look in.
EngineConfig Silent(std::vector<std::filesystem::path> roots = {}) {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.render = false;
    config.assetRoots = std::move(roots);
    return config;
}

// The engine is a member, so it outlives the body of the destructor. That order matters: the
// singleton entry and the message subscriptions are dropped while the manager and its components
// still exist, and the engine goes after them. Both are global state and would otherwise carry
// over into the next test.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() : engine(Silent()) {}
    ~SoundManagerTest() override {
        ComponentSingleton<SoundManager>::UninitInstance();
        Messenger::Cleanup();
    }

    // Starts from an empty catalogue and then fills the manager's fields by hand, so a test knows
    // exactly which clips exist: index 0 is "click", index 1 is "merge". The manager belongs to an
    // object of the engine; the returned reference is valid until that object is destroyed.
    SoundManager& Manager(std::size_t poolSize, std::vector<std::string> trackNames = {}) {
        SoundManager& manager = AddSoundManager(engine.CreateObject("SoundManager"), SoundCatalog(), poolSize);
        manager._audioClips = {Tone("click", 0.5f), Tone("merge", 0.5f)};
        // The clip name and the track title are the same text here, so a test can look a track up
        // and recognise it by one word. At 0.2 s a track lasts about twelve frames of a sixtieth
        // of a second.
        for (const std::string& name : trackNames) manager._musicClips.emplace_back(Tone(name, 0.2f), name, "Band");
        // Registered so that code which reaches the manager through its singleton, and not through
        // a reference, finds this one.
        ComponentSingleton<SoundManager>::InitInstance(&manager);
        return manager;
    }
    // Counts the effect sources alone. The music source is separate and never adds to the number.
    static int Playing(const SoundManager& manager) {
        int count = 0;
        for (AudioSource* source : manager.GetEffectSources()) count += source->IsPlaying() ? 1 : 0;
        return count;
    }
    // Tells which clip the music source holds, not whether it is playing, so tests that care about
    // both also ask IsPlayingMusic(). Without a clip the answer is an empty string.
    static std::string MusicName(const SoundManager& manager) {
        const AudioClipPtr& clip = manager.GetMusicSource()->GetClip();
        return clip ? clip->GetName() : std::string();
    }

    Engine engine;
};

// No frame runs between the calls, so the half-second clips cannot end by themselves and free a
// source. With a pool of two, "click" takes source 0, "merge" takes source 1, and the third
// request finds nothing free.
TEST_F(SoundManagerTest, EffectsTakeTheFirstFreeSourceAndAreDroppedWhenAllPlay) {
    SoundManager& manager = Manager(2);
    manager.PlayFX("click", false);
    EXPECT_TRUE(manager.GetEffectSources()[0]->IsPlaying());
    EXPECT_FALSE(manager.GetEffectSources()[1]->IsPlaying());
    manager.PlayFX("merge", true);
    manager.PlayFX("click", false);  // no free source left
    EXPECT_EQ(Playing(manager), 2);
    // The dropped "click" must not have replaced the clip of a busy source.
    EXPECT_EQ(manager.GetEffectSources()[1]->GetClip()->GetName(), "merge");
    EXPECT_TRUE(manager.GetEffectSources()[1]->GetLoop());
    // Stopping has to end the looping effect too, which would never finish on its own.
    manager.StopAllFX();
    EXPECT_EQ(Playing(manager), 0);
}

// Covers both ways to ask for nothing: a name that matches no clip, and an empty clip pointer.
// Neither may fail or occupy a source.
TEST_F(SoundManagerTest, AnUnknownClipNamePlaysNothing) {
    SoundManager& manager = Manager(2);
    manager.PlayFX("no_such_clip", false);
    manager.PlayFX(AudioClipPtr(), false);
    EXPECT_EQ(Playing(manager), 0);
}

// Each case runs the same steps on a manager of its own: set the maxima, set the mute flags, call
// the switches, start one effect and one track, read the volumes. With maxima of 0.8 and 0.6,
// "both on" yields these numbers, "both off" yields 0, and muting yields 0 although the switches
// are on.
TEST_F(SoundManagerTest, VolumeSwitchesAndMuteFlagsApplyToWhatStartsNext) {
    struct Case {
        const char* what;
        // Pointers to the manager's member functions, so that a row of the table can name the
        // switch to call.
        void (SoundManager::*fxSwitch)();
        void (SoundManager::*musicSwitch)();
        bool mute;
        float fx, music;
    };
    const Case cases[] = {
        {"both on", &SoundManager::SetFxMaxVolume, &SoundManager::SetMusicMaxVolume, false, 0.8f, 0.6f},
        {"both off", &SoundManager::SetFxMinVolume, &SoundManager::SetMusicMinVolume, false, 0.0f, 0.0f},
        {"muted while on", &SoundManager::SetFxMaxVolume, &SoundManager::SetMusicMaxVolume, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundManager& manager = Manager(1, {"song"});
        // The two maxima differ, so a mix-up between the effect volume and the music volume would
        // show in the results.
        manager._fxMaxVolume = 0.8f;
        manager._musicMaxVolume = 0.6f;
        manager._muteFX = manager._muteMusic = c.mute;
        (manager.*c.fxSwitch)();
        (manager.*c.musicSwitch)();
        manager.PlayFX("click", false);
        manager.PlayMusic("song");
        EXPECT_FLOAT_EQ(manager.GetEffectSources()[0]->GetVolume(), c.fx);
        EXPECT_FLOAT_EQ(manager.GetMusicSource()->GetVolume(), c.music);
        // Music at volume 0 still plays and keeps its place in time; silence is not the same as
        // stopped.
        EXPECT_TRUE(manager.IsPlayingMusic());
        // The object is removed at the end of each round so that the next one starts with a single
        // manager whose sources are free. With a pool of one, a leftover "click" would block the
        // next effect.
        engine.DestroyImmediate(manager.GetGameObject());
    }
}

// Shows the order of precedence for music volume: an explicit volume of 1.0 beats the minimum set
// by the switch, and the mute flag beats the explicit volume.
TEST_F(SoundManagerTest, AnOverrideVolumePlaysFullEvenWithMusicSwitchedOffButNotWhenMuted) {
    SoundManager& manager = Manager(1);
    const AudioClipPtr song = Tone("song", 1.0f);
    manager.SetMusicMinVolume();
    manager.PlayMusic(song, false, 1.0f);
    EXPECT_FLOAT_EQ(manager.GetMusicSource()->GetVolume(), 1.0f);
    manager._muteMusic = true;
    manager.PlayMusic(song, false, 1.0f);
    EXPECT_FLOAT_EQ(manager.GetMusicSource()->GetVolume(), 0.0f);
}

// Listens for nine track starts, which is three cycles of three tracks. The order inside a cycle
// is left open, since a set is compared; a set of three names taken from three starts also proves
// that no track came twice.
TEST_F(SoundManagerTest, APlaylistPlaysEveryTrackOncePerCycleAndRefillsWhenEmpty) {
    SoundManager& manager = Manager(1, {"a", "b", "c"});
    std::vector<std::string> heard;
    // Nine tracks of about twelve frames need a little over a hundred frames. The limit of 200
    // ends the loop if the playlist stalls, and the size check below then reports it.
    for (int frame = 0; frame < 200 && heard.size() < 9; ++frame) {
        engine.RunFrames(1);
        const std::string now = manager.IsPlayingMusic() ? MusicName(manager) : std::string();
        // A start is recognised by the playing time. The bound of one and a half frames, 0.025 s,
        // accepts a track up to one frame old (0.0167 s) and rejects one that is two frames old
        // (0.033 s), with room for rounding.
        if (!now.empty() && manager.GetMusicSource()->GetTime() < 1.5f / 60.0f) heard.push_back(now);
    }
    // Has to stop the test on failure, because the slices below would otherwise reach past the end
    // of the vector.
    ASSERT_EQ(heard.size(), 9u);
    for (std::size_t cycle = 0; cycle < 3; ++cycle) {
        const std::set<std::string> tracks(heard.begin() + static_cast<long>(cycle * 3),
                                           heard.begin() + static_cast<long>(cycle * 3 + 3));
        EXPECT_EQ(tracks, (std::set<std::string>{"a", "b", "c"})) << "cycle " << cycle;
    }
    // A looping track would never end, and the playlist would never move on.
    EXPECT_FALSE(manager.GetMusicSource()->GetLoop());
}

// After the stop, the running playlist starts another track in the very next frame. There are two
// tracks and a cycle does not repeat one, so the new track must differ from the first. It plays at
// volume 0, which keeps the playlist moving while music is off.
TEST_F(SoundManagerTest, MusicSwitchedOffStopsTheTrackAndTheNextOneStartsSilent) {
    SoundManager& manager = Manager(1, {"a", "b"});
    engine.RunFrames(1);
    ASSERT_TRUE(manager.IsPlayingMusic());
    const std::string first = MusicName(manager);
    // What the game settings do when music is switched off.
    manager.StopMusic();
    manager.SetMusicMinVolume();
    EXPECT_FALSE(manager.IsPlayingMusic());
    engine.RunFrames(1);
    EXPECT_TRUE(manager.IsPlayingMusic());
    EXPECT_NE(MusicName(manager), first);
    EXPECT_FLOAT_EQ(manager.GetMusicSource()->GetVolume(), 0.0f);
}

// The menu track lasts 0.1 s, about six frames, so ten more frames are enough for it to end, yet
// too few for the 0.2 s track "a" to end as well. The tutorial track then replaces "a" inside the
// call, without a frame in between.
TEST_F(SoundManagerTest, TheMainMenuTrackStartsFirstAndThePlaylistTakesOverWhenItEnds) {
    SoundManager& manager = Manager(1, {"a"});
    manager._mainMenuMusicClips = MusicData(Tone("menu", 0.1f), "Menu", "Band");
    manager._tutorialMusicClips = MusicData(Tone("tutorial", 0.1f), "Tutorial", "Band");
    engine.RunFrames(1);
    EXPECT_EQ(MusicName(manager), "menu");
    engine.RunFrames(10);
    EXPECT_EQ(MusicName(manager), "a");
    manager.GetMusicController().PlayTutorialMusic();
    EXPECT_EQ(MusicName(manager), "tutorial");
    EXPECT_TRUE(manager.IsPlayingMusic());
}

TEST_F(SoundManagerTest, ANewTrackIsDecodedOnlyOnceTheLastOneHasBeenLetGo) {
    SoundManager& manager = Manager(1);
    // A weak pointer watches the last clip without keeping it alive; a shared one would itself
    // cause the state the test forbids.
    std::weak_ptr<const AudioClip> previous;
    std::vector<bool> previousAliveAtLoad;
    // Each load notes whether the track before it is still held anywhere (the source, the mixer).
    const auto loader = [&](const char* name) {
        // The name is captured by value because the outer lambda's parameter is gone when the
        // loader is called later. The two variables captured by reference belong to the test and
        // outlive the manager's use of them.
        return [&, name]() -> AudioClipPtr {
            previousAliveAtLoad.push_back(!previous.expired());
            AudioClipPtr clip = Tone(name, 0.1f);
            previous = clip;
            return clip;
        };
    };
    manager._mainMenuMusicClips = MusicData("menu", loader("menu"), "Menu", "Band");
    manager._tutorialMusicClips = MusicData("tutorial", loader("tutorial"), "Tutorial", "Band");
    manager._musicClips.emplace_back("a", loader("a"), "A", "Band");
    engine.RunFrames(1);
    EXPECT_EQ(MusicName(manager), "menu");
    engine.RunFrames(10);  // the menu track ends, the playlist takes over
    EXPECT_EQ(MusicName(manager), "a");
    manager.GetMusicController().PlayTutorialMusic();
    manager.GetMusicController().PlayMainMenuMusic();
    EXPECT_EQ(MusicName(manager), "menu");
    // Four loads are expected: menu, "a", tutorial, and menu once more, because its clip was let
    // go in between. The first entry is false because the weak pointer is still empty.
    EXPECT_EQ(previousAliveAtLoad, std::vector<bool>(4, false));
}

// Every scene that greets the player with the main-menu track asks for it again; the track that
// already plays starts from the top again instead of being decoded a second time.
TEST_F(SoundManagerTest, TheTrackThatIsHeldStartsAgainWithoutBeingDecodedAgain) {
    SoundManager& manager = Manager(1);
    std::vector<std::string> loads;
    const auto loader = [&](const char* name) {
        return [&, name]() -> AudioClipPtr {
            loads.emplace_back(name);
            // Two seconds are long enough that the track is still playing after the thirty frames,
            // half a second, that run below.
            return Tone(name, 2.0f);
        };
    };
    manager._mainMenuMusicClips = MusicData("menu", loader("menu"), "Menu", "Band");
    manager._tutorialMusicClips = MusicData("tutorial", loader("tutorial"), "Tutorial", "Band");
    engine.RunFrames(30);
    ASSERT_EQ(MusicName(manager), "menu");
    EXPECT_GT(manager.GetMusicSource()->GetTime(), 0.3f);
    manager.GetMusicController().PlayMainMenuMusic();
    EXPECT_EQ(MusicName(manager), "menu");
    EXPECT_FLOAT_EQ(manager.GetMusicSource()->GetTime(), 0.0f);
    EXPECT_TRUE(manager.IsPlayingMusic());
    manager.GetMusicController().PlayTutorialMusic();
    manager.GetMusicController().PlayTutorialMusic();
    EXPECT_EQ(MusicName(manager), "tutorial");
    // Two requests for each track, the first menu one coming from the engine's first frame, yet
    // one load each. The rewind to time 0 above shows that the second request did restart the
    // track.
    EXPECT_EQ(loads, (std::vector<std::string>{"menu", "tutorial"}));
}

// Three frames pass so that a start delayed by a frame would be noticed too. Enabling the playlist
// again needs no other call: the next frame starts a track.
TEST_F(SoundManagerTest, ADisabledPlaylistLeavesTheSilenceAlone) {
    SoundManager& manager = Manager(1, {"a"});
    manager.SetPlaylistEnabled(false);
    engine.RunFrames(3);
    EXPECT_FALSE(manager.IsPlayingMusic());
    manager.SetPlaylistEnabled(true);
    engine.RunFrames(1);
    EXPECT_TRUE(manager.IsPlayingMusic());
}

// For this track of 8 s the jump to the end lands at 3 s, five seconds before the end, so the
// ending can still be heard. The track must therefore be longer than that for the numbers to hold.
TEST_F(SoundManagerTest, TheDebugJumpsMoveOnlyAPlayingTrack) {
    SoundManager& manager = Manager(1);
    manager.Cheat_MusicGoToEndTime();  // nothing plays: nothing happens
    EXPECT_FALSE(manager.IsPlayingMusic());
    manager.PlayMusic(Tone("long", 8.0f), false, -1.0f);
    manager.Cheat_MusicGoToEndTime();
    EXPECT_NEAR(manager.GetMusicSource()->GetTime(), 3.0f, 0.01f);
    manager.Cheat_MusicGoToTime(1.5f);
    EXPECT_NEAR(manager.GetMusicSource()->GetTime(), 1.5f, 0.01f);
}

// Adds one playing effect per trigger: start, message, destruction. The pool of four leaves room
// for all three, and a single frame runs, so none of the half-second clips ends and lowers the
// count.
TEST_F(SoundManagerTest, SoundComponentsPlayOnTheirMessageOnStartAndOnDestroy) {
    SoundManager& manager = Manager(4);
    GameObject& bell = engine.CreateObject("bell");
    SoundComponent& sound = bell.AddComponent<SoundComponent>();
    // These fields are set after the component has joined the world, which is early enough because
    // start and destruction both come later. The message name below could not be set this late.
    sound._audioClip = manager._audioClips[0];
    sound._playOnStart = true;
    sound._playOnDestroy = true;

    // A message subscription is made when the component joins the world, so it is laid out first.
    auto detached = GameObject::CreateDetached("chime");
    SoundComponent& chime = detached->AddComponent<SoundComponent>();
    chime._audioClip = manager._audioClips[1];
    chime._playOnEvent = "OnChime";
    GameObject& chimeObject = engine.GetWorld().Adopt(std::move(detached));

    engine.RunFrames(1);
    EXPECT_EQ(Playing(manager), 1);  // the bell on start
    Messenger::Broadcast("OnChime");
    EXPECT_EQ(Playing(manager), 2);
    // The clip is played by the manager's own source, so it goes on sounding after the bell is
    // gone.
    engine.DestroyImmediate(bell);
    EXPECT_EQ(Playing(manager), 3);
    engine.DestroyImmediate(chimeObject);
    // The chime was the one listener for this message, so its destruction must leave no entry that
    // a later broadcast could call.
    EXPECT_FALSE(Messenger::HasEntry("OnChime"));
}

// An asset root that exists but holds no manifest yields an empty catalogue, not an error. The
// frames and the request for an effect then show that a manager without clips and tracks runs on
// in silence.
TEST(SoundWithoutAssetsTest, AMissingManifestGivesASilentButWorkingManager) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bw-sound-no-assets";
    std::filesystem::create_directories(empty);
    Engine engine(Silent({empty}));
    const SoundCatalog catalog = SoundCatalog::Load(engine.GetAssetPaths());
    EXPECT_TRUE(catalog.IsEmpty());
    SoundManager& manager = AddSoundManager(engine.CreateObject("SoundManager"), catalog);
    engine.RunFrames(2);
    manager.PlayFX("merge", false);
    EXPECT_FALSE(manager.IsPlayingMusic());
}

// Runs on the assets the sound generator wrote, so it needs that output in place. It follows the
// names from the manifest through the catalogue to a manager that plays them.
TEST(SoundCatalogTest, TheGeneratedClipsAndTracksAreFoundByName) {
    Engine engine(Silent({BRAMBLEWICK_GENERATED_ASSETS_DIR}));
    EXPECT_FALSE(engine.GetAudio().HasDevice());
    const SoundCatalog catalog = SoundCatalog::Load(engine.GetAssetPaths());
    for (const char* effect : {"merge", "spawn", "button_click", "merge_not_allowed"}) {
        const AudioClipPtr clip = catalog.FindEffect(effect);
        ASSERT_NE(clip, nullptr) << effect;
        EXPECT_GT(clip->GetLength(), 0.05f) << effect;
    }
    ASSERT_GE(catalog.GetPlaylist().size(), 5u);
    for (const MusicData& track : catalog.GetPlaylist()) {
        EXPECT_FALSE(track.GetName().empty());
        EXPECT_FALSE(track.GetAuthor().empty());
        EXPECT_TRUE(track.HasMusicClip());
    }
    ASSERT_TRUE(catalog.GetMainMenuTrack().HasMusicClip());
    // A track is read when it is asked for, and the same clip is shared while it is held.
    const AudioClipPtr menu = catalog.GetMainMenuTrack().GetMusicClip();
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->GetLength(), 20.0f);
    // Compares pointers, not contents. The clip stays shared because the local variable above
    // holds it; the same holds for the source's clip further down.
    EXPECT_EQ(catalog.GetTracks().at(menu->GetName()).GetMusicClip(), menu);

    SoundManager& manager = AddSoundManager(engine.CreateObject("SoundManager"), catalog, 4);
    engine.RunFrames(1);
    EXPECT_TRUE(manager.IsPlayingMusic());
    EXPECT_EQ(manager.GetMusicSource()->GetClip(), menu);
    manager.PlayFX("merge", false);
    EXPECT_TRUE(manager.GetEffectSources()[0]->IsPlaying());
}

// The tracks are Ogg Vorbis: each comes back exactly as long as the generator made it (at the
// mixer's rate), so a track that plays once ends, and the playlist moves on, when it always did.
TEST(SoundCatalogTest, EveryGeneratedTrackIsAsLongAsItsManifestSays) {
    Engine engine(Silent({BRAMBLEWICK_GENERATED_ASSETS_DIR}));
    const SoundCatalog catalog = SoundCatalog::Load(engine.GetAssetPaths());
    // The manifest is read a second time as plain JSON, so the expected values do not pass through
    // the catalogue under test.
    std::ifstream file(std::filesystem::path(BRAMBLEWICK_GENERATED_ASSETS_DIR) / SoundCatalog::MANIFEST_PATH);
    const nlohmann::json manifest = nlohmann::json::parse(file);
    const int rate = manifest.at("sampleRate").get<int>();
    // Without this an empty list would skip the loop and the test would pass with nothing checked.
    ASSERT_FALSE(manifest.at("tracks").empty());
    for (const nlohmann::json& track : manifest.at("tracks")) {
        const std::string clip = track.at("clip").get<std::string>();
        SCOPED_TRACE(clip);
        EXPECT_TRUE(track.at("file").get<std::string>().ends_with(".ogg"));
        // One track at a time, let go before the next, as the game holds them.
        const AudioClipPtr decoded = catalog.GetTracks().at(clip).GetMusicClip();
        ASSERT_NE(decoded, nullptr);
        const auto frames = track.at("frames").get<std::int64_t>();
        // Converts the frame count to the mixer's rate and rounds to the nearest whole frame;
        // adding the rate before dividing by twice the rate adds the half. With 100 frames at
        // 44100 and a mixer rate of 48000 the exact value is 108.8, and 9644100 / 88200 gives 109.
        // The 64-bit count keeps the product from overflowing on long tracks.
        EXPECT_EQ(static_cast<std::int64_t>(decoded->FrameCount()), (2 * frames * AudioClip::SAMPLE_RATE + rate) / (2 * rate));
        EXPECT_EQ(track.at("loopStart").get<std::int64_t>(), 0);
        // The loop must span the whole track, from frame 0 to its end.
        EXPECT_EQ(track.at("loopEnd").get<std::int64_t>(), frames);
    }
}

}  // namespace
}  // namespace bramblewick
