/*
 * Paints the board's pictures from shapes, laid on each image from back to front, so the order of
 * the calls decides what covers what. Tiles, clouds, slots and rings are described in design units
 * (180, 320 or 100 across) that DesignCanvas scales to the requested size; the two bubbles are
 * laid out from their pixel size. Random details come from a generator seeded with the variation,
 * so the same arguments give the same picture. An extra random draw shifts every later one from
 * that generator.
 */
#include "content/art/Board.h"

#include "content/art/CreatureKit.h"

namespace bramblewick::art {

namespace {

// The scale is pixels per design unit, taken from the width alone: a tile 90 pixels wide gets 0.5,
// one 360 wide gets 2.
Canvas DesignCanvas(Image& image, float designWidth) {
    return Canvas(image, static_cast<float>(image.Width()) / designWidth, {0.0f, 0.0f});
}

// Draws three blades from almost one root. y grows downward, so the tips have negative offsets:
// for size 10 they lie at (-4.5, -7.5), (0, -10) and (4.5, -7.5).
void DrawTuft(Canvas& c, V2 base, float size, Color color) {
    for (int i = -1; i <= 1; ++i) {
        const V2 tip = base + V2{static_cast<float>(i) * size * 0.45f, -size * (i == 0 ? 1.0f : 0.75f)};
        c.Fill(Curve(base + V2{static_cast<float>(i) * size * 0.15f, 0}, Lerp(base, tip, 0.5f) + V2{static_cast<float>(i) * size * 0.05f, 0}, tip,
                     size * 0.14f, size * 0.03f),
               color);
    }
}

}  // namespace

Image DrawTile(int variation, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 180.0f);
    const float ink = 3.5f;
    const Color outline = Hex(0x2F3A22);
    // Earth slab seen a little from above: the side shows below the mossy top.
    const Shape slab = RoundBox({90, 96}, {80, 78}, 30);
    DrawFlat(c, slab, Hex(0x7A5236), outline, ink);
    // Clipping to the slab keeps the dark front within its outline. The front spans y 126 to 174,
    // but the top drawn later reaches down to about 152, so only the strip below that stays
    // visible.
    c.Fill(Intersect(slab, RoundBox({90, 150}, {80, 24}, 20)), Hex(0x5E3E2A));
    const Color mossColor = variation == 0 ? Hex(0x86C95E) : Hex(0x74B552);
    const Shape top = Scallop(RoundBox({90, 84}, {76, 68}, 28), {90, 84}, 3.0f, 28, 0.0f);
    const Material moss = MakeMaterial(mossColor, outline);
    DrawPart(c, top, moss, ink, PartStyle{.gloss = false, .shadeDepth = 0.05f});
    // Soft dapples of light and darker moss.
    Random rng(static_cast<uint64_t>(variation) * 7919u + 17u);
    // Pulled in by 6 units so that dapples near the rim don't paint over the top's outline.
    const Shape inside = Offset(top, -6);
    for (int i = 0; i < 10; ++i) {
        // Inside braces x is drawn before y by the language's rules. As plain function arguments
        // the two calls could run in either order and change the picture.
        const V2 p{rng.Range(28, 152), rng.Range(28, 140)};
        const float r = rng.Range(7, 15);
        c.Soft(Intersect(Ellipse(p, {r, r * 0.7f}), inside), (i % 2 ? moss.light : moss.shade).WithAlpha(0.45f), 3);
    }
    c.Soft(Intersect(Ellipse({70, 58}, {40, 22}), inside), Hex(0xFFF6C8).WithAlpha(0.22f), 10);
    for (int i = 0; i < 4; ++i) {
        const V2 p{rng.Range(30, 150), rng.Range(40, 136)};
        DrawTuft(c, p, rng.Range(9, 13), Scale(mossColor, 0.72f));
    }
    // A few small flowers and pebbles.
    const V2 flower{rng.Range(36, 70), rng.Range(110, 130)};
    DrawFlower(c, flower, 6, variation == 0 ? Hex(0xFFF4DC) : Hex(0xF7A8C4), palette::HONEY, 5, 0.3f, 1.6f);
    DrawFlat(c, Ellipse({rng.Range(110, 146), rng.Range(118, 134)}, {6, 4}), Hex(0xC8C0B0), outline, 1.6f);
    return image;
}

