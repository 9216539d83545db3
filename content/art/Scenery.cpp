/*
 * Paints the two backdrops and the title plaque by laying shapes on a Canvas from back to front,
 * so a later call covers an earlier one. Coordinates belong to a fixed design space with y growing
 * downwards, and the Canvas scale fits them to the requested width. Helpers for trees, bushes and
 * fireflies draw from a generator passed by reference. Its seeds are fixed, so the order and
 * number of random draws are part of the picture.
 */
#include "content/art/Scenery.h"

#include "content/art/CreatureKit.h"

namespace bramblewick::art {

namespace {

// A rounded treetop made of overlapping puffs.
Shape Canopy(V2 center, float radius, Random& rng) {
    // The large core fills the middle, so the smaller puffs around it leave no hole.
    std::vector<Shape> puffs = {Circle(center, radius * 0.8f)};
    for (int i = 0; i < 6; ++i) {
        // Steps of 36 degrees from -180 to 0 put the six puffs around the upper half, since
        // negative angles point up here.
        const float a = -PI + static_cast<float>(i) * PI / 5.0f;
        puffs.push_back(Circle(center + Polar(a, radius * 0.55f) * V2{1.0f, 0.7f}, radius * rng.Range(0.45f, 0.6f)));
    }
    return SmoothUnion(puffs, radius * 0.15f);
}

// Draws undergrowth, then trees from left to right, each overlapping the one before. The count
// must be at least 2, since the spacing divides by count - 1. The scallop centre lies 2600 units
// below the ground line, so 150 bumps around a full circle become shallow waves about 110 units
// wide along the top edge.
void TreeLine(Canvas& c, Random& rng, float baseY, float height, float radius, Color color, Color trunk, int count, float width) {
    const Color rim = Lighter(color, 0.18f);
    // The undergrowth at the trees' feet, scalloped so the line never reads as a wall.
    c.Fill(Scallop(RoundBox({width * 0.5f, baseY + 200}, {width * 0.7f, 220}, 10), {width * 0.5f, baseY + 2600}, 10, 150, 0.0f), color);
    for (int i = 0; i < count; ++i) {
        // Nine trees over 1080 units stand 135 apart, each shifted by up to 40.5. The first and
        // last are centred near the picture's edges.
        const float x = (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) * width / static_cast<float>(count - 1);
        const float r = radius * rng.Range(0.8f, 1.2f);
        const float top = baseY - height * rng.Range(0.75f, 1.1f);
        // The trunk is moved down by half a radius, so its upper end is hidden under the treetop
        // painted next.
        c.Fill(RoundBox({x, (top + baseY) * 0.5f + r * 0.5f}, {r * 0.12f, (baseY - top) * 0.5f}, r * 0.05f), trunk);
        const Shape tree = Canopy({x, top}, r, rng);
        c.Fill(tree, color);
        // Removing a copy shifted down and to the left leaves a light crescent along the upper
        // right edge.
        c.Fill(Subtract(tree, Translate(tree, {-radius * 0.12f, radius * 0.16f})), rim);
    }
}

void Bush(Canvas& c, V2 base, float size, Color color, Random& rng, bool berries) {
    const float ink = size * 0.045f;
    const Shape bush = Scallop(SmoothUnion({Circle(base + V2{-size * 0.45f, -size * 0.35f}, size * 0.45f), Circle(base + V2{size * 0.1f, -size * 0.55f}, size * 0.55f),
                                            Circle(base + V2{size * 0.6f, -size * 0.3f}, size * 0.42f), RoundBox(base + V2{0, -size * 0.1f}, {size, size * 0.2f}, size * 0.15f)},
                                           size * 0.15f),
                               base + V2{0, -size * 0.4f}, size * 0.05f, 26, 0.0f);
    DrawPart(c, bush, MakeMaterial(color, Hex(0x22301E)), ink, PartStyle{.gloss = false, .shadeDepth = 0.2f});
    // A bush without berries takes nothing from the generator, so switching the flag changes the
    // random details drawn afterwards.
    if (!berries) return;
    for (int i = 0; i < 5; ++i) {
        // Braces evaluate left to right, which fixes that x is drawn before y; plain call
        // arguments would not guarantee it.
        const V2 p = base + V2{rng.Range(-size * 0.8f, size * 0.8f), rng.Range(-size * 0.85f, -size * 0.2f)};
        // Keeps berries clear of the outline: for size 260 the point must lie at least 20.8 units
        // inside. Rejected points are not retried, so a bush may carry fewer than five clusters.
        if (bush.Distance(p) > -size * 0.08f) continue;
        DrawBerries(c, p, size * 0.07f, i % 2 ? palette::BERRY : palette::PLUM, 3, rng.Range(-0.5f, 0.5f), ink * 0.6f);
    }
}

void Fern(Canvas& c, V2 base, float size, float lean, Color color) {
    for (int f = -2; f <= 2; ++f) {
        // Five fronds fan out around straight up, 0.38 radians apart, and lean tilts the whole
        // fan.
        const float a = -PI * 0.5f + lean + static_cast<float>(f) * 0.38f;
        // The outermost fronds, with f at -2 or 2, reach 76 percent of the full size.
        const V2 tip = base + Polar(a, size * (1.0f - std::abs(static_cast<float>(f)) * 0.12f));
        // The control point is pushed sideways so that left fronds bow left and the others bow
        // right.
        const V2 ctrl = Lerp(base, tip, 0.5f) + Polar(a + PI * 0.5f, size * 0.12f * (f < 0 ? -1.0f : 1.0f));
        c.Fill(Curve(base, ctrl, tip, size * 0.035f, size * 0.01f), Scale(color, 0.7f));
        // Leaflets start at one eighth of the stem and stop at seven eighths, leaving root and tip
        // bare.
        for (int i = 1; i < 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            const V2 p = BezierAt(base, ctrl, tip, t);
            // Leaflets shorten towards the tip, down to about 39 percent of the starting length at
            // the last pair.
            const float len = size * 0.16f * (1.0f - t * 0.7f);
            for (float side : {-1.0f, 1.0f}) c.Fill(Leaf(p, p + Polar(a + side * 1.0f, len), len * 0.28f), color);
        }
    }
}

void Fireflies(Canvas& c, Random& rng, Box area, int count) {
    for (int i = 0; i < count; ++i) {
        // Takes two draws for the position and one for the radius, so each firefly advances the
        // shared generator by three.
        const V2 p{rng.Range(area.x0, area.x1), rng.Range(area.y0, area.y1)};
        const float r = rng.Range(3, 6);
        c.Glow(Circle(p, r), Hex(0xFFF3A0).WithAlpha(0.4f), r * 4);
        c.Fill(Circle(p, r * 0.6f), Hex(0xFFFBE0));
    }
}

void SunRays(Canvas& c, V2 origin, float length, int count, float spread, float angle) {
    for (int i = 0; i < count; ++i) {
        // Centres the fan on angle: five rays with a spread of 0.12 sit at offsets from -0.24 to
        // 0.24.
        const float a = angle + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spread;
        // The two near corners have radius 0 and coincide with the origin, so the ray is a wedge
        // 0.1 radians wide.
        c.Soft(Polygon({origin + Polar(a - 0.03f, 0), origin + Polar(a - 0.05f, length), origin + Polar(a + 0.05f, length), origin + Polar(a + 0.03f, 0)}),
               Hex(0xFFF6D0).WithAlpha(0.16f), 20);
    }
}

}  // namespace

// Only the width sets the scale, so the full scene shows when the height keeps the 1080 by 1920
// proportion. A width of 540 halves every design unit.
Image DrawBackdrop(Backdrop which, int width, int height) {
    Image image(width, height);
    const float w = 1080.0f;
    const float h = 1920.0f;
    Canvas c(image, static_cast<float>(width) / w, {0, 0});
    // One generator serves the trees, bushes, flowers and fireflies of a backdrop in turn; an
    // extra draw early on alters everything after it.
    Random rng(which == Backdrop::Board ? 101u : 202u);
    // Extends 10 units past the picture on each side, so the edge of the fill stays out of view.
    const Shape all = RoundBox({w * 0.5f, h * 0.5f}, {w * 0.5f + 10, h * 0.5f + 10}, 0);
    if (which == Backdrop::Board) {
        c.Fill(all, VerticalGradient(0, Hex(0xFCE6C0), 620, Hex(0xD8EEC8)));
        c.Soft(Circle({820, 170}, 110), Hex(0xFFF8E0).WithAlpha(0.9f), 60);
        // The far row is paler and comes first, so the darker, nearer row overlaps it.
        TreeLine(c, rng, 520, 200, 90, Hex(0xA8CDA8), Hex(0x8AAE98), 9, w);
        TreeLine(c, rng, 640, 220, 110, Hex(0x7DB07A), Hex(0x5E8A64), 7, w);
        // The clearing where the board sits.
        const Shape meadow = Scallop(RoundBox({w * 0.5f, 1300}, {w, 700}, 300), {w * 0.5f, 9000}, 9, 260, 0.0f);
        // The copy raised by 10 units must come before the meadow, which then covers all but a
        // soft dark edge along the top.
        c.Soft(Translate(meadow, {0, -10}), Hex(0x5E9A50).WithAlpha(0.5f), 8);
        c.Fill(meadow, VerticalGradient(620, Hex(0x9FD47A), 1900, Hex(0x6FAE52)));
        c.Soft(Ellipse({w * 0.5f, 1100}, {560, 420}), Hex(0xC8EA9A).WithAlpha(0.55f), 160);
        // A separate generator keeps the 420 draws for grass from shifting the bushes, flowers and
        // fireflies.
        Random grass(7);
        for (int i = 0; i < 140; ++i) {
            const V2 p{grass.Range(0, w), grass.Range(700, h)};
            // Tufts grow towards the bottom to suggest depth: the factor is 0.9 at y = 960 and 1.2
            // at 1920.
            const float s = grass.Range(10, 20) * (0.6f + p.y / h * 0.6f);
            for (int k = -1; k <= 1; ++k) {
                c.Fill(Curve(p + V2{static_cast<float>(k) * s * 0.2f, 0}, p + V2{static_cast<float>(k) * s * 0.3f, -s * 0.6f},
                             p + V2{static_cast<float>(k) * s * 0.55f, -s}, s * 0.1f, s * 0.02f),
                       Hex(0x5E9A44).WithAlpha(0.55f));
            }
        }
        SunRays(c, {180, -80}, 1500, 5, 0.12f, 1.05f);
        // Framing foliage at the sides and bottom; the middle stays calm for the board.
        Fern(c, {40, 860}, 200, 0.5f, Hex(0x5DA848));
        Fern(c, {1050, 900}, 190, -0.5f, Hex(0x4F9A40));
        Bush(c, {-20, 1840}, 260, Hex(0x4F9A40), rng, true);
        Bush(c, {1110, 1860}, 280, Hex(0x5DA848), rng, true);
        Bush(c, {540, 1990}, 240, Hex(0x56A044), rng, false);
        DrawMushroom(c, {230, 1860}, 90, Hex(0xE8584F), -0.15f, 6);
        DrawMushroom(c, {300, 1880}, 60, Hex(0xF0A13C), 0.2f, 5);
        DrawMushroom(c, {860, 1850}, 70, Hex(0xE8584F), 0.15f, 5);
        for (V2 p : {V2{130, 1620}, V2{950, 1640}, V2{70, 1200}, V2{1010, 1260}}) {
            DrawFlower(c, p, 18, rng.Unit() < 0.5f ? Hex(0xF7A8C4) : Hex(0xFFF4DC), palette::HONEY, 5, rng.Range(0, 1), 4);
        }
        Fireflies(c, rng, {40, 700, 1040, 1800}, 26);
    } else {
        c.Fill(all, VerticalGradient(0, Hex(0xF8C8A8), 900, Hex(0xFCEFD0)));
        c.Soft(Circle({540, 560}, 240), Hex(0xFFF8E0).WithAlpha(0.9f), 120);
        // Two fans of nine rays, one down and one up, together make a ring. Each spans 2.72
        // radians, which leaves a gap of about 0.42 at the sides, close to the 0.34 between rays.
        SunRays(c, {540, 560}, 1100, 9, 0.34f, PI * 0.5f);
        SunRays(c, {540, 560}, 1100, 9, 0.34f, -PI * 0.5f);
        TreeLine(c, rng, 900, 260, 100, Hex(0xB4C8B0), Hex(0x9AB0A0), 9, w);
        c.Fill(Union(Ellipse({160, 1060}, {420, 200}), Ellipse({900, 1080}, {460, 220})), Hex(0xA4C49A));
        // The great old tree of Bramblewick.
        const Material bark = MakeMaterial(Hex(0x7A5236), Hex(0x2E2018));
        const Shape trunk = SmoothUnion({RoundBox({540, 1000}, {90, 360}, 60), Ellipse({540, 1330}, {220, 70}),
                                         Curve({500, 820}, {400, 700}, {300, 640}, 36, 18), Curve({580, 780}, {690, 690}, {800, 660}, 34, 16)},
                                        40);
        DrawPart(c, trunk, bark, 8, PartStyle{.gloss = false, .shadeDepth = 0.06f});
        // The crown is painted over the trunk, so it hides the joints of the boughs. The three
        // treetops are built in list order and use 18 draws.
        const Shape crown = SmoothUnion({Canopy({540, 520}, 300, rng), Canopy({300, 620}, 200, rng), Canopy({790, 610}, 210, rng)}, 60);
        DrawPart(c, crown, MakeMaterial(Hex(0x6DAE5A), Hex(0x22301E)), 8, PartStyle{.gloss = false, .shadeDepth = 0.1f});
        // Leafy clumps give the crown its volume.
        for (V2 p : {V2{420, 380}, V2{620, 360}, V2{250, 560}, V2{790, 540}, V2{520, 560}, V2{360, 700}, V2{700, 700}}) {
            // Clipping to the crown shrunk by 10 units keeps the shading away from the crown's
            // edge.
            const Shape clump = Intersect(Scallop(Circle(p, 80), p, 6, 12, 0.0f), Offset(crown, -10));
            // The copy shifted up and left leaves a dark crescent at the lower right; the next
            // line does the opposite for a light one.
            c.Fill(Subtract(clump, Translate(clump, {-14, -18})), Hex(0x4E8A44).WithAlpha(0.55f));
            c.Fill(Subtract(clump, Translate(clump, {12, 16})), Hex(0x9AD27E).WithAlpha(0.7f));
        }
        for (int i = 0; i < 14; ++i) {
            const V2 p{rng.Range(260, 820), rng.Range(320, 760)};
            // Accepts only points at least 40 units inside the crown; a rejected point skips its
            // rotation draw too.
            if (crown.Distance(p) > -40) continue;
            DrawBerries(c, p, 12, i % 2 ? palette::BERRY : palette::PLUM, 3, rng.Range(-0.6f, 0.6f), 4);
        }
        // A round door with a warm light.
        const Shape door = Intersect(Circle({540, 1210}, 80), RoundBox({540, 1230}, {90, 90}, 4));
        // The frame is the door grown by 10 units, and painting the door over it leaves just the
        // rim.
        c.Fill(Offset(door, 10), Hex(0x2E2018));
        c.Fill(door, Hex(0xB8753A));
        c.Fill(Circle({580, 1220}, 9), palette::GOLD);
        c.Glow(Circle({470, 1080}, 22), Hex(0xFFE48A).WithAlpha(0.6f), 40);
        c.Fill(Circle({470, 1080}, 22), Hex(0xFFE48A));
        c.Fill(RoundBox({w * 0.5f, 1640}, {w, 330}, 200), VerticalGradient(1320, Hex(0x9FD47A), 1920, Hex(0x6FAE52)));
        // The path's half width grows from 60 at the door to 180 beyond the bottom edge, which
        // makes it seem to approach the viewer.
        c.Fill(Curve({540, 1320}, {470, 1620}, {580, 1940}, 60, 180), Hex(0xE8D2A0));
        Bush(c, {80, 1500}, 240, Hex(0x4F9A40), rng, true);
        Bush(c, {1000, 1520}, 250, Hex(0x5DA848), rng, true);
        Bush(c, {-40, 1920}, 300, Hex(0x56A044), rng, true);
        Bush(c, {1120, 1930}, 300, Hex(0x4F9A40), rng, true);
        Fern(c, {300, 1500}, 150, 0.3f, Hex(0x5DA848));
        Fern(c, {800, 1520}, 150, -0.3f, Hex(0x5DA848));
        DrawMushroom(c, {380, 1760}, 80, Hex(0xE8584F), -0.1f, 6);
        DrawMushroom(c, {720, 1780}, 64, Hex(0xF0A13C), 0.2f, 5);
        Fireflies(c, rng, {40, 300, 1040, 1800}, 34);
    }
    return image;
}

// Uses a design space 900 units wide with the board centred at y = 180, so a width to height ratio
// of 5 to 2 centres it vertically.
Image DrawTitlePlaque(int width, int height) {
    Image image(width, height);
    Canvas c(image, static_cast<float>(width) / 900.0f, {0, 0});
    const float ink = 7;
    const Material wood = MakeMaterial(Hex(0x9A6640));
    const Shape board = RoundBox({450, 180}, {400, 120}, 60);
    c.Soft(Translate(board, {0, 14}), palette::SHADOW.WithAlpha(0.3f), 10);
    DrawPart(c, board, wood, ink, PartStyle{.gloss = false, .shadeDepth = 0.1f});
    // The groove is 6 units wide, from 15 to 21 inside the edge. The panel starts at 24, so 3
    // units of wood remain between them.
    c.Fill(Shell(Offset(board, -18), 3), Hex(0x5A3420).WithAlpha(0.8f));
    c.Fill(Offset(board, -24), VerticalGradient(80, Hex(0xB07A4E), 290, Hex(0x8E5C38)));
    // Vines, leaves and berries over the corners.
    const Material vine = MakeMaterial(Hex(0x5E8A3A));
    DrawPart(c, Spline({{40, 110}, {120, 60}, {220, 70}, {300, 40}}, 7, 4), vine, 4, PartStyle{.gloss = false});
    DrawPart(c, Spline({{860, 250}, {780, 310}, {680, 300}, {600, 330}}, 7, 4), vine, 4, PartStyle{.gloss = false});
    Random rng(99);
    // These points follow the two vines. Each leaf rises 38 units and tilts by up to 30 to either
    // side.
    for (V2 p : {V2{90, 78}, V2{170, 60}, V2{250, 58}, V2{820, 290}, V2{730, 308}, V2{650, 318}}) {
        DrawLeaf(c, p, p + V2{rng.Range(-30, 30), -38}, 13, MakeMaterial(rng.Unit() < 0.5f ? palette::LEAF : Hex(0x8BCB6A)), 4);
    }
    DrawBerries(c, {60, 130}, 16, palette::BERRY, 3, -0.3f, 5);
    DrawBerries(c, {840, 230}, 16, palette::PLUM, 3, 0.4f, 5);
    DrawFlower(c, {300, 44}, 22, Hex(0xF7A8C4), palette::HONEY, 5, 0.2f, 5);
    DrawFlower(c, {600, 334}, 20, palette::CREAM, palette::HONEY, 5, 0.5f, 5);
    return image;
}

}  // namespace bramblewick::art
