#include "services/sound/SoundCatalog.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/Diagnostics.h"
#include "platform/engine/Threads.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

namespace {

// Tracks share one cache, so a track that is both the main-menu track and a playlist entry is
// never held twice while it plays.
struct TrackCache {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const AudioClip>> clips;
    // The track that plays first is decoded while the game starts up; taken at its first play.
    std::map<std::string, std::shared_future<AudioClipPtr>> preloads;
    // Tracks that could not be read are not tried again (the playlist would ask every frame).
    std::set<std::string> broken;
};

AudioClipPtr LoadClipOrReport(const std::string& name, const std::filesystem::path& file) {
    try {
        return AudioClip::Load(name, file);
    } catch (const std::exception& error) {
        Diagnostics::Report("sound: cannot read ", file.string(), ": ", error.what());
        return nullptr;
    }
}

struct EffectFile {
    std::string name;
    std::filesystem::path file;
};

// Effects are many small files; decoding them side by side keeps the start-up short. Every one of
// them is decoded on a worker of its own making, which lets go of what SDL kept for it at its end.
// An effect that cannot be read is an error naming it: the game would otherwise go without it.
std::vector<AudioClipPtr> LoadEffects(const std::vector<EffectFile>& files, std::vector<std::string>& errors) {
    std::vector<AudioClipPtr> clips(files.size());
    std::vector<std::string> failures(files.size());
    std::atomic<std::size_t> next{0};
    auto decode = [&](std::size_t i) {
        try {
            clips[i] = AudioClip::Load(files[i].name, files[i].file);
        } catch (const std::exception& error) {
            failures[i] = error.what();
        }
    };
    auto work = [&] {
        const AudioDecodingThreadScope decoding;
        for (std::size_t i = next++; i < files.size(); i = next++) decode(i);
    };
    // No workers (a platform without threads): decoded here, one after the other.
    const std::size_t workers = std::min<std::size_t>(files.size(), WorkerThreads(4));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    if (workers == 0) {
        for (std::size_t i = 0; i < files.size(); ++i) decode(i);
    }
    for (const std::string& failure : failures) {
        if (!failure.empty()) errors.push_back(failure);
    }
    std::erase(clips, nullptr);
    return clips;
}

}  // namespace

AudioClipPtr SoundCatalog::FindEffect(const std::string& name) const {
    for (const AudioClipPtr& clip : _effects) {
        if (clip->GetName() == name) return clip;
    }
    return nullptr;
}

SoundCatalog SoundCatalog::Load(const AssetPaths& paths) {
    SoundCatalog catalog;
    const std::optional<std::filesystem::path> manifestFile = paths.Resolve(MANIFEST_PATH);
    if (!manifestFile) {
        Diagnostics::Report("sound: ", MANIFEST_PATH, " not found in ", paths.DescribeRoots(),
                            "; the game runs without sound");
        return catalog;
    }
    std::string text;
    try {
        text = ReadRegularFile(*manifestFile, MAX_MANIFEST_BYTES);
    } catch (const FileReadError& error) {
        throw SoundCatalogError(std::string("sound: cannot read ") + error.what());
    }
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(text);
    } catch (const std::exception& error) {
        throw SoundCatalogError("sound: malformed " + manifestFile->string() + ": " + error.what());
    }

    // Files named by the manifest are resource paths too, so they cannot point outside the roots.
    // Why an entry has no file is said in `problem`.
    auto resolve = [&](const nlohmann::json& entry, std::string& problem) -> std::optional<std::filesystem::path> {
        const std::string file = entry.value("file", std::string());
        if (file.empty() || !AssetPaths::IsSafe(file)) {
            problem = "refused file entry \"" + file + "\"";
            return std::nullopt;
        }
        std::optional<std::filesystem::path> found = paths.Resolve(file);
        if (!found) problem = file + " not found in " + paths.DescribeRoots();
        return found;
    };
    // Workers decode from here on, and the first track is decoded while the game starts.
    AudioClip::PrepareDecoding();

    try {
        std::vector<EffectFile> effects;
        std::vector<std::string> errors;
        for (const nlohmann::json& effect : manifest.value("effects", nlohmann::json::array())) {
            const std::string name = effect.at("name").get<std::string>();
            std::string problem;
            if (auto file = resolve(effect, problem)) {
                effects.push_back({name, *file});
            } else {
                errors.push_back("effect \"" + name + "\": " + problem);
            }
        }
        const nlohmann::json music = manifest.value("music", nlohmann::json::object());
        const std::string mainMenu = music.value("mainMenu", std::string());
        auto cache = std::make_shared<TrackCache>();
        for (const nlohmann::json& track : manifest.value("tracks", nlohmann::json::array())) {
            const std::string clipName = track.at("clip").get<std::string>();
            // A track that cannot be read is left out of the music; the others play.
            std::string problem;
            auto file = resolve(track, problem);
            if (!file) {
                Diagnostics::Report("sound: track \"", clipName, "\" of ", manifestFile->string(), ": ", problem);
                continue;
            }
            if (clipName == mainMenu) {
                // Without threads the track is decoded when it first plays.
                const std::launch policy = WorkerThreads(1) > 0 ? std::launch::async : std::launch::deferred;
                cache->preloads.emplace(clipName, std::async(policy, [clipName, path = *file] {
                                                      const AudioDecodingThreadScope decoding;
                                                      return LoadClipOrReport(clipName, path);
                                                  }).share());
            }
            MusicData::Loader loader = [cache, clipName, path = *file]() -> AudioClipPtr {
                std::lock_guard lock(cache->mutex);
                std::weak_ptr<const AudioClip>& slot = cache->clips[clipName];
                if (AudioClipPtr alive = slot.lock()) return alive;
                if (cache->broken.contains(clipName)) return nullptr;
                AudioClipPtr clip;
                if (auto preload = cache->preloads.find(clipName); preload != cache->preloads.end()) {
                    clip = preload->second.get();
                    cache->preloads.erase(preload);  // from now on the track lives only while it is held
                } else {
                    clip = LoadClipOrReport(clipName, path);
                }
                if (!clip) cache->broken.insert(clipName);
                slot = clip;
                return clip;
            };
            catalog._tracks.emplace(clipName, MusicData(clipName, std::move(loader), track.value("name", clipName),
                                                        track.value("author", std::string())));
        }
        catalog._effects = LoadEffects(effects, errors);
        if (!errors.empty()) {
            std::string message = "sound: " + manifestFile->string() + " names effects that cannot be played:";
            for (const std::string& error : errors) message += "\n  " + error;
            throw SoundCatalogError(message);
        }
        auto track = [&](const std::string& clipName) -> const MusicData* {
            auto it = catalog._tracks.find(clipName);
            return it == catalog._tracks.end() ? nullptr : &it->second;
        };
        for (const nlohmann::json& entry : music.value("playlist", nlohmann::json::array())) {
            if (const MusicData* found = track(entry.get<std::string>())) catalog._playlist.push_back(*found);
        }
        if (const MusicData* found = track(mainMenu)) catalog._mainMenu = *found;
        if (const MusicData* found = track(music.value("tutorial", std::string()))) catalog._tutorial = *found;
    } catch (const nlohmann::json::exception& error) {
        throw SoundCatalogError("sound: malformed " + manifestFile->string() + ": " + error.what());
    }
    return catalog;
}

}  // namespace bramblewick
