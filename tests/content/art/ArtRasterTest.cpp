// The rasteriser and the PNG writer.
#include <gtest/gtest.h>

#include "content/art/Canvas.h"
#include "content/art/Png.h"
#include "tests/content/art/PngDecoder.h"

namespace bramblewick::art {
namespace {

TEST(ArtRaster, CircleEdgesAreAntiAliased) {
    Image image(64, 64);
    Canvas canvas(image);
    // A radius of 20.3 puts the edge near x = 11.7 and x = 52.3 on the middle row. Both fall
    // inside a pixel, so each side should give a partly covered one.
    canvas.Fill(Circle({32, 32}, 20.3f), Hex(0xFF0000));
    EXPECT_FLOAT_EQ(image.AlphaAt(32, 32), 1.0f);
    EXPECT_FLOAT_EQ(image.AlphaAt(2, 2), 0.0f);
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const float a = image.AlphaAt(x, 32);
        if (a > 0.05f && a < 0.95f) ++partial;
    }
    EXPECT_GE(partial, 2) << "the edge should blend over about a pixel";
}

TEST(ArtRaster, DesignUnitsScaleWithTheCanvas) {
    Image small(50, 50);
    Image large(200, 200);
    // The same design circle lands at pixel 25 with scale 0.5 and at pixel 100 with scale 2.
    Canvas(small, 0.5f, {0, 0}).Fill(Circle({50, 50}, 40), Hex(0x00FF00));
    Canvas(large, 2.0f, {0, 0}).Fill(Circle({50, 50}, 40), Hex(0x00FF00));
    EXPECT_GT(small.AlphaAt(25, 25), 0.99f);
    EXPECT_GT(large.AlphaAt(100, 100), 0.99f);
    EXPECT_LT(large.AlphaAt(100, 15), 0.01f);  // 42.5 units from the centre in design space
}

TEST(ArtRaster, PngRoundTripsThroughAnIndependentReader) {
    Image image(37, 23);
    Canvas canvas(image);
    // The gradient changes both colour and alpha from row to row, so swapped channels or rows
    // would show up in the comparison.
    canvas.Fill(RoundBox({18, 11}, {14, 8}, 4), VerticalGradient(0, Hex(0x336699), 23, Hex(0xFFCC00, 0.5f)));
    canvas.Soft(Circle({30, 6}, 5), Hex(0xFFFFFF, 0.7f), 2);
    const std::vector<uint8_t> expected = image.ToRgba8();
    const testing::DecodedPng decoded = testing::DecodePng(EncodePng(image));
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 23);
    // Both sides are already 8-bit, so rounding from float cannot cause a difference.
    EXPECT_EQ(decoded.rgba, expected);
}

TEST(ArtRaster, SubtractAndIntersectCarveShapes) {
    Image image(40, 40);
    Canvas canvas(image);
    // This leaves a ring between radii 8 and 16. The point (20, 8) is 12 from the centre, inside
    // the ring.
    canvas.Fill(Subtract(Circle({20, 20}, 16), Circle({20, 20}, 8)), Hex(0x000000));
    EXPECT_LT(image.AlphaAt(20, 20), 0.01f);
    EXPECT_GT(image.AlphaAt(20, 8), 0.99f);
    Image other(40, 40);
    // The circles span x = 4 to 24 and 16 to 36 on the middle row, so they share 16 to 24. The
    // point at x = 8 is in the left one alone.
    Canvas(other).Fill(Intersect(Circle({14, 20}, 10), Circle({26, 20}, 10)), Hex(0x000000));
    EXPECT_GT(other.AlphaAt(20, 20), 0.99f);
    EXPECT_LT(other.AlphaAt(8, 20), 0.01f);
}

}  // namespace
}  // namespace bramblewick::art
