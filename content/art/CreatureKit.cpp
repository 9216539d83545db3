/*
 * Draws ornaments such as leaves, berries, crowns, horns and antlers onto a Canvas supplied by the
 * caller. Shapes are built from a few points and sizes and painted back to front, so the order of
 * the draw calls decides what overlaps what. Larger ornaments reuse smaller ones: the crown calls
 * the leaf, berry and flower functions, and the berries call the leaf. Nothing is remembered
 * between calls except in the random generator that the caller hands to the motes. Y grows
 * downwards, so a negative y offset points up.
 */
#include "content/art/CreatureKit.h"

namespace bramblewick::art {

void DrawLeaf(Canvas& c, V2 base, V2 tip, float halfWidth, const Material& m, float ink) {
    const Shape leaf = Leaf(base, tip, halfWidth);
    DrawPart(c, leaf, m, ink, PartStyle{.rim = false, .gloss = false, .shadeDepth = 0.25f});
    const V2 mid = Lerp(base, tip, 0.5f);
    const V2 n = Normalize(V2{-(tip - base).y, (tip - base).x});
    // The vein stops short of both ends (8% and 85% of the length) and thins from 0.35 to 0.12 of
    // the ink width. Its control point sits 12% of halfWidth off the centre line, which gives it a
    // slight bend. For a leaf pointing straight up, n is (1, 0), so the bend goes right.
    c.Fill(Curve(Lerp(base, tip, 0.08f), mid + n * (halfWidth * 0.12f), Lerp(base, tip, 0.85f), ink * 0.35f, ink * 0.12f),
           m.shade);
}

// Supports three layouts: a count of 1 or less gives one berry, 2 gives a pair, and anything
// higher gives exactly three. The offsets turn about center by angle, so the cluster rotates as a
// unit while its centre stays put.
void DrawBerries(Canvas& c, V2 center, float radius, Color color, int count, float angle, float ink) {
    const Material m = MakeMaterial(color);
    std::vector<V2> spots;
    if (count <= 1) {
        spots = {center};
    } else if (count == 2) {
        spots = {center + Rotate(V2{-radius * 0.85f, 0.0f}, angle), center + Rotate(V2{radius * 0.85f, radius * 0.1f}, angle)};
    } else {
        // The upper berry comes last in the list, so it is painted over the two lower ones.
        spots = {center + Rotate(V2{-radius * 0.9f, radius * 0.35f}, angle),
                 center + Rotate(V2{radius * 0.9f, radius * 0.35f}, angle),
                 center + Rotate(V2{0.0f, -radius * 0.6f}, angle)};
    }
    // A leaf behind the cluster.
    DrawLeaf(c, center + Rotate(V2{0.0f, -radius * 0.2f}, angle), center + Rotate(V2{radius * 1.9f, -radius * 1.7f}, angle),
             radius * 0.55f, MakeMaterial(Hex(0x5DAA4A)), ink * 0.8f);
    for (V2 p : spots) {
        DrawPart(c, Circle(p, radius), m, ink * 0.8f, PartStyle{.rim = false, .gloss = false, .shadeDepth = 0.22f});
        // The highlight offset is not rotated with the cluster, so the shine stays at the upper
        // left whatever the angle.
        c.Fill(Circle(p + V2{-radius * 0.35f, -radius * 0.38f}, radius * 0.26f), palette::WHITE.WithAlpha(0.85f));
    }
}

void DrawFlower(Canvas& c, V2 center, float radius, Color petals, Color heart, int petalCount, float angle, float ink) {
    std::vector<Shape> parts;
    for (int i = 0; i < petalCount; ++i) {
        // Petals are spread evenly over a full turn: five petals stand 72 degrees apart, starting
        // at angle.
        const float a = angle + 2.0f * PI * static_cast<float>(i) / static_cast<float>(petalCount);
        parts.push_back(Circle(center + Polar(a, radius * 0.55f), radius * 0.48f));
    }
    // Joining the petals first makes DrawPart treat them as one shape, so no outlines cross where
    // petals overlap. They reach 0.55 + 0.48 = 1.03 times radius, slightly beyond the nominal
    // size.
    DrawPart(c, Union(parts), MakeMaterial(petals), ink, PartStyle{.rim = false, .shadeDepth = 0.12f, .glossSize = 0.6f});
    // Petal circles start 0.07 radius away from the centre, so the heart, drawn last, also covers
    // the gap in the middle.
    DrawPart(c, Circle(center, radius * 0.36f), MakeMaterial(heart), ink * 0.6f, PartStyle{.rim = false, .gloss = false});
}

// Draws a curved horn that narrows to 18% of its width at the tip, then lays ring bands across it.
// With rings at 0 the loop does not run and the horn stays plain.
void DrawHorn(Canvas& c, V2 base, V2 control, V2 tip, float width, const Material& m, float ink, int rings) {
    const Shape horn = Curve(base, control, tip, width, width * 0.18f);
    DrawPart(c, horn, m, ink, PartStyle{.rim = true, .gloss = false, .shadeDepth = 0.2f});
    for (int i = 1; i <= rings; ++i) {
        // The factor 0.8 keeps the rings off the thin tip. Three rings fall at t = 0.2, 0.4 and
        // 0.6.
        const float t = static_cast<float>(i) / static_cast<float>(rings + 1) * 0.8f;
        const float u = 1.0f - t;
        const V2 p = base * (u * u) + control * (2.0f * u * t) + tip * (t * t);
        // This is the derivative of the same quadratic curve, so d follows the horn's direction at
        // t and n runs straight across it.
        const V2 d = Normalize((control - base) * (2.0f * u) + (tip - control) * (2.0f * t));
        const V2 n{-d.y, d.x};
        const float w = Mix(width, width * 0.18f, t) * 0.8f;
        // Clipping to the horn keeps the bands from spilling over its edge, which matters where
        // the horn bends or narrows.
        c.Fill(Intersect(Capsule(p - n * w, p + n * w, ink * 0.28f), horn), m.shade);
    }
}

// Evaluates a quadratic Bezier curve: t = 0 gives a and t = 1 gives b. The curve is pulled towards
// control without generally passing through it; at t = 0.5 the weights are 0.25, 0.5 and 0.25.
V2 BezierAt(V2 a, V2 control, V2 b, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + control * (2.0f * u * t) + b * (t * t);
}

// Builds one main beam plus up to three tines and paints them as a single shape. The first
// returned point is the beam's own tip, followed by the tines from lowest to highest, so three
// tines give four points.
std::vector<V2> DrawAntler(Canvas& c, V2 base, float side, float length, int tines, float width, const Material& m, float ink) {
    const V2 ctrl = base + V2{side * length * 0.08f, -length * 0.62f};
    const V2 tip = base + V2{side * length * 0.55f, -length};
    std::vector<Shape> parts = {Curve(base, ctrl, tip, width, width * 0.55f)};
    std::vector<V2> tips = {tip};
    // These positions along the beam set the limit of three tines; allowing more means extending
    // this array as well as the cap in the loop.
    const float ts[] = {0.38f, 0.62f, 0.82f};
    for (int i = 0; i < std::min(tines, 3); ++i) {
        const V2 p = BezierAt(base, ctrl, tip, ts[i]);
        // Tines 0 and 2 sweep outward and tine 1 rises inward. Multiplying x by side mirrors the
        // shape, so left and right antlers match.
        const bool outward = i % 2 == 0;
        const V2 end = outward ? p + V2{side * length * 0.36f, -length * 0.12f} : p + V2{-side * length * 0.1f, -length * 0.34f};
        const V2 mid = outward ? p + V2{side * length * 0.2f, -length * 0.02f} : p + V2{-side * length * 0.02f, -length * 0.2f};
        parts.push_back(Curve(p, mid, end, width * 0.75f, width * 0.5f));
        tips.push_back(end);
    }
    // The blend radius of half the beam width rounds the forks, and a single DrawPart avoids
    // outlines where tines meet the beam.
    DrawPart(c, SmoothUnion(parts, width * 0.5f), m, ink, PartStyle{.gloss = false, .shadeDepth = 0.06f});
    return tips;
}

// baseCenter is the middle of the crown's lower edge, and height is measured upwards from it. The
// gem colour goes to the jewel, the berries or the middle flower, depending on kind.
void DrawCrown(Canvas& c, V2 baseCenter, float width, float height, CrownKind kind, Color gem, float ink) {
    const float hw = width * 0.5f;
    switch (kind) {
        case CrownKind::Gold:
        case CrownKind::Star: {
            std::vector<V2> pts = {baseCenter + V2{-hw, 0.0f}};
            const int spikes = kind == CrownKind::Gold ? 3 : 5;
            for (int i = 0; i < spikes; ++i) {
                // Each spike owns an equal slice of the width: x0 is the slice's left side and x1
                // its middle. With width 60 and three spikes, the tips sit at -20, 0 and 20.
                const float x0 = -hw + width * static_cast<float>(i) / static_cast<float>(spikes);
                const float x1 = -hw + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(spikes);
                // Integer division picks the middle spike (1 of 3, or 2 of 5), which gets the full
                // height while the others get 78%.
                const float tipH = (i == spikes / 2) ? height : height * 0.78f;
                pts.push_back(baseCenter + V2{x0 + width * 0.04f, -height * 0.38f});
                pts.push_back(baseCenter + V2{x1, -tipH});
            }
            pts.push_back(baseCenter + V2{hw - width * 0.04f, -height * 0.38f});
            pts.push_back(baseCenter + V2{hw, 0.0f});
            // The rounded band merges with the spikes into one silhouette, so the crown gets one
            // continuous outline.
            const Shape crown = SmoothUnion(Offset(Polygon(pts), -ink * 0.2f),
                                            RoundBox(baseCenter + V2{0.0f, -height * 0.12f}, V2{hw, height * 0.16f}, height * 0.08f),
                                            ink * 0.6f);
            const Material goldMat = MakeMaterial(palette::GOLD, Hex(0x5A3520));
            DrawPart(c, crown, goldMat, ink, PartStyle{.shadeDepth = 0.16f});
            for (int i = 0; i < spikes; ++i) {
                // x1 and tipH repeat the formulas used for the outline above; change both places
                // together, or the balls and stars will drift off the spike tips.
                const float x1 = -hw + width * (static_cast<float>(i) + 0.5f) / static_cast<float>(spikes);
                const float tipH = (i == spikes / 2) ? height : height * 0.78f;
                const V2 p = baseCenter + V2{x1, -tipH};
                if (kind == CrownKind::Star) {
                    DrawFlat(c, Star(p, height * 0.2f, height * 0.09f, 5, 0.0f), Hex(0xFFF2A0), Hex(0x5A3520), ink * 0.6f);
                } else {
                    DrawPart(c, Circle(p, height * 0.11f), MakeMaterial(Hex(0xFFF2C0), Hex(0x5A3520)), ink * 0.6f,
                             PartStyle{.rim = false, .gloss = false});
                }
            }
            const V2 g = baseCenter + V2{0.0f, -height * 0.14f};
            DrawPart(c, RotateAbout(RoundBox(g, V2{height * 0.13f, height * 0.13f}, height * 0.04f), g, PI * 0.25f),
                     MakeMaterial(gem, Hex(0x5A3520)), ink * 0.55f, PartStyle{.rim = false, .glossSize = 1.4f});
            break;
        }
        case CrownKind::Leaf: {
            const Material leaf = MakeMaterial(Hex(0x6DBA5C));
            for (int i = 0; i < 5; ++i) {
                // t runs from -0.5 to 0.5 in steps of 0.25. It sets both the position and the
                // lean, so the outer leaves tilt 0.65 radians outward and the middle one stands
                // upright and longest.
                const float t = static_cast<float>(i) / 4.0f - 0.5f;
                const V2 base = baseCenter + V2{t * width * 0.8f, 0.0f};
                const V2 tip = base + Rotate(V2{0.0f, -height}, t * 1.3f) * (i == 2 ? 1.1f : 0.85f);
                DrawLeaf(c, base, tip, height * 0.28f, leaf, ink * 0.8f);
            }
            // Drawn after the leaves so that the berries hide the point where their bases meet.
            DrawBerries(c, baseCenter + V2{0.0f, -height * 0.15f}, height * 0.2f, gem, 3, 0.0f, ink);
            break;
        }
        case CrownKind::Blossom: {
            const Material leaf = MakeMaterial(Hex(0x6DBA5C));
            DrawLeaf(c, baseCenter + V2{-hw * 0.2f, 0.0f}, baseCenter + V2{-hw * 1.1f, -height * 0.35f}, height * 0.25f, leaf, ink * 0.8f);
            DrawLeaf(c, baseCenter + V2{hw * 0.2f, 0.0f}, baseCenter + V2{hw * 1.1f, -height * 0.35f}, height * 0.25f, leaf, ink * 0.8f);
            DrawFlower(c, baseCenter + V2{-hw * 0.55f, -height * 0.3f}, height * 0.38f, Hex(0xF7A8C4), palette::HONEY, 5, 0.3f, ink * 0.8f);
            DrawFlower(c, baseCenter + V2{hw * 0.55f, -height * 0.3f}, height * 0.38f, Hex(0xF7A8C4), palette::HONEY, 5, 0.9f, ink * 0.8f);
            // The larger middle flower comes last and overlaps its neighbours.
            DrawFlower(c, baseCenter + V2{0.0f, -height * 0.5f}, height * 0.46f, gem, palette::HONEY, 5, 0.0f, ink * 0.8f);
            break;
        }
    }
}

// Random values are taken in a fixed order per mote: x, y, then size. Changing that order or
// adding a draw gives a different scatter for the same seed.
void DrawMotes(Canvas& c, Random& rng, Box area, int count, Color color, float size) {
    for (int i = 0; i < count; ++i) {
        // Keep the motes to the sides and above, where they do not cover the face.
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // The distance from the centre is 55% to 100% of half the width; in an area 100 wide,
        // motes land 27.5 to 50 units to either side.
        const float x = area.Center().x + side * rng.Range(0.55f, 1.0f) * area.Width() * 0.5f;
        const float y = rng.Range(area.y0, area.y1);
        const float r = size * rng.Range(0.75f, 1.15f);
        c.Glow(Circle({x, y}, r * 0.5f), color.WithAlpha(0.45f), r * 2.0f);
        // Sparkles come at every third index while sides swap at every second, so successive
        // sparkles fall on alternate sides.
        if (i % 3 == 0) {
            c.Fill(Twinkle({x, y}, r * 1.5f), Mix(color, palette::WHITE, 0.55f).WithAlpha(0.9f));
        } else {
            c.Fill(Circle({x, y}, r * 0.45f), Mix(color, palette::WHITE, 0.6f).WithAlpha(0.9f));
        }
    }
}

// Layers two soft ellipses, a wide coloured one and a smaller, paler one, so the glow is strongest
// in the middle. Both softness values come from radii.x alone, even for a tall ellipse.
void DrawAura(Canvas& c, V2 center, V2 radii, Color color, float opacity) {
    c.Soft(Ellipse(center, radii * 0.7f), color.WithAlpha(opacity * 0.45f), radii.x * 0.3f);
    c.Soft(Ellipse(center, radii * 0.45f), Mix(color, palette::WHITE, 0.4f).WithAlpha(opacity * 0.45f), radii.x * 0.25f);
}

void DrawCrystal(Canvas& c, V2 base, V2 tip, float halfWidth, Color color, float ink) {
    const V2 d = tip - base;
    const V2 n = Normalize(V2{-d.y, d.x}) * halfWidth;
    // The outline starts at 70% of the half width, is widest at 70% of the length, then closes to
    // a point. n already includes halfWidth, so it must not be scaled by it again.
    const Shape crystal = Polygon({base - n * 0.7f, base + d * 0.7f - n, tip, base + d * 0.7f + n, base + n * 0.7f});
    c.Glow(crystal, color.WithAlpha(0.4f), halfWidth * 1.6f);
    DrawPart(c, crystal, MakeMaterial(color), ink, PartStyle{.rim = false, .gloss = false, .shadeDepth = 0.3f});
    // The pale facet is built from the crystal's own axes, so it turns with the crystal.
    c.Fill(Polygon({base, base + d * 0.7f - n * 0.5f, tip - d * 0.08f}), palette::WHITE.WithAlpha(0.45f));
}

void DrawMushroom(Canvas& c, V2 base, float size, Color cap, float angle, float ink) {
    // At angle 0, up is (0, -1) and side is (1, 0). Everything below is placed along these two
    // axes, which lets the whole mushroom tilt about base.
    const V2 up = Rotate(V2{0.0f, -1.0f}, angle);
    const V2 side{-up.y, up.x};
    const Shape stem = TaperedCapsule(base, base + up * size * 0.55f, size * 0.17f, size * 0.2f);
    DrawPart(c, stem, MakeMaterial(palette::CREAM), ink * 0.8f, PartStyle{.gloss = false});
    const V2 top = base + up * size * 0.62f;
    // The shifted capsule cuts the ellipse off 0.08 size below its centre, giving a domed cap with
    // a flat underside. The cut lies 0.54 size above base, just below the stem's end point at
    // 0.55, so the cap hides the join.
    const Shape capShape = Intersect(RotatedEllipse(top, V2{size * 0.48f, size * 0.36f}, angle),
                                     Translate(Capsule(top - side * size, top + side * size, size * 0.5f), up * size * 0.42f));
    DrawPart(c, capShape, MakeMaterial(cap), ink * 0.8f, PartStyle{.rim = false, .glossSize = 0.8f});
    c.Fill(Circle(top + up * size * 0.2f + side * size * 0.16f, size * 0.07f), palette::CREAM);
    c.Fill(Circle(top + up * size * 0.12f - side * size * 0.2f, size * 0.055f), palette::CREAM);
}

}  // namespace bramblewick::art
