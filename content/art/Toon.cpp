/*
 * Paints shaded parts, flat parts, ground shadows and faces onto a Canvas from distance-field
 * shapes. DrawPart blends its layers pixel by pixel in one visit; elsewhere whole fills are
 * stacked from back to front, so the order of calls decides what stays visible. Facial features
 * are placed by fractions of the eye radii and mouth width in Face, so they keep their proportions
 * when those change. Nothing is remembered between calls: the result lives in the canvas passed
 * in.
 */
#include "content/art/Toon.h"

namespace bramblewick::art {

// Both tones derive from the base: shade is darkened to 80% before its tint, light is tinted
// directly. The outline colour is taken as given.
Material MakeMaterial(Color base, Color outline) {
    Material m;
    m.base = base;
    m.shade = Mix(Scale(base, 0.80f), Hex(0x5A3A78), 0.22f);
    m.light = Mix(base, Hex(0xFFF6D8), 0.38f);
    m.outline = outline;
    return m;
}

void DrawPart(Canvas& canvas, const Shape& shape, const Material& material, float ink, const PartStyle& style) {
    if (shape.IsEmpty()) return;
    const Box b = shape.Bounds();
    // The smaller side sets the depth of the shading, so a long thin part isn't swamped by it. The
    // floor of 1 keeps the depths above zero for tiny shapes.
    const float size = std::max(std::min(b.Width(), b.Height()), 1.0f);
    const float px = canvas.PixelSize();
    const float scale = canvas.Scale();
    const float outline = style.outline ? ink : 0.0f;
    const Color top = Mix(material.base, material.light, 0.45f);
    const float shadeDepth = size * style.shadeDepth;
    // Shifts the shape up and left; what the shifted copy leaves uncovered is a crescent at the
    // lower right. A 100 by 60 part at the default depth gives 60 * 0.13 = 7.8, so the shift is
    // about (-3.5, -7.8).
    const V2 shadeShift{-shadeDepth * 0.45f, -shadeDepth};
    const float rimDepth = size * 0.05f;
    // The opposite direction to the shade, so the rim light falls on the upper left edge. For a
    // smaller side of 60 it is 3 units deep.
    const V2 rimShift{rimDepth * 0.6f, rimDepth};
    const Color rimColor = material.light.WithAlpha(0.75f);
    const V2 glossCenter{b.x0 + b.Width() * 0.30f, b.y0 + b.Height() * 0.22f};
    const V2 glossRadii = V2{b.Width() * 0.13f, b.Height() * 0.075f} * style.glossSize;
    const Shape glossShape = RotatedEllipse(glossCenter, glossRadii, -0.55f);
    const Color white{1.0f, 1.0f, 1.0f, 0.55f};
    const float edge = px * 0.9f;
    const auto soft = [](float d, float e) { return 1.0f - SmoothStep(-e, e, d); };
    Image& image = canvas.Target();
    // One pass per pixel: outline, gradient fill, shade crescent, rim light and gloss.
    canvas.Visit(b.Grown(outline + px), [&](int x, int y, V2 p) {
        const float d = shape.Distance(p);
        if (outline > 0.0f) {
            // Coverage is one half exactly on the outer edge of the ink and ramps linearly across
            // it. Ink is also laid under the fill, so the fill's softened edge blends into ink and
            // not into the background.
            const float c = Clamp01(0.5f - (d - outline) * scale);
            if (c <= 0.0f) return;
            image.Blend(x, y, material.outline, c);
        }
        const float fill = Clamp01(0.5f - d * scale);
        if (fill <= 0.0f) return;
        image.Blend(x, y, Mix(top, material.base, SmoothStep(b.y0, b.y1, p.y)), fill);
        if (style.shade) {
            // Sampling at p - shift reads the shape as if moved by shift. The max of d and the
            // negated copy keeps points inside the part but outside the moved copy, which is the
            // crescent.
            const float c = soft(std::max(d, -shape.Distance(p - shadeShift)), edge);
            if (c > 0.0f) image.Blend(x, y, material.shade, c);
        }
        if (style.rim) {
            const float c = soft(std::max(d, -shape.Distance(p - rimShift)), edge);
            if (c > 0.0f) image.Blend(x, y, rimColor, c);
        }
        if (style.gloss) {
            // Adding 4% of the size to d confines the gloss to a slightly shrunken part, so it
            // can't touch the outline even on narrow shapes. With a size of 60 the gap is 2.4
            // units.
            const float c = soft(std::max(glossShape.Distance(p), d + size * 0.04f), px * 1.2f);
            if (c > 0.0f) image.Blend(x, y, white, c);
        }
    });
}

void DrawFlat(Canvas& canvas, const Shape& shape, Color fill, Color outline, float ink) {
    // The grown shape is filled solid first, and the fill then covers its middle, leaving a border
    // of ink width.
    if (ink > 0.0f) canvas.Fill(Offset(shape, ink), outline);
    canvas.Fill(shape, fill);
}

void DrawGroundShadow(Canvas& canvas, V2 center, V2 radii, float opacity) {
    // The oval is drawn at 85% of the requested radii to leave room for its soft edge. Radii of
    // (40, 10) give an oval of (34, 8.5) with a softness of 5.
    canvas.Soft(Ellipse(center, radii * 0.85f), palette::SHADOW.WithAlpha(opacity), radii.y * 0.5f);
}

// Two thin diamonds, one upright and one lying flat, cross at the center. The smooth union rounds
// the inner corners where they meet; a radius of 10 gives a half width of 2.2 and a blend of 1.32.
Shape Twinkle(V2 center, float radius) {
    const float t = radius * 0.22f;
    return SmoothUnion(
        Polygon({center + V2{0, -radius}, center + V2{t, 0}, center + V2{0, radius}, center + V2{-t, 0}}),
        Polygon({center + V2{-radius, 0}, center + V2{0, -t}, center + V2{radius, 0}, center + V2{0, t}}), t * 0.6f);
}

namespace {

void DrawOpenEye(Canvas& canvas, V2 c, V2 r, Color iris, float ink) {
    const Shape eye = Ellipse(c, r);
    canvas.Fill(Offset(eye, ink), palette::INK);
    const Color pupil = Hex(0x24142A);
    canvas.Fill(eye, VerticalGradient(c.y - r.y * 0.2f, pupil, c.y + r.y, Mix(iris, Hex(0xFFFFFF), 0.12f)));
    // A darker pupil core keeps the colour as a glowing lower rim.
    canvas.Soft(Ellipse(c + V2{0.0f, -r.y * 0.12f}, r * 0.66f), pupil.WithAlpha(0.85f), r.x * 0.12f);
    // The highlights use the same offsets for both eyes and are not mirrored, so the light seems
    // to come from one side. They must come after the pupil core, which would dull them.
    canvas.Fill(Ellipse(c + V2{-r.x * 0.30f, -r.y * 0.36f}, V2{r.x * 0.36f, r.y * 0.32f}), palette::WHITE);
    canvas.Fill(Circle(c + V2{r.x * 0.34f, r.y * 0.34f}, r.x * 0.15f), palette::WHITE.WithAlpha(0.95f));
    canvas.Fill(Circle(c + V2{r.x * 0.02f, r.y * 0.52f}, r.x * 0.08f), palette::WHITE.WithAlpha(0.6f));
}

}  // namespace

void DrawEyes(Canvas& canvas, const Face& face, EyeState state, float ink) {
    // Curve takes a radius, so lines come out twice this wide. The eye-based minimum keeps them
    // readable when ink is thin: with ink 4 and an eye radius of 14 it is max(2.48, 2.8) = 2.8.
    const float stroke = std::max(ink * 0.62f, face.eyeRadii.x * 0.2f);
    for (int i = 0; i < 2; ++i) {
        const V2 c = i == 0 ? face.left : face.right;
        const V2 r = face.eyeRadii;
        switch (state) {
            case EyeState::Open:
                DrawOpenEye(canvas, c, r, face.iris, ink);
                break;
            case EyeState::Closed: {
                // A contented, sleepy curve with a little lash at the outer end.
                const float outer = i == 0 ? -1.0f : 1.0f;
                // The control point pulls the curve only halfway, so the lid dips to 0.4 of the
                // eye height below the center, not 0.75.
                canvas.Fill(Curve(c + V2{-r.x * 0.95f, r.y * 0.05f}, c + V2{0.0f, r.y * 0.75f},
                                  c + V2{r.x * 0.95f, r.y * 0.05f}, stroke, stroke),
                            palette::INK);
                canvas.Fill(Curve(c + V2{outer * r.x * 0.85f, r.y * 0.12f}, c + V2{outer * r.x * 1.15f, r.y * 0.1f},
                                  c + V2{outer * r.x * 1.3f, -r.y * 0.12f}, stroke * 0.7f, stroke * 0.35f),
                            palette::INK);
                break;
            }
            case EyeState::Happy: {
                canvas.Fill(Curve(c + V2{-r.x * 0.95f, r.y * 0.3f}, c + V2{0.0f, -r.y * 0.95f},
                                  c + V2{r.x * 0.95f, r.y * 0.3f}, stroke * 1.1f, stroke * 1.1f),
                            palette::INK);
                const float outer = i == 0 ? -1.0f : 1.0f;
                // The twinkle sits beyond the upper outer corner of the eye, mirrored by outer.
                // Its reach is what EyesBounds has to allow for above and beside the eye.
                const Shape sparkle = Twinkle(c + V2{outer * r.x * 1.05f, -r.y * 0.95f}, r.x * 0.42f);
                canvas.Fill(Offset(sparkle, ink * 0.35f), palette::INK.WithAlpha(0.9f));
                canvas.Fill(sparkle, palette::GOLD);
                break;
            }
        }
    }
}

// The margins beyond the open eyes make room for the lashes and twinkles of the other states, so
// recheck them when those move. With the default radii the box reaches 26.6 units plus ink
// sideways from an eye center, while the twinkle needs 20.6 plus a third of the ink.
Box EyesBounds(const Face& face, float ink) {
    Box b = Box::Around(face.left, face.eyeRadii).Union(Box::Around(face.right, face.eyeRadii));
    const float spread = face.eyeRadii.x * 0.9f + ink;
    return Box{b.x0 - spread, b.y0 - face.eyeRadii.y * 0.7f - ink, b.x1 + spread, b.y1 + ink * 1.2f};
}

void DrawMouth(Canvas& canvas, const Face& face, float ink) {
    const V2 m = face.mouth;
    const float w = face.mouthWidth;
    const float stroke = std::max(ink * 0.55f, w * 0.13f);
    switch (face.mouthKind) {
        case MouthKind::Smile:
            canvas.Fill(Curve(m + V2{-w * 0.5f, -w * 0.1f}, m + V2{0.0f, w * 0.45f}, m + V2{w * 0.5f, -w * 0.1f}, stroke,
                              stroke),
                        palette::INK);
            break;
        case MouthKind::Tiny:
            canvas.Fill(Curve(m + V2{-w * 0.3f, 0.0f}, m + V2{0.0f, w * 0.28f}, m + V2{w * 0.3f, 0.0f}, stroke * 0.85f,
                              stroke * 0.85f),
                        palette::INK);
            break;
        case MouthKind::Cat:
            // Both halves end at the same point in the middle, so their round caps join without a
            // gap.
            canvas.Fill(Curve(m + V2{-w * 0.55f, -w * 0.05f}, m + V2{-w * 0.28f, w * 0.4f}, m + V2{0.0f, -w * 0.02f},
                              stroke, stroke),
                        palette::INK);
            canvas.Fill(Curve(m + V2{w * 0.55f, -w * 0.05f}, m + V2{w * 0.28f, w * 0.4f}, m + V2{0.0f, -w * 0.02f},
                              stroke, stroke),
                        palette::INK);
            break;
        case MouthKind::Open:
        case MouthKind::Fangs: {
            // The box cuts the ellipse off just above the mouth point, giving a flat upper lip.
            // For a width of 12 the opening runs from about -0.7 to 6 below that point.
            const Shape mouth = Intersect(Ellipse(m + V2{0.0f, -w * 0.05f}, V2{w * 0.5f, w * 0.55f}),
                                          RoundBox(m + V2{0.0f, w * 0.3f}, V2{w * 0.6f, w * 0.36f}, w * 0.1f));
            canvas.Fill(Offset(mouth, stroke * 0.9f), palette::INK);
            canvas.Fill(mouth, Hex(0x8E2F45));
            // Only the top of this circle lies within the mouth, so it reads as a tongue: for a
            // width of 12 it shows from 4.3 down to the lower lip at 6.
            canvas.Fill(Intersect(mouth, Circle(m + V2{0.0f, w * 0.72f}, w * 0.36f)), Hex(0xF0738A));
            if (face.mouthKind == MouthKind::Fangs) {
                for (float side : {-1.0f, 1.0f}) {
                    const Shape fang = Polygon({m + V2{side * w * 0.42f, -w * 0.02f}, m + V2{side * w * 0.12f, -w * 0.02f},
                                                m + V2{side * w * 0.27f, w * 0.3f}});
                    // Clipping to a slightly grown mouth lets a fang overlap the lip a little
                    // without poking out past the ink.
                    canvas.Fill(Intersect(fang, Offset(mouth, stroke * 0.2f)), palette::WHITE);
                }
            }
            break;
        }
        case MouthKind::Beak: {
            const Shape beak = SmoothUnion(
                Polygon({m + V2{-w * 0.5f, -w * 0.2f}, m + V2{w * 0.5f, -w * 0.2f}, m + V2{0.0f, w * 0.55f}}),
                Ellipse(m + V2{0.0f, -w * 0.12f}, V2{w * 0.5f, w * 0.22f}), w * 0.15f);
            // The one mouth drawn as a shaded part. It has its own fixed colour and a thinner
            // outline, and the line stroke above doesn't affect it.
            DrawPart(canvas, beak, MakeMaterial(Hex(0xF5B342)), ink * 0.7f, PartStyle{.rim = false, .glossSize = 0.8f});
            break;
        }
    }
}

void DrawCheeks(Canvas& canvas, const Face& face) {
    if (!face.cheeks) return;
    const V2 r = face.eyeRadii;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // cheekOffset scales the distance from the eye, not the size of the cheek. At 1 with eye
        // radii (14, 16) the cheek sits 7.7 outward and 20 below the eye center.
        const V2 c = (i == 0 ? face.left : face.right) + V2{side * r.x * 0.55f * face.cheekOffset, r.y * 1.25f * face.cheekOffset};
        canvas.Soft(Ellipse(c, V2{r.x * 0.78f, r.y * 0.42f}), face.cheek.WithAlpha(0.55f), r.x * 0.25f);
        canvas.Fill(Circle(c + V2{-r.x * 0.25f, -r.y * 0.08f}, r.x * 0.09f), palette::WHITE.WithAlpha(0.7f));
    }
}

}  // namespace bramblewick::art