// Uses the same slab and top boxes as DrawTile, so a tile keeps its place and size when its locked
// look is swapped for the open one. Nothing is random here; the variation only picks the stone
// colour.
Image DrawLockedTile(int variation, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 180.0f);
    const float ink = 3.5f;
    const Color outline = Hex(0x2E2A2A);
    const Shape slab = RoundBox({90, 96}, {80, 78}, 30);
    DrawFlat(c, slab, Hex(0x5E4E46), outline, ink);
    c.Fill(Intersect(slab, RoundBox({90, 150}, {80, 24}, 20)), Hex(0x463A34));
    const Shape top = RoundBox({90, 84}, {76, 68}, 28);
    DrawPart(c, top, MakeMaterial(variation == 0 ? Hex(0x9A8E84) : Hex(0x8E8278), outline), ink, PartStyle{.gloss = false, .shadeDepth = 0.05f});
    // Cracked flagstones.
    const Shape inside = Offset(top, -5);
    // The second and third cracks start at (70, 80) and (92, 60), which are points of the first,
    // so they read as branches of it.
    for (const auto& line : std::vector<std::vector<V2>>{{{20, 70}, {70, 80}, {92, 60}, {160, 66}}, {{70, 80}, {80, 150}}, {{92, 60}, {96, 18}},
                                                         {{80, 120}, {160, 112}}}) {
        c.Fill(Intersect(Stroke(line, 1.6f, 1.6f), inside), Hex(0x6E625A));
    }
    // Brambles grown across it.
    const Material vine = MakeMaterial(Hex(0x5E7A3A), outline);
    const Shape v1 = Spline({{6, 130}, {50, 104}, {96, 118}, {140, 84}, {176, 92}}, 5, 4);
    const Shape v2 = Spline({{20, 30}, {60, 56}, {110, 40}, {168, 64}}, 4.5f, 3.5f);
    // Unlike the cracks, the vines aren't clipped to the tile: the lower one runs from x 6 to 176,
    // past the slab's 10 to 170.
    for (const Shape& v : {v2, v1}) DrawPart(c, v, vine, 2.5f, PartStyle{.gloss = false});
    // Each thorn is a triangle 8 units wide at the vine with its tip 10 units above.
    for (V2 p : {V2{36, 112}, V2{78, 110}, V2{120, 100}, V2{156, 86}, V2{44, 48}, V2{90, 48}, V2{136, 52}}) {
        DrawFlat(c, Polygon({p + V2{-4, 0}, p + V2{4, 0}, p + V2{0, -10}}), Hex(0x8E6A4A), outline, 1.5f);
    }
    DrawLeaf(c, {96, 118}, {112, 140}, 7, MakeMaterial(palette::LEAF, outline), 2.2f);
    DrawLeaf(c, {60, 56}, {46, 76}, 6, MakeMaterial(palette::LEAF, outline), 2.2f);
    DrawBerries(c, {140, 84}, 5.5f, Hex(0x7B4B94), 2, 0.3f, 2.4f);
    // A small padlock in the middle.
    const Material lock = MakeMaterial(Hex(0xD8A845), outline);
    // The shackle is the upper half circle, as y grows downward. Its outline is the same arc grown
    // by the ink width and painted first; the lock's body comes later and covers both ends at y
    // 78.
    c.Fill(Offset(Arc({90, 78}, 12, PI, 2.0f * PI, 5), ink), outline);
    c.Fill(Arc({90, 78}, 12, PI, 2.0f * PI, 5), Hex(0xB8B0A8));
    DrawPart(c, RoundBox({90, 92}, {18, 15}, 4), lock, ink, PartStyle{.rim = false});
    c.Fill(Circle({90, 89}, 3.5f), outline);
    c.Fill(Capsule({90, 90}, {90, 98}, 1.8f), outline);
    return image;
}

Image DrawTileHighlight(bool accepting, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 180.0f);
    const Color glow = accepting ? Hex(0xFFF08A) : Hex(0xFF5A5A);
    const Shape frame = RoundBox({90, 86}, {76, 70}, 28);
    c.Fill(frame, glow.WithAlpha(0.2f));
    c.Glow(Shell(frame, 3), glow.WithAlpha(0.55f), 10);
    // The frame line follows the glow so that it stays crisp on top of it.
    c.Fill(Shell(frame, 3.5f), Mix(glow, palette::WHITE, 0.45f));
    for (V2 p : {V2{20, 20}, V2{160, 20}, V2{20, 152}, V2{160, 152}}) {
        // Sparkles appear only when accepting, so the two states differ by more than their colour.
        if (accepting) c.Fill(Twinkle(p, 9), palette::WHITE);
    }
    return image;
}

Image DrawCloud(int variant, int width, int height) {
    Image image(width, height);
    Canvas c = DesignCanvas(image, 320.0f);
    // The height in design units follows the image's proportions: 640 by 320 pixels gives 160,
    // which puts the base line at 115.2.
    const float h = 320.0f * static_cast<float>(height) / static_cast<float>(width);
    const float base = h * 0.72f;
    std::vector<Shape> puffs = {RoundBox({160, base}, {130, 24}, 24)};
    Random rng(static_cast<uint64_t>(variant) * 104729u + 3u);
    // An even variant gets four puffs and an odd positive one five, so the division by count - 1
    // below never meets zero.
    const int count = 4 + variant % 2;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // The sine makes the middle puffs the largest: before the random part the radius is 30 at
        // both ends and, with four puffs, about 52.5 at the inner two. Each centre is raised by
        // 0.55 of the radius, so larger puffs also stand higher.
        const float r = 30 + 26 * std::sin(t * PI) + rng.Range(-6, 6);
        puffs.push_back(Circle({50 + t * 220 + rng.Range(-8, 8), base - r * 0.55f}, r));
    }
    const Shape cloud = SmoothUnion(puffs, 14);
    c.Soft(Translate(cloud, {4, 8}), Hex(0x6A8AA8).WithAlpha(0.18f), 6);
    c.Fill(Offset(cloud, 2.5f), Hex(0xC8DCEE));
    c.Fill(cloud, VerticalGradient(base - 80, Hex(0xFFFFFF), base + 24, Hex(0xE2EEF8)));
    // Taking away a copy moved up and to the left leaves a crescent along the lower right edge,
    // which becomes the shaded side.
    c.Soft(Subtract(cloud, Translate(cloud, {-6, -10})), Hex(0xC4D8EC).WithAlpha(0.8f), 3);
    return image;
}

