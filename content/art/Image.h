#pragma once
// An RGBA picture held as premultiplied floats while it is drawn, and turned into 8-bit straight
// RGBA when it is written.
#include <cstdint>
#include <string>
#include <vector>

#include "content/art/Geometry.h"

namespace bramblewick::art {

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _width == 0 || _height == 0; }

    // Composites colour c over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage) {
        const float a = c.a * coverage;
        if (a <= 0.0f) return;
        float* px = &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4];
        const float k = 1.0f - a;
        px[0] = c.r * a + px[0] * k;
        px[1] = c.g * a + px[1] * k;
        px[2] = c.b * a + px[2] * k;
        px[3] = a + px[3] * k;
    }
    // Premultiplied channels of one pixel.
    const float* At(int x, int y) const {
        return &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4];
    }
    float* At(int x, int y) {
        return &_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4];
    }
    float AlphaAt(int x, int y) const { return At(x, y)[3]; }
    Color ColorAt(int x, int y) const;

    void Clear(Color c);
    // Draws another image over this one with its top-left corner at (x, y), scaled by s (box
    // filtered when shrinking), with an overall opacity.
    void Draw(const Image& other, float x, float y, float s = 1.0f, float opacity = 1.0f);
    Image Cropped(int x, int y, int width, int height) const;
    // A tinted copy: every pixel becomes colour c with its own alpha scaled by c.a.
    Image Silhouette(Color c) const;
    // Smallest rectangle holding every pixel with alpha above threshold.
    void OpaqueBounds(int& x0, int& y0, int& x1, int& y1, float threshold = 0.02f) const;

    // 8-bit straight RGBA, rows top to bottom.
    std::vector<uint8_t> ToRgba8() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<float> _pixels;
};

}  // namespace bramblewick::art
