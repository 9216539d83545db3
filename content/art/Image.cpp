/*
 * Stores pictures as four floats per pixel with colour premultiplied by alpha, and composites,
 * crops, tints and exports them. Premultiplied values let Draw filter and blend all four channels
 * with the same arithmetic. Straight colour appears just at the borders: Clear and Silhouette
 * multiply alpha in, while ColorAt and ToRgba8 divide it out.
 */
#include "content/art/Image.h"

#include <cmath>

namespace bramblewick::art {

// Sizes are widened before multiplying so the product can't overflow int; they must not be
// negative. Zero fill means fully transparent.
Image::Image(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

Color Image::ColorAt(int x, int y) const {
    const float* p = At(x, y);
    // Avoids dividing by zero where a pixel has no coverage.
    if (p[3] <= 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Image::Clear(Color c) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r * c.a;
        _pixels[i + 1] = c.g * c.a;
        _pixels[i + 2] = c.b * c.a;
        _pixels[i + 3] = c.a;
    }
}

// Places the other image with its top left corner at (x, y), scaled by s and clipped to this
// image.
void Image::Draw(const Image& other, float x, float y, float s, float opacity) {
    if (other.IsEmpty() || s <= 0.0f) return;
    const float inv = 1.0f / s;
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(x + static_cast<float>(other._width) * s)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(y + static_cast<float>(other._height) * s)));
    // Sample a footprint of inv x inv source pixels per destination pixel.
    const int taps = std::max(1, static_cast<int>(std::ceil(inv)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float acc[4] = {0, 0, 0, 0};
            int count = 0;
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    // Maps a sub-sample's centre back to the source. At s = 0.5, the first sample
                    // of the first pixel is (0 + 0.25) * 2 = 0.5, the centre of source pixel 0.
                    const float sx = (static_cast<float>(px) - x + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps)) * inv;
                    const float sy = (static_cast<float>(py) - y + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps)) * inv;
                    // Bilinear sample of premultiplied colour.
                    const float fx = sx - 0.5f;
                    const float fy = sy - 0.5f;
                    const int ix = static_cast<int>(std::floor(fx));
                    const int iy = static_cast<int>(std::floor(fy));
                    const float ax = fx - static_cast<float>(ix);
                    const float ay = fy - static_cast<float>(iy);
                    for (int k = 0; k < 4; ++k) {
                        // The low bit of k picks the column and the high bit the row of the four
                        // neighbours.
                        const int cx = ix + (k & 1);
                        const int cy = iy + (k >> 1);
                        const float w = ((k & 1) ? ax : 1.0f - ax) * ((k >> 1) ? ay : 1.0f - ay);
                        // Neighbours outside the source add nothing but the sample still counts,
                        // so borders fade out softly.
                        if (cx < 0 || cy < 0 || cx >= other._width || cy >= other._height || w <= 0.0f) continue;
                        const float* src = other.At(cx, cy);
                        for (int ch = 0; ch < 4; ++ch) acc[ch] += src[ch] * w;
                    }
                    ++count;
                }
            }
            const float norm = opacity / static_cast<float>(count);
            float* dst = At(px, py);
            const float a = acc[3] * norm;
            if (a <= 0.0f) continue;
            // Source-over blending: a source alpha of 0.25 keeps 0.75 of what was there.
            for (int ch = 0; ch < 4; ++ch) dst[ch] = acc[ch] * norm + dst[ch] * (1.0f - a);
        }
    }
}

// The rectangle may reach outside the image; those pixels stay transparent.
Image Image::Cropped(int x, int y, int width, int height) const {
    Image out(width, height);
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const int sx = px + x;
            const int sy = py + y;
            if (sx < 0 || sy < 0 || sx >= _width || sy >= _height) continue;
            const float* s = At(sx, sy);
            float* d = out.At(px, py);
            for (int ch = 0; ch < 4; ++ch) d[ch] = s[ch];
        }
    }
    return out;
}

Image Image::Silhouette(Color c) const {
    Image out(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // Keeps the shape's soft edges, scaled by the alpha of c, and replaces its colours.
            const float a = AlphaAt(x, y) * c.a;
            float* d = out.At(x, y);
            d[0] = c.r * a;
            d[1] = c.g * a;
            d[2] = c.b * a;
            d[3] = a;
        }
    }
    return out;
}

// The bounds are inclusive, so the width is x1 - x0 + 1. If no alpha exceeds the threshold, x1 and
// y1 stay -1.
void Image::OpaqueBounds(int& x0, int& y0, int& x1, int& y1, float threshold) const {
    x0 = _width;
    y0 = _height;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (AlphaAt(x, y) <= threshold) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
}

// Exports straight colour: a stored 0.25 at alpha 0.5 becomes 0.5, which rounds to 128.
std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(_pixels.size());
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
        const float a = Clamp01(_pixels[i + 3]);
        // Clamps before rounding so that the result fits in a byte.
        const auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
        if (a <= 0.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = q(_pixels[i] / a);
        out[i + 1] = q(_pixels[i + 1] / a);
        out[i + 2] = q(_pixels[i + 2] / a);
        out[i + 3] = q(a);
    }
    return out;
}

}  // namespace bramblewick::art
