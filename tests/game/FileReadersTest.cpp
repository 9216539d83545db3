// Every reader of a file in the game, handed a named pipe or a device instead of a file: each
// refuses it at once with a message naming the file and why. Before, a pipe blocked the reader for
// as long as nobody wrote into it and /dev/zero was read until memory ran out.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "online/OnlinePlatform.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/SaveTool.h"
#include "platform/engine/AssetPaths.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/ImageLibrary.h"
#include "platform/files/RegularFile.h"
#include "platform/store/StoreCatalog.h"
#include "data/databases/GameDatabaseLoader.h"
#include "data/databases/GlobalSettingsDB.h"
#include "data/localization/LocalizationDB.h"
#include "services/sound/SoundCatalog.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// Puts a named pipe, then a link to /dev/zero, where each file reader expects its file, and checks
// the resulting message. A table wraps the readers in one signature that takes a path and returns
// the error text, whether the reader throws, returns a status or fills in a string. The test loops
// over both kinds of file and all readers, creating and removing the file each time. The fixture
// owns the temporary folder and puts back the global assets root that the database reader changes.
class FileReadersTest : public ::testing::Test {
protected:
    FileReadersTest() {
        std::string pattern = (fs::temp_directory_path() / "bw-readers-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, so the string holds the
        // real path only after this call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        _folder = pattern;
        _shippedAssets = GameDatabaseLoaderBase::GetAssetsRoot();
    }
    ~FileReadersTest() override {
        GameDatabaseLoaderBase::SetAssetsRoot(_shippedAssets);
        // With an error code remove_all reports a failed deletion without throwing, which matters
        // in a destructor.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    fs::path _folder;
    fs::path _shippedAssets;
};

// What a reader says about the file at `path`; empty when it read it.
using Reader = std::function<std::string(const fs::path& path)>;

// Turns an exception into its message and a normal return into an empty string. Only types derived
// from std::exception are caught; anything else would leave the test body as an exception.
template <class F>
std::string ErrorOf(F&& read) {
    try {
        read();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST_F(FileReadersTest, EveryReaderRefusesAPipeOrADeviceAtOnceNamingTheFileAndWhy) {
    // A local copy, so that the lambdas below can capture the folder by value.
    const fs::path folder = _folder;
    const struct {
        const char* reader;
        // The name the reader looks for below the folder.
        const char* name;
        Reader read;
    } readers[] = {
        {"deployment settings (--config)", "deployment.json",
         [](const fs::path& path) { return ErrorOf([&] { DeploymentSettings::LoadFromFile(path); }); }},
        {"online settings", "deployment.json",
         [](const fs::path& path) { return ErrorOf([&] { OnlineSettings::FromDeploymentFile(path); }); }},
        {"save tool --settings", "deployment.json",
         [folder](const fs::path& path) {
             std::ostringstream out;
             std::ostringstream err;
             // No save.json exists at this point, but the message must name the settings file, so
             // the settings have to be refused before the save is missed.
             const int status = SaveTool::Run({"check", "--settings", path.string(), (folder / "save.json").string()}, out, err);
             return status == 0 ? std::string() : err.str();
         }},
        {"save tool file", "save.json",
         [](const fs::path& path) {
             std::ostringstream out;
             std::ostringstream err;
             const int status = SaveTool::Run({"check", path.string()}, out, err);
             return status == 0 ? std::string() : err.str();
         }},
        {"database", "Data/GlobalSettingsDB.json",
         [folder](const fs::path&) {
             // This reader takes no path: it finds its file below the assets root, so the root is
             // pointed at the test folder. The name in the table must therefore match the place
             // where the loader looks.
             GameDatabaseLoaderBase::SetAssetsRoot(folder);
             return ErrorOf([] { GlobalSettingsDB::Load(); });
         }},
        {"localization document", "Data/Localization/LocalizationJsonDB.en.json",
         [](const fs::path& path) { return ErrorOf([&] { LocalizationDB::ReadDocument(path); }); }},
        {"sound manifest", "Audio/manifest.json",
         [folder](const fs::path&) {
             // The manifest is likewise found through a root and not through the path passed in.
             AssetPaths paths;
             paths.SetRoots({folder});
             return ErrorOf([&] { SoundCatalog::Load(paths); });
         }},
        {"store catalog", "Data/IAPCatalog.json",
         [](const fs::path& path) { return ErrorOf([&] { StoreCatalog::LoadFile(path); }); }},
        {"sound clip", "Audio/SFX/pop.wav",
         [](const fs::path& path) { return ErrorOf([&] { AudioClip::LoadWav("pop", path); }); }},
        {"music track", "Audio/Music/tune.ogg",
         [](const fs::path& path) { return ErrorOf([&] { AudioClip::LoadOggVorbis("tune", path); }); }},
        {"sound of either kind", "Audio/Music/tune.ogg",
         [](const fs::path& path) { return ErrorOf([&] { AudioClip::Load("tune", path); }); }},
        {"image", "Images/UI/panel.png",
         [](const fs::path& path) {
             std::string error;
             SDL_Surface* surface = ImageLibrary::LoadSurface(path, error);
             // A surface is returned only if the image was loaded; it is freed here, and the text
             // returned then decides the result.
             if (surface != nullptr) SDL_FreeSurface(surface);
             return error;
         }},
    };
    const struct {
        const char* what;
        // Returns void because ASSERT_EQ, used for the pipe, can only stand in a function without
        // a result.
        std::function<void(const fs::path&)> make;
        const char* why;
    } kinds[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file (a named pipe)"},
        {"/dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a regular file (a character device)"},
    };
    for (const auto& kind : kinds) {
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(reader.reader) + " given " + kind.what);
            const fs::path file = _folder / reader.name;
            fs::create_directories(file.parent_path());
            // Several readers share a name, such as deployment.json, and neither mkfifo nor
            // create_symlink replaces an existing entry, so the place must be free. Removing a
            // link deletes the link itself, not /dev/zero.
            fs::remove(file);
            kind.make(file);
            const std::string error = reader.read(file);
            // An empty text fails both checks, so a reader that accepts the file without complaint
            // is caught here too.
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(kind.why), std::string::npos) << error;
            fs::remove(file);
        }
    }
}

}  // namespace
}  // namespace bramblewick
