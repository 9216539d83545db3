#pragma once
// Draws shapes into an image. Shapes are given in design units; the canvas maps them to pixels
// with a scale and an offset, so one drawing can be rendered at any size or position.
#include <algorithm>
#include <cmath>
#include <functional>

#include "content/art/Image.h"
#include "content/art/Shape.h"

namespace bramblewick::art {

// Colour of a shape at a design-space point.
using Paint = std::function<Color(V2)>;

Paint RadialGradient(V2 center, float radius, Color inner, Color outer);
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);

class Canvas {
public:
    explicit Canvas(Image& image) : _image(image) {}
    Canvas(Image& image, float scale, V2 offset) : _image(image), _scale(scale), _offset(offset) {}

    Image& Target() { return _image; }
    float Scale() const { return _scale; }
    V2 Offset() const { return _offset; }
    // Design units per pixel.
    float PixelSize() const { return 1.0f / _scale; }
    V2 ToPixels(V2 design) const { return design * _scale + _offset; }
    V2 ToDesign(V2 pixel) const { return (pixel - _offset) / _scale; }

    void Fill(const Shape& shape, Color color, float opacity = 1.0f);
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // A shape with an edge blurred over +-blur design units.
    void Soft(const Shape& shape, Color color, float blur);
    // A halo that fades out over radius design units around the shape (full inside).
    void Glow(const Shape& shape, Color color, float radius);

    // Calls fn(x, y, designPoint) for every pixel that the design box touches.
    template <typename Fn>
    void Visit(const Box& designBox, Fn fn) {
        if (designBox.IsEmpty()) return;
        const V2 a = ToPixels({designBox.x0, designBox.y0});
        const V2 b = ToPixels({designBox.x1, designBox.y1});
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x))) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y))) - 1);
        const int x1 = std::min(_image.Width(), static_cast<int>(std::ceil(std::max(a.x, b.x))) + 2);
        const int y1 = std::min(_image.Height(), static_cast<int>(std::ceil(std::max(a.y, b.y))) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) fn(x, y, ToDesign({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
        }
    }

private:
    template <typename CoverageFn, typename ColorFn>
    void Rasterize(const Box& designBox, CoverageFn coverage, ColorFn color) {
        Visit(designBox, [&](int x, int y, V2 p) {
            const float c = coverage(p);
            if (c > 0.0f) _image.Blend(x, y, color(p), c);
        });
    }

    Image& _image;
    float _scale = 1.0f;
    V2 _offset{0.0f, 0.0f};
};

}  // namespace bramblewick::art
