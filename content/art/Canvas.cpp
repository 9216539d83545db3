/*
 * Turns a shape's signed distance, negative inside, into coverage. Each drawing method hands
 * Rasterize an area, a coverage function and a colour function; the methods differ in how coverage
 * falls off at the edge, and empty shapes are skipped.
 */
#include "content/art/Canvas.h"

#include <cmath>

namespace bramblewick::art {

Paint RadialGradient(V2 center, float radius, Color inner, Color outer) {
    return [=](V2 p) { return Mix(inner, outer, Clamp01(Length(p - center) / radius)); };
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
    return [=](V2 p) { return Mix(top, bottom, SmoothStep(y0, y1, p.y)); };
}

void Canvas::Fill(const Shape& shape, Color color, float opacity) {
    if (shape.IsEmpty()) return;
    const float scale = _scale;
    // Distance times scale is in pixels, so coverage runs from 1 half a pixel inside to 0 half a
    // pixel outside, with 0.5 on the edge. The bounds grow by a pixel to keep that outer half.
    Rasterize(
        shape.Bounds().Grown(PixelSize()),
        [&](V2 p) { return Clamp01(0.5f - shape.Distance(p) * scale) * opacity; }, [&](V2) { return color; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    if (shape.IsEmpty()) return;
    const float scale = _scale;
    Rasterize(
        shape.Bounds().Grown(PixelSize()),
        [&](V2 p) { return Clamp01(0.5f - shape.Distance(p) * scale) * opacity; }, [&](V2 p) { return paint(p); });
}

void Canvas::Soft(const Shape& shape, Color color, float blur) {
    if (shape.IsEmpty()) return;
    // The minimum of half a pixel keeps the fade band from having no width when the blur is 0.
    const float edge = std::max(blur, PixelSize() * 0.5f);
    Rasterize(
        shape.Bounds().Grown(edge), [&](V2 p) { return 1.0f - SmoothStep(-edge, edge, shape.Distance(p)); },
        [&](V2) { return color; });
}

void Canvas::Glow(const Shape& shape, Color color, float radius) {
    if (shape.IsEmpty()) return;
    Rasterize(
        shape.Bounds().Grown(radius),
        [&](V2 p) {
            const float d = shape.Distance(p);
            if (d <= 0.0f) return 1.0f;
            // Squaring makes the glow drop quickly near the shape: halfway out it is 0.25 instead
            // of 0.5.
            const float t = 1.0f - Clamp01(d / radius);
            return t * t;
        },
        [&](V2) { return color; });
}

}  // namespace bramblewick::art