Image DrawCapacitySlot(bool inUse, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 100.0f);
    const Color outline = palette::INK;
    DrawPart(c, Circle({50, 52}, 40), MakeMaterial(Hex(0x8A5A3C), outline), 5, PartStyle{.gloss = false});
    c.Fill(Circle({50, 52}, 30), Hex(0x4A3020));
    if (inUse) {
        c.Soft(Circle({50, 52}, 30), Hex(0xB8F08A).WithAlpha(0.6f), 8);
        DrawLeaf(c, {34, 70}, {68, 32}, 15, MakeMaterial(Hex(0x7DDA5A), outline), 4);
        c.Fill(Twinkle({70, 30}, 9), palette::WHITE);
    } else {
        // A free slot keeps a slightly smaller, dark leaf in nearly the same place, so filling it
        // seems to light the leaf up.
        c.Fill(Leaf({36, 68}, {66, 34}, 12), Hex(0x6A4A34));
    }
    return image;
}

// The parts share one centre and one design space, so images of equal size line up when stacked.
// The fill is 11 wide in a groove of 12 at the same radius of 35, which leaves a thin dark margin
// around it.
Image DrawProgressRing(RingPart part, int size) {
    Image image(size, size);
    Canvas c = DesignCanvas(image, 100.0f);
    const V2 center{50, 50};
    switch (part) {
        case RingPart::Back:
            c.Fill(Circle(center, 44), palette::INK.WithAlpha(0.85f));
            c.Fill(Ring(center, 35, 12), Hex(0x2A1A24));
            c.Fill(Circle(center, 27), Hex(0xFFF4DC).WithAlpha(0.95f));
            break;
        case RingPart::Fill:
        case RingPart::FillRed: {
            const bool red = part == RingPart::FillRed;
            const Shape ring = Ring(center, 35, 11);
            c.Fill(ring, VerticalGradient(14, red ? Hex(0xFF9A5A) : Hex(0xA8F06A), 86, red ? Hex(0xE0404E) : Hex(0x4FB04A)));
            c.Fill(Intersect(Ring(center, 37, 3), ring), palette::WHITE.WithAlpha(0.45f));
            break;
        }
        case RingPart::Edge:
        case RingPart::EdgeRed: {
            const bool red = part == RingPart::EdgeRed;
            const Color rim = red ? Hex(0xE8404E) : Hex(0xC89A5A);
            c.Fill(Ring(center, 43, 5), rim);
            c.Fill(Ring(center, 28, 3), rim);
            c.Fill(Ring(center, 44.5f, 1.5f), Lighter(rim, 0.5f));
            if (red) {
                // The sparkles sit on the diagonals, at -45, 45, 135 and 225 degrees.
                for (int i = 0; i < 4; ++i) c.Fill(Twinkle(center + Polar(static_cast<float>(i) * PI * 0.5f - PI * 0.25f, 44), 7), Hex(0xFFE36A));
            }
            break;
        }
    }
    return image;
}

Image DrawPointsBubble(bool booster, int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The margin of 5 pixels leaves room for the outline of 4. The corner radius equals half the
    // pill's height, so the ends are half circles: a height of 60 gives 25 for both.
    const Shape pill = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f - 5, h * 0.5f - 5}, h * 0.5f - 5);
    const Color fill = booster ? Hex(0xFFE4D8) : Hex(0xFFF4DC);
    DrawPart(c, pill, MakeMaterial(fill, booster ? Hex(0x8E2F45) : palette::INK), 4, PartStyle{.rim = false, .shadeDepth = 0.18f});
    return image;
}

Image DrawBoosterBubble(int width, int height) {
    Image image(width, height);
    Canvas c(image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The tail starts inside the body so that the union has no gap: at a height of 100 the body
    // spans y 5 to 79 and the tail 75 to 95. The blend of 4 rounds the joint.
    const Shape body = SmoothUnion(RoundBox({w * 0.5f, h * 0.42f}, {w * 0.5f - 5, h * 0.42f - 5}, h * 0.3f),
                                   Polygon({{w * 0.42f, h * 0.75f}, {w * 0.58f, h * 0.75f}, {w * 0.5f, h - 5}}), 4);
    DrawPart(c, body, MakeMaterial(Hex(0xFFF4DC)), 4, PartStyle{.rim = false, .shadeDepth = 0.12f});
    return image;
}

}  // namespace bramblewick::art
