/*
 * Turns effect recipes and composed songs into audio files under an output folder, and describes
 * them in a JSON manifest. Generation runs in two parallel passes: the first writes the mono WAV
 * effects and renders each song part to its own stem, the second mixes the stems of each song and
 * writes them as stereo Ogg Vorbis. The second pass needs the first one's stems, and the manifest
 * needs the names, frame counts and track pointers that both leave in the result. Worker threads
 * share vectors sized beforehand, each job filling only its own slot. Only a run without a name
 * filter removes stale clips and writes the manifest.
 */
#include "content/sound/catalog/SoundCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include "content/sound/music/SongRenderer.h"
#include "content/sound/music/Tracks.h"
#include "content/sound/sfx/Effects.h"
#include "content/sound/synth/OggVorbis.h"
#include "content/sound/synth/Parallel.h"
#include "content/sound/synth/Wav.h"

namespace bramblewick {

namespace {

// An empty list selects everything; otherwise the name must match an entry exactly, case included.
bool Wanted(const std::vector<std::string>& only, std::string_view name) {
    return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
}

// The result is relative to the output folder: the same string is joined to it for writing and
// stored in the manifest. The extension brings its own dot.
std::string FileOf(std::string_view folder, std::string_view name, std::string_view extension) {
    return std::string(folder) + "/" + std::string(name) + std::string(extension);
}

// file_size throws when the file does not exist, so this is called only after the clip has been
// written.
size_t SizeOf(const std::filesystem::path& file) { return static_cast<size_t>(std::filesystem::file_size(file)); }

// Still in seconds, but rounded to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

} // namespace

std::string_view TrackRoleName(TrackRole role) {
    switch (role) {
    case TrackRole::MainMenu: return "mainMenu";
    case TrackRole::Tutorial: return "tutorial";
    case TrackRole::Playlist: return "playlist";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks switches can point out a newly added role.
    return "playlist";
}

const std::vector<TrackInfo>& TrackCatalog() {
    // Built once, on the first call, and kept until the program ends, so the TrackInfo pointers
    // stored in a GenerationResult stay valid after generation returns. The order here is also the
    // order of tracks within one role in the playlist.
    static const std::vector<TrackInfo> tracks = {
        {"under_the_bramble_arch", "Under the Bramble Arch", "Bramblewick Band", TrackRole::MainMenu,
         "warm welcome: harp, flute and marimba in F major", ComposeUnderTheBrambleArch},
        {"first_sprouts", "First Sprouts", "Bramblewick Band", TrackRole::Tutorial,
         "calm music box: kalimba, harp and flute in C major", ComposeFirstSprouts},
        {"mossy_morning", "Mossy Morning", "The Hedgerow Trio", TrackRole::Playlist,
         "bright and busy: marimba ostinato, harp and flute in G major", ComposeMossyMorning},
        {"berry_lane", "Berry Lane", "Pip Mossbottom", TrackRole::Playlist,
         "a lilting 6/8 stroll: fingerpicked guitar and flute in D major", ComposeBerryLane},
        {"lantern_hollow", "Lantern Hollow", "Old Tamsin of the Thicket", TrackRole::Playlist,
         "evening-quiet: kalimba, flute and soft marimba in A minor", ComposeLanternHollow},
        {"thistledown_waltz", "Thistledown Waltz", "Mirabel Fernsong", TrackRole::Playlist,
         "a gentle waltz: flute over marimba oom-pah-pah in B-flat major", ComposeThistledownWaltz},
    };
    return tracks;
}

GenerationResult GenerateSoundAssets(const std::filesystem::path& outDir, unsigned threads,
                                     const std::vector<std::string>& only, float musicQuality) {
    const std::vector<EffectRecipe>& recipes = EffectRecipes();
    const std::vector<TrackInfo>& catalog = TrackCatalog();

    std::vector<const EffectRecipe*> effects;
    for (const EffectRecipe& recipe : recipes) {
        if (Wanted(only, recipe.name)) effects.push_back(&recipe);
    }
    std::vector<const TrackInfo*> chosen;
    std::vector<Song> songs;
    for (const TrackInfo& info : catalog) {
        if (!Wanted(only, info.clipName)) continue;
        chosen.push_back(&info);
        // Grows in step with chosen, so one index means the same track in chosen, songs, stems and
        // result.tracks.
        songs.push_back(info.compose());
    }

    // Every effect and every player of every track is one job; the mixes wait for their players.
    struct StemJob {
        size_t song;
        size_t part;
    };
    std::vector<StemJob> stemJobs;
    std::vector<std::vector<StereoBuffer>> stems(songs.size());
    for (size_t s = 0; s < songs.size(); ++s) {
        // Every slot exists before the workers start; they then assign to separate elements
        // without a lock, which would break if a vector were resized meanwhile.
        stems[s].resize(songs[s].parts.size());
        for (size_t p = 0; p < songs[s].parts.size(); ++p) stemJobs.push_back({s, p});
    }

    // Made before the workers start, so they never race to create the same folder.
    std::filesystem::create_directories(outDir / EFFECTS_FOLDER);
    std::filesystem::create_directories(outDir / MUSIC_FOLDER);

    GenerationResult result;
    result.effects.resize(effects.size());
    // Job numbers cover the effects first, then the stems. With 10 effects and songs of 3 and 4
    // parts there are 17 jobs, and job 13 is stemJobs[3], the first part of the second song.
    ParallelFor(effects.size() + stemJobs.size(), threads, [&](size_t job) {
        if (job < effects.size()) {
            const EffectRecipe& recipe = *effects[job];
            const MonoBuffer clip = RenderEffect(recipe);
            GeneratedSound& sound = result.effects[job];
            sound.name = std::string(recipe.name);
            sound.file = FileOf(EFFECTS_FOLDER, recipe.name, ".wav");
            sound.use = std::string(recipe.use);
            sound.frames = clip.size();
            sound.channels = 1;
            WriteWav16(outDir / sound.file, clip);
            sound.bytes = SizeOf(outDir / sound.file);
            return;
        }
        const StemJob& stem = stemJobs[job - effects.size()];
        stems[stem.song][stem.part] = RenderPartStem(songs[stem.song], stem.part);
    });

    result.tracks.resize(songs.size());
    result.musicQuality = musicQuality;
    // Relies on the first ParallelFor having finished every stem before it returned.
    ParallelFor(songs.size(), threads, [&](size_t s) {
        const StereoBuffer mix = MixSong(songs[s], stems[s]);
        // The stems are no longer needed once mixed; dropping them here keeps memory down while
        // other songs are still in work.
        stems[s].clear();
        GeneratedTrack& track = result.tracks[s];
        track.info = chosen[s];
        track.sound.name = std::string(chosen[s]->clipName);
        track.sound.file = FileOf(MUSIC_FOLDER, chosen[s]->clipName, ".ogg");
        track.sound.use = std::string(chosen[s]->mood);
        track.sound.frames = mix.Frames();
        track.sound.channels = 2;
        OggVorbisSettings vorbis;
        vorbis.quality = musicQuality;
        // Derived from the clip name, so it does not depend on which thread takes the track or in
        // what order.
        vorbis.serial = OggSerialFor(chosen[s]->clipName);
        vorbis.tags = {{"TITLE", std::string(chosen[s]->title)}, {"ARTIST", std::string(chosen[s]->author)}};
        WriteOggVorbis(outDir / track.sound.file, mix, vorbis);
        track.sound.bytes = SizeOf(outDir / track.sound.file);
    });

    // A filtered run holds only the chosen clips in its result, so cleaning up or writing the
    // manifest from it would delete or leave out all the others.
    if (only.empty()) {
        // The folders hold what the manifest names and nothing else: clips of an earlier run (a
        // renamed effect, the music of a former format) would otherwise be shipped along.
        std::set<std::filesystem::path> written;
        // Paths are compared by spelling, not by the file they lead to, so these are built from
        // outDir and the folder just as the directory entries below are.
        for (const GeneratedSound& sound : result.effects) written.insert(outDir / sound.file);
        for (const GeneratedTrack& track : result.tracks) written.insert(outDir / track.sound.file);
        for (const std::string_view folder : {EFFECTS_FOLDER, MUSIC_FOLDER}) {
            for (const auto& entry : std::filesystem::directory_iterator(outDir / folder)) {
                const std::filesystem::path extension = entry.path().extension();
                if (entry.is_regular_file() && (extension == ".wav" || extension == ".ogg") &&
                    !written.contains(entry.path())) {
                    std::filesystem::remove(entry.path());
                }
            }
        }
        const std::filesystem::path manifest = outDir / MANIFEST_FILE;
        std::ofstream file(manifest, std::ios::trunc);
        file << BuildSoundManifest(result).dump(2) << '\n';
        // A failed open leaves the stream in a failed state through the write, so this check
        // catches that as well.
        if (!file) throw std::runtime_error("cannot write " + manifest.string());
    }
    return result;
}

nlohmann::ordered_json BuildSoundManifest(const GenerationResult& result) {
    // The ordered variant keeps keys in the order they are inserted, which fixes the layout of the
    // written file.
    nlohmann::ordered_json manifest;
    manifest["sampleRate"] = SYNTH_SAMPLE_RATE;
    manifest["bitsPerSample"] = 16;

    nlohmann::ordered_json effects = nlohmann::ordered_json::array();
    for (const GeneratedSound& sound : result.effects) {
        effects.push_back({{"name", sound.name},
                           {"file", sound.file},
                           {"use", sound.use},
                           {"channels", sound.channels},
                           {"frames", sound.frames},
                           {"duration", Milliseconds(sound.Seconds())}});
    }
    manifest["effects"] = effects;

    nlohmann::ordered_json music;
    nlohmann::ordered_json playlist = nlohmann::ordered_json::array();
    for (const GeneratedTrack& track : result.tracks) {
        // A role without a track leaves its key out, and if several tracks shared the role the
        // last would win.
        if (track.info->role == TrackRole::MainMenu) music["mainMenu"] = track.sound.name;
        if (track.info->role == TrackRole::Tutorial) music["tutorial"] = track.sound.name;
    }
    // Every track can come round on the board and is listed in the soundtrack, the board's
    // own pieces first.
    for (const TrackRole role : {TrackRole::Playlist, TrackRole::MainMenu, TrackRole::Tutorial}) {
        // Going through all tracks once per role groups them while keeping catalog order inside
        // each group: the full catalog gives mossy_morning, berry_lane, lantern_hollow,
        // thistledown_waltz, under_the_bramble_arch, first_sprouts.
        for (const GeneratedTrack& track : result.tracks) {
            if (track.info->role == role) playlist.push_back(track.sound.name);
        }
    }
    music["playlist"] = playlist;
    manifest["music"] = music;

    nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
    for (const GeneratedTrack& track : result.tracks) {
        // Quality is rounded after widening because a float such as 0.4 would otherwise print as
        // 0.4000000059604645. The loop runs from frame 0 to the frame count, so it spans the whole
        // clip.
        tracks.push_back({{"clip", track.sound.name},
                          {"name", track.info->title},
                          {"author", track.info->author},
                          {"file", track.sound.file},
                          {"codec", "vorbis"},
                          {"quality", std::round(static_cast<double>(result.musicQuality) * 100.0) / 100.0},
                          {"role", TrackRoleName(track.info->role)},
                          {"mood", track.info->mood},
                          {"channels", track.sound.channels},
                          {"frames", track.sound.frames},
                          {"duration", Milliseconds(track.sound.Seconds())},
                          {"loopStart", 0},
                          {"loopEnd", track.sound.frames}});
    }
    manifest["tracks"] = tracks;
    return manifest;
}

} // namespace bramblewick
