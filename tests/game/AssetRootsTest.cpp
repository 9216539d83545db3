// Where the program reads its assets: beside itself once installed, the build tree only when
// nothing of an installation is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AssetRoots.h"
#include "tests/game/GameFlowFixture.h"

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;

// Runs FindAssetRoots against throwaway folder trees and compares the two paths and the installed
// flag it returns. Each table row names the folders to create and which of three places should
// win. The first test builds a fresh temporary root per row, passes its bin folder as the
// program's own, and compares the answer with paths worked out from the row. The second test
// passes an empty program folder instead.
enum class Expect { BuildTree, OwnFolder, Share };

struct LayoutCase {
    const char* name;
    // Parents come into being too, so "bin/assets/Data" also yields bin and bin/assets, and rows
    // with such an entry need no separate "bin".
    std::vector<std::string> folders;  // made under the installation root (bin/ holds the program)
    Expect expected;
};

// Read together, the rows fix the precedence: a complete own folder, then share/bramblewick
// whatever it lacks, then a partial own folder, and the build tree last.
const LayoutCase CASES[] = {
    {"nothing installed: the build tree", {"bin"}, Expect::BuildTree},
    {"installed under share/bramblewick", {"bin", "share/bramblewick/assets/Data", "share/bramblewick/assets-gen"}, Expect::Share},
    {"a copied folder holding the program and both folders", {"bin/assets/Data", "bin/assets-gen"}, Expect::OwnFolder},
    {"both complete: the program's own folder first",
     {"bin/assets/Data", "bin/assets-gen", "share/bramblewick/assets/Data", "share/bramblewick/assets-gen"}, Expect::OwnFolder},
    {"a complete share/bramblewick wins over a partial own folder", {"bin/assets-gen", "share/bramblewick/assets/Data", "share/bramblewick/assets-gen"},
     Expect::Share},
    // A broken installation reads itself and says what it misses; it never reads the build tree.
    {"share/bramblewick without assets-gen", {"bin", "share/bramblewick/assets/Data"}, Expect::Share},
    {"share/bramblewick without assets", {"bin", "share/bramblewick/assets-gen"}, Expect::Share},
    {"share/bramblewick without its records", {"bin", "share/bramblewick/assets", "share/bramblewick/assets-gen"}, Expect::Share},
    {"share/bramblewick empty", {"bin", "share/bramblewick"}, Expect::Share},
    {"the own folder with assets-gen only", {"bin/assets-gen"}, Expect::OwnFolder},
};

TEST(AssetRootsTest, InstalledLayoutsAreReadAndTheBuildTreeOnlyWithoutOne) {
    for (const LayoutCase& layout : CASES) {
        SCOPED_TRACE(layout.name);
        GameFolder root;
        for (const std::string& folder : layout.folders) fs::create_directories(root.Path() / folder);
        const fs::path program = root.Path() / "bin";
        // These two folders are not created on disk, so the build tree row also shows that the
        // fallback is returned as given, without a check that it exists.
        const AssetRoots buildTree{.data = root.Path() / "source" / "assets", .generated = root.Path() / "build" / "assets-gen"};

        const AssetRoots found = FindAssetRoots(program, buildTree);

        switch (layout.expected) {
            case Expect::BuildTree:
                EXPECT_EQ(found.data, buildTree.data);
                EXPECT_EQ(found.generated, buildTree.generated);
                EXPECT_FALSE(found.installed);
                break;
            case Expect::OwnFolder:
            case Expect::Share: {
                // The temporary folder may be reached through a symbolic link, so the expected
                // base is resolved before it is compared with the paths found.
                const fs::path base =
                    fs::weakly_canonical(layout.expected == Expect::OwnFolder ? program : root.Path() / "share" / "bramblewick");
                EXPECT_EQ(found.data, base / "assets");
                EXPECT_EQ(found.generated, base / "assets-gen");
                EXPECT_TRUE(found.installed);
                break;
            }
        }
    }
}

TEST(AssetRootsTest, AProgramThatCannotTellItsFolderReadsTheBuildTree) {
    const AssetRoots buildTree{.data = "/src/assets", .generated = "/build/assets-gen"};
    const AssetRoots found = FindAssetRoots({}, buildTree);
    EXPECT_EQ(found.data, buildTree.data);
    EXPECT_EQ(found.generated, buildTree.generated);
    EXPECT_FALSE(found.installed);
}

}  // namespace
}  // namespace bramblewick::test
