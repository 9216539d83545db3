// The sixty creatures: sizes, outlines, eye layers and how they differ from one another.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "content/art/Creatures.h"
#include "content/art/Png.h"

namespace bramblewick::art {
namespace {

// Draws all creatures once and shares them between the tests of this suite. The tests must treat
// them as read-only, since a change made by one would be seen by the next.
class CreatureArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        arts = new std::vector<CreatureArt>();
        // Levels are added in ascending order from 0, which lets tests use the level as the index.
        for (int level = 0; level < CREATURE_LEVELS; ++level) arts->push_back(DrawCreature(level));
    }
    static void TearDownTestSuite() {
        delete arts;
        arts = nullptr;
    }
    static std::vector<CreatureArt>* arts;
};
std::vector<CreatureArt>* CreatureArtTest::arts = nullptr;

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored, so callers check
// coverage separately.
float Luminance(Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; }

// A coarse 8 x 8 picture of colour and coverage, to compare creatures.
std::array<float, 8 * 8 * 4> Signature(const Image& image) {
    // The braces set all 256 sums to zero, which the additions below depend on.
    std::array<float, 8 * 8 * 4> s{};
    // The image must be square with a width that is a multiple of 8, or x / cell and y / cell
    // could leave the range 0 to 7. At a width of 256 a cell is 32 pixels, and x = 255 falls in
    // column 7.
    const int cell = image.Width() / 8;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float* p = image.At(x, y);
            // Cells are stored row by row with four channels each. With 32-pixel cells, the pixel
            // (40, 70) is in column 1 of row 2, so its values start at (2 * 8 + 1) * 4 = 68.
            const std::size_t i = (static_cast<std::size_t>(y / cell) * 8 + static_cast<std::size_t>(x / cell)) * 4;
            for (int ch = 0; ch < 4; ++ch) s[i + static_cast<std::size_t>(ch)] += p[ch] / static_cast<float>(cell * cell);
        }
    }
    return s;
}

// Gives the mean absolute difference per value, so thresholds do not depend on the array's length.
// The 0.006 used below equals a total of 1.536 over 256 values.
float Difference(const std::array<float, 256>& a, const std::array<float, 256>& b) {
    float d = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / static_cast<float>(a.size());
}

TEST_F(CreatureArtTest, EveryLevelHasBodyAndThreeEyeLayersInsideTheFrame) {
    for (const CreatureArt& art : *arts) {
        SCOPED_TRACE(art.level);
        EXPECT_EQ(art.body.Width(), CREATURE_SIZE);
        EXPECT_EQ(art.body.Height(), CREATURE_SIZE);
        for (const Image& eyes : art.eyes) {
            EXPECT_EQ(eyes.Width(), art.eyeWidth);
            EXPECT_EQ(eyes.Height(), art.eyeHeight);
        }
        EXPECT_GE(art.eyeX, 0);
        EXPECT_GE(art.eyeY, 0);
        // The eye layers are smaller pictures placed on the body at (eyeX, eyeY), so offset plus
        // size has to stay within the body's frame.
        EXPECT_LE(art.eyeX + art.eyeWidth, CREATURE_SIZE);
        EXPECT_LE(art.eyeY + art.eyeHeight, CREATURE_SIZE);
        // Transparent around the edge: nothing is cut off.
        for (int i = 0; i < CREATURE_SIZE; ++i) {
            ASSERT_LT(art.body.AlphaAt(i, 0), 0.01f);
            ASSERT_LT(art.body.AlphaAt(0, i), 0.01f);
            ASSERT_LT(art.body.AlphaAt(CREATURE_SIZE - 1, i), 0.01f);
        }
    }
}

TEST_F(CreatureArtTest, EyesSitOnTheFaceAndEachStateLooksDifferent) {
    for (const CreatureArt& art : *arts) {
        SCOPED_TRACE(art.level);
        for (V2 eye : {art.leftEye, art.rightEye}) {
            // Eye centres are given in body pixels and can be looked up in the body directly.
            EXPECT_GT(art.body.AlphaAt(static_cast<int>(eye.x), static_cast<int>(eye.y)), 0.99f) << "an eye floats off the body";
        }
        const Image& open = art.eyes[0];
        // The open eyes are dark, glossy discs at the eye centres.
        const int cx = static_cast<int>(art.leftEye.x) - art.eyeX;
        // The layer's offset is subtracted to turn body pixels into layer pixels. The sample lies
        // 0.3 of the vertical radius below the centre: with a centre at y = 100, a radius of 20
        // and eyeY = 80, it reads row 26.
        const int cy = static_cast<int>(art.leftEye.y + art.eyeRadii.y * 0.3f) - art.eyeY;
        EXPECT_GT(open.AlphaAt(cx, cy), 0.99f);
        EXPECT_LT(Luminance(open.ColorAt(cx, cy)), 0.45f);
        // Sums alpha over the layer, so a half-transparent pixel counts as half a pixel of area.
        const auto coverage = [](const Image& img) {
            float sum = 0;
            for (int y = 0; y < img.Height(); ++y)
                for (int x = 0; x < img.Width(); ++x) sum += img.AlphaAt(x, y);
            return sum;
        };
        EXPECT_GT(coverage(open), coverage(art.eyes[1]) * 2.0f) << "closed eyes are thin lines";
        EXPECT_GT(coverage(art.eyes[2]), 0.0f);
        EXPECT_NE(EncodePng(art.eyes[1]), EncodePng(art.eyes[2]));
    }
}

