// Which file a resource path names when several asset roots are searched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/AssetPaths.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

TEST(AssetPathsTest, TheFirstRootWithAnEntryThatIsNoFolderWinsSoThatItsReaderCanSayWhatIsWrong) {
    std::string pattern = (fs::temp_directory_path() / "bw-asset-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path first = fs::path(pattern) / "first";
    const fs::path second = fs::path(pattern) / "second";
    for (const fs::path& root : {first, second}) fs::create_directories(root / "Audio");
    std::ofstream(second / "Audio/manifest.json") << "{}";
    std::ofstream(second / "Audio/pop.wav") << "RIFF";
    std::ofstream(second / "Audio/tune.wav") << "RIFF";
    // A pipe in the first root hides the file of the second; a folder does not.
    ASSERT_EQ(::mkfifo((first / "Audio/manifest.json").c_str(), 0600), 0);
    fs::create_directory(first / "Audio/pop.wav");
    fs::create_directory(first / "Audio/tune");

    AssetPaths paths;
    paths.SetRoots({first, second});
    EXPECT_EQ(paths.Resolve("Audio/manifest.json"), first / "Audio/manifest.json");
    EXPECT_EQ(paths.Resolve("Audio/pop.wav"), second / "Audio/pop.wav");
    EXPECT_EQ(paths.Resolve("Audio/tune", {".wav"}), second / "Audio/tune.wav");
    EXPECT_EQ(paths.Resolve("Audio/none.wav"), std::nullopt);
    EXPECT_EQ(paths.Resolve("Audio"), std::nullopt);
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace bramblewick
