// The catalog of pictures and the generator that writes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "content/art/Catalog.h"
#include "content/art/Creatures.h"
#include "content/art/Png.h"
#include "tests/content/art/PngDecoder.h"

namespace bramblewick::art {
namespace {

// Holds the picture catalog to what drawing and generating really give. The tests ask
// CatalogAssets() for the list afresh: one checks the entries alone, two draw the pictures and
// look at their pixels, and the last runs GenerateAll into a temporary folder and reads the files
// back. Backdrops are told apart by their path, because they must be opaque where other pictures
// need clear corners.
bool IsBackdrop(const Asset& asset) { return asset.path.rfind("Images/Backgrounds/forest_", 0) == 0; }

TEST(ArtCatalog, PathsAreUniqueAndCoverWhatTheGameLoads) {
    std::set<std::string> paths;
    for (const Asset& asset : CatalogAssets()) {
        // insert() reports false in second when the path is already in the set, so a duplicate
        // fails here under its own name.
        EXPECT_TRUE(paths.insert(asset.path).second) << asset.path;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(asset.path.rfind("Images/", 0), 0u) << asset.path;
        EXPECT_GT(asset.width, 0);
        EXPECT_GT(asset.height, 0);
        // The slices cut from opposite sides may meet but not overlap: a picture 64 by 40 allows a
        // slice of up to 20.
        EXPECT_LE(asset.slice * 2, std::min(asset.width, asset.height)) << asset.path;
    }
    for (const char* needed : {"Images/Gameplay_store/store_egg.png", "Images/Gameplay/egg_00.png", "Images/Gameplay/egg_19.png",
                               "Images/Gameplay/gift_0.png", "Images/Gameplay/booster_speed_0.png", "Images/Gameplay/booster_points_4.png",
                               "Images/Gameplay/tile_moss_0.png", "Images/Gameplay/tile_locked_1.png", "Images/Gameplay/tile_free.png",
                               "Images/Gameplay/tile_occupied.png", "Images/Gameplay/cloud_0.png", "Images/Icons/icon_coin.png",
                               "Images/Icons/icon_gem.png", "Images/Icons/icon_skill_point.png", "Images/HUD/level_badge.png",
                               "Images/UI/button_green.png", "Images/UI/button_red.png", "Images/UI/button_grey.png", "Images/UI/panel.png",
                               "Images/UI/bar_frame.png", "Images/UI/bar_fill.png", "Images/UI/guide_0.png", "Images/UI/hand.png",
                               "Images/UI/speech_bubble.png", "Images/SkillTree/node_locked.png", "Images/SkillTree/node_available.png",
                               "Images/SkillTree/node_bought.png", "Images/SkillTree/perk_level_up.png", "Images/Backgrounds/forest_board.png"}) {
        EXPECT_EQ(paths.count(needed), 1u) << needed;
    }
}

TEST(ArtCatalog, PicturesHaveTheirSizeAndATransparentSurround) {
    for (const Asset& asset : CatalogAssets()) {
        SCOPED_TRACE(asset.path);
        const Image image = asset.draw();
        ASSERT_EQ(image.Width(), asset.width);
        ASSERT_EQ(image.Height(), asset.height);
        // These are the last valid coordinates, not the sizes, so the loops below run up to and
        // including them.
        const int w = image.Width() - 1;
        const int h = image.Height() - 1;
        if (IsBackdrop(asset)) {
            // Steps of 97 rows and 61 columns sample the whole backdrop without reading every
            // pixel.
            for (int y = 0; y <= h; y += 97)
                for (int x = 0; x <= w; x += 61) ASSERT_GT(image.AlphaAt(x, y), 0.999f);
            continue;
        }
        for (auto [x, y] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) EXPECT_LT(image.AlphaAt(x, y), 0.02f);
        int x0, y0, x1, y1;
        image.OpaqueBounds(x0, y0, x1, y1, 0.5f);
        // Equal bounds pass, since x1 is itself a solid column: a picture one column wide at half
        // alpha is not empty.
        EXPECT_LE(x0, x1) << "the picture is empty";
    }
}

// Compares the first column past the left slice with its mirror on the right, row by row. With
// width 96 and slice 20 those are columns 20 and 75, the two ends of the part that gets stretched.
TEST(ArtCatalog, StretchableBarsAndButtonsAreUniformBetweenTheirSlices) {
    for (const Asset& asset : CatalogAssets()) {
        const bool stretches = asset.path.find("/button_") != std::string::npos && asset.path.find("round") == std::string::npos;
        if (!stretches && asset.path.find("bar_") == std::string::npos && asset.path.find("hud_pill") == std::string::npos) continue;
        // Without a slice the two columns would be the outermost ones, 0 and width - 1, which say
        // nothing about a stretched middle.
        if (asset.slice == 0) continue;
        SCOPED_TRACE(asset.path);
        const Image image = asset.draw();
        for (int y = 0; y < image.Height(); ++y) {
            const Color a = image.ColorAt(asset.slice, y);
            const Color b = image.ColorAt(image.Width() - 1 - asset.slice, y);
            ASSERT_NEAR(a.a, b.a, 0.02f);
            // Colour is weighted by alpha so that the tint of a nearly clear pixel does not count:
            // reds of 1.0 and 0.0 at alpha 0.01 differ by only 0.01 and pass.
            ASSERT_NEAR(a.r * a.a, b.r * b.a, 0.02f);
            ASSERT_NEAR(a.g * a.a, b.g * b.a, 0.02f);
        }
    }
}

TEST(ArtCatalog, GeneratorWritesEverythingAndTheSameBytesAsDirectDrawing) {
    // A folder of this run's own: two test runs on one machine must not write into each other's.
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-art-generator-XXXXXX").string();
    // mkdtemp fills in the X characters inside the string itself, so the pattern must be writable
    // and the path may be taken from it only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    const GenerationReport report = GenerateAll(out);
    const std::set<std::string> files(report.files.begin(), report.files.end());

    for (const Asset& asset : CatalogAssets()) {
        ASSERT_EQ(files.count(asset.path), 1u) << asset.path;
    }
    for (int level = 0; level < CREATURE_LEVELS; ++level) {
        for (const char* layer : {"body", "eyes_open", "eyes_closed", "eyes_happy"}) ASSERT_EQ(files.count(MonsterPath(level, layer)), 1u);
        ASSERT_EQ(files.count(StorePath(level)), 1u);
        ASSERT_EQ(files.count(StoreLockedPath(level)), 1u);
    }
    EXPECT_EQ(files.count("contact_creatures.png"), 1u);
    EXPECT_EQ(files.count("contact_ui.png"), 1u);

    // The manifest lists every picture, and each creature's eye anchor matches its layers.
    const nlohmann::json index = nlohmann::json::parse(testing::ReadFile((out / "manifest.json").string()));
    EXPECT_EQ(index["images"].size(), CatalogAssets().size());
    // This has to stop the test on a mismatch, because the loop below indexes the array as far as
    // level 59.
    ASSERT_EQ(index["creatures"].size(), static_cast<std::size_t>(CREATURE_LEVELS));
    for (int level : {0, 29, 59}) {
        // An entry of the index is itself a path relative to the output folder, leading to a
        // second JSON file for that creature.
        const nlohmann::json creature = nlohmann::json::parse(testing::ReadFile((out / index["creatures"][level].get<std::string>()).string()));
        const testing::DecodedPng eyes = testing::DecodePng(testing::ReadFile((out / MonsterPath(level, "eyes_happy")).string()));
        EXPECT_EQ(creature["eyes"]["width"].get<int>(), eyes.width);
        EXPECT_EQ(creature["eyes"]["height"].get<int>(), eyes.height);
        EXPECT_EQ(creature["level"].get<int>(), level);
    }

    // Threads change nothing: files match pictures drawn here, one at a time.
    const CreatureArt art = DrawCreature(42);
    // Comparing encoded bytes holds both the drawing and the PNG encoding to the same result, not
    // merely to pictures that look alike.
    EXPECT_EQ(testing::ReadFile((out / MonsterPath(42, "body")).string()), EncodePng(art.body));
    for (const Asset& asset : CatalogAssets()) {
        if (asset.path != "Images/UI/panel.png" && asset.path != "Images/Gameplay/egg_07.png") continue;
        EXPECT_EQ(testing::ReadFile((out / asset.path).string()), EncodePng(asset.draw())) << asset.path;
    }
    const testing::DecodedPng sheet = testing::DecodePng(testing::ReadFile((out / "contact_creatures.png").string()));
    EXPECT_GT(sheet.width, 10 * CREATURE_SIZE);
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace bramblewick::art