TEST_F(CreatureArtTest, SilhouettesHaveAThickDarkOutline) {
    for (const CreatureArt& art : *arts) {
        SCOPED_TRACE(art.level);
        // Walk in from the left on many rows: the first solid pixel belongs to the ink line.
        int rows = 0;
        int dark = 0;
        for (int y = 8; y < CREATURE_SIZE - 20; y += 6) {
            for (int x = 0; x < CREATURE_SIZE; ++x) {
                // Soft edge pixels are stepped over until a nearly solid one is found. A row
                // without any adds to neither count.
                if (art.body.AlphaAt(x, y) < 0.95f) continue;
                const Color c = art.body.ColorAt(x, y);
                // Glows and fireflies are soft and never reach full opacity on their own; a glow
                // over a few outline pixels (glowing antler tips) is why not every row is dark.
                ++rows;
                if (Luminance(c) < 0.3f) ++dark;
                break;
            }
        }
        // Makes sure the share below rests on several rows and never divides by zero.
        ASSERT_GT(rows, 5);
        // The share must be above three quarters: of 20 rows, 15 dark ones fail and 16 pass.
        EXPECT_GT(static_cast<float>(dark) / static_cast<float>(rows), 0.75f) << dark << " of " << rows;
    }
}

TEST_F(CreatureArtTest, EveryCreatureDiffersFromEveryOther) {
    std::vector<std::array<float, 256>> signatures;
    // The open eyes are composed onto the body first, so faces count towards the difference as
    // well.
    for (const CreatureArt& art : *arts) signatures.push_back(Signature(ComposeCreature(art, EyeState::Open)));
    for (int a = 0; a < CREATURE_LEVELS; ++a) {
        // Starting at a + 1 visits each pair once and never compares a creature with itself. Sixty
        // creatures make 1770 pairs.
        for (int b = a + 1; b < CREATURE_LEVELS; ++b) {
            EXPECT_GT(Difference(signatures[static_cast<std::size_t>(a)], signatures[static_cast<std::size_t>(b)]), 0.006f)
                << "levels " << a << " and " << b << " look alike";
        }
    }
}

// Sizes by the area of the solid silhouette, whatever the shape: a creature of twice the area is
// 1.41 times the size. (Heights alone would ask the wide late creatures, wings and antlers spread,
// to grow past their tiles.) The board's own test measures the same as drawn on a tile.
TEST_F(CreatureArtTest, EveryCreatureIsLargerThanTheOneBeforeAndTheLastAThirdLargerThanTheFirst) {
    const auto size = [](const Image& img) {
        double solid = 0.0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) solid += img.AlphaAt(x, y) >= SOLID_ALPHA ? 1.0 : 0.0;
        return std::sqrt(solid);
    };
    std::vector<double> sizes;
    for (const CreatureArt& art : *arts) sizes.push_back(size(art.body));
    for (std::size_t level = 1; level < sizes.size(); ++level) {
        EXPECT_GT(sizes[level], sizes[level - 1]) << "level " << level;
        // Each the size its level asks for, within a few tenths of a percent.
        EXPECT_NEAR(sizes[level] / sizes[0], LevelSize(static_cast<int>(level)) / LevelSize(0), 0.006) << "level " << level;
    }
    EXPECT_GT(sizes.back(), sizes.front() * 1.3);
}

// Everything drawn stays inside the part of the picture that lands on a tile, with room for the
// producing stretch about the feet.
TEST_F(CreatureArtTest, EverythingDrawnStaysInTheTileBox) {
    for (const CreatureArt& art : *arts) {
        SCOPED_TRACE(art.level);
        int x0, y0, x1, y1;
        art.body.OpaqueBounds(x0, y0, x1, y1, 0.02f);
        EXPECT_GE(static_cast<float>(x0), TILE_BOX_LEFT);
        EXPECT_LE(static_cast<float>(x1 + 1), TILE_BOX_RIGHT);
        EXPECT_GE(art.ground.y - (art.ground.y - static_cast<float>(y0)) * LIVELIEST_STRETCH, TILE_BOX_TOP);
        EXPECT_LE(art.ground.y + (static_cast<float>(y1 + 1) - art.ground.y) * LIVELIEST_STRETCH, TILE_BOX_BOTTOM);
    }
}

TEST_F(CreatureArtTest, DrawingIsDeterministic) {
    for (int level : {0, 31, 59}) {
        const CreatureArt again = DrawCreature(level);
        const CreatureArt& first = (*arts)[static_cast<std::size_t>(level)];
        // The first drawing came after a different sequence of creatures than this one, so state
        // carried over from one call to the next could show up here as well.
        EXPECT_EQ(EncodePng(again.body), EncodePng(first.body));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(EncodePng(again.eyes[i]), EncodePng(first.eyes[i]));
        EXPECT_EQ(CreatureManifest(again), CreatureManifest(first));
    }
}

}  // namespace
}  // namespace bramblewick::art
