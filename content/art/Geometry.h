/*
 * Arithmetic on points, bounds and colours, with every function returning a new value. Angles are
 * in radians, and colour helpers work on straight channels, leaving premultiplication to the image
 * code. Boxes carry their own empty state, so bounds can be gathered from Empty() through Include
 * and Union.
 */
#pragma once
// Small value types for the art generator: points, boxes and colours.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bramblewick::art {

constexpr float PI = 3.14159265358979f;

struct V2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator-(V2 a) { return {-a.x, -a.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline V2 operator*(float s, V2 a) { return {a.x * s, a.y * s}; }
inline V2 operator*(V2 a, V2 b) { return {a.x * b.x, a.y * b.y}; }
inline V2 operator/(V2 a, float s) { return {a.x / s, a.y / s}; }
inline V2 operator/(V2 a, V2 b) { return {a.x / b.x, a.y / b.y}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// A zero vector comes back as zero instead of dividing by its length.
inline V2 Normalize(V2 a) {
    const float l = Length(a);
    return l > 0.0f ? a / l : V2{0.0f, 0.0f};
}
inline V2 Lerp(V2 a, V2 b, float t) { return a + (b - a) * t; }
// Positive angles turn +x toward +y, which looks clockwise where y grows downward.
inline V2 Rotate(V2 a, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline V2 Polar(float radians, float radius) { return {std::cos(radians) * radius, std::sin(radians) * radius}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
// The edges must differ, since their distance is the divisor. With e0 above e1 the ramp falls
// instead of rising.
inline float SmoothStep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Axis-aligned bounds of a shape in design units; an empty box has x0 > x1.
struct Box {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    static Box Around(V2 c, V2 half) { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }
    // A default Box is no substitute: it is all zeros, which counts as a point at the origin.
    static Box Empty() { return {1.0f, 1.0f, -1.0f, -1.0f}; }
    bool IsEmpty() const { return x0 > x1 || y0 > y1; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    V2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    // Empty boxes are returned as they are, because growing Empty() by 2 would give -1..3 reversed
    // into a real box from -1 to 1.
    Box Grown(float r) const { return IsEmpty() ? *this : Box{x0 - r, y0 - r, x1 + r, y1 + r}; }
    Box Union(const Box& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // Boxes that don't overlap give reversed edges, which IsEmpty reports. Boxes that only touch
    // give a zero-width box that is not empty.
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // A point is a zero-size box that isn't empty, so Empty().Include(p) is exactly p.
    Box Include(V2 p) const { return Union({p.x, p.y, p.x, p.y}); }
};

// Straight (not premultiplied) colour in sRGB, each channel 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Faded(float factor) const { return {r, g, b, a * factor}; }
};

// Takes 0xRRGGBB: 0xD8902A has red 0xD8 = 216, giving 216 / 255 = 0.847.
inline Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline Color Scale(Color c, float f) {
    return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a};
}
// The target colour borrows c.a, so the blend leaves alpha unchanged; Darker does the same.
inline Color Lighter(Color c, float t) { return Mix(c, Color{1.0f, 0.98f, 0.90f, c.a}, t); }
inline Color Darker(Color c, float t) { return Mix(c, Color{0.16f, 0.08f, 0.16f, c.a}, t); }

}  // namespace bramblewick::art
