#pragma once
// Shapes as signed distance fields: negative inside, positive outside, in design units.
// Every shape carries a bounding box so the canvas only visits the pixels it can touch.
#include <functional>
#include <memory>
#include <vector>

#include "content/art/Geometry.h"

namespace bramblewick::art {

class Shape {
public:
    using Field = std::function<float(V2)>;

    Shape() = default;
    Shape(Field field, Box box) : _field(std::make_shared<Field>(std::move(field))), _box(box) {}

    float Distance(V2 p) const { return _field ? (*_field)(p) : 1e9f; }
    const Box& Bounds() const { return _box; }
    bool IsEmpty() const { return !_field || _box.IsEmpty(); }

private:
    std::shared_ptr<const Field> _field;
    Box _box = Box::Empty();
};

// Primitives.
Shape Circle(V2 center, float radius);
Shape Ellipse(V2 center, V2 radii);
Shape RotatedEllipse(V2 center, V2 radii, float radians);
Shape RoundBox(V2 center, V2 half, float cornerRadius, float radians = 0.0f);
Shape Capsule(V2 a, V2 b, float radius);
// A capsule whose radius goes from ra at a to rb at b.
Shape TaperedCapsule(V2 a, V2 b, float ra, float rb);
Shape Polygon(std::vector<V2> points);
Shape Star(V2 center, float outerRadius, float innerRadius, int points, float radians);
Shape Heart(V2 center, float size);
// A quadratic Bezier curve from a through control c to b, stroked with a radius that tapers from
// ra to rb; round caps.
Shape Curve(V2 a, V2 c, V2 b, float ra, float rb);
// A polyline through the points, stroked with a radius tapering from ra to rb.
Shape Stroke(const std::vector<V2>& points, float ra, float rb);
// A smooth curve through all the points (Catmull-Rom), stroked like Stroke.
Shape Spline(const std::vector<V2>& points, float ra, float rb);
// An arc of a circle, stroked: from angle a0 to a1 (radians, y down), round caps.
Shape Arc(V2 center, float radius, float a0, float a1, float thickness);
// A leaf: pointed at both ends, widest in the middle.
Shape Leaf(V2 base, V2 tip, float halfWidth);
Shape Ring(V2 center, float radius, float thickness);

// Combinations.
Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape SmoothUnion(const std::vector<Shape>& shapes, float k);
Shape Subtract(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
// Grows (positive r) or shrinks (negative r) a shape by r.
Shape Offset(const Shape& a, float r);
// The band of width 2*halfWidth around the outline.
Shape Shell(const Shape& a, float halfWidth);
Shape Translate(const Shape& a, V2 by);
Shape RotateAbout(const Shape& a, V2 pivot, float radians);
// Adds a radial wobble to the outline: amplitude in design units, count of bumps around center.
Shape Wobble(const Shape& a, V2 center, float amplitude, float bumps, float phase);
// Round bumps with sharp valleys between them, like a cloud or a tuft of fur.
Shape Scallop(const Shape& a, V2 center, float amplitude, float bumps, float phase);

}  // namespace bramblewick::art
