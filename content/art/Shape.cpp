/*
 * Builds two-dimensional shapes as signed distance functions, negative inside and positive
 * outside, each paired with a bounding box. Combining functions capture their inputs and wrap them
 * in a new function, so asking for one distance walks down the whole tree of shapes. The unions
 * skip a part when its box is already too far away, so a box must enclose its shape. Several
 * distances are approximations away from the outline. An empty shape is neutral in a union.
 */
#include "content/art/Shape.h"

#include <limits>

namespace bramblewick::art {

namespace {

// Also returns through t where on the segment the nearest point lies. For a segment from (0, 0) to
// (10, 0) and p = (4, 3), t is 0.4 and the distance 3. A segment of zero length gives t = 0
// instead of dividing by zero.
float SegmentDistance(V2 p, V2 a, V2 b, float& t) {
    const V2 pa = p - a;
    const V2 ba = b - a;
    const float len2 = Dot(ba, ba);
    t = len2 > 0.0f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * t);
}

V2 BezierPoint(V2 a, V2 c, V2 b, float t) {
    const float u = 1.0f - t;
    return a * (u * u) + c * (2.0f * u * t) + b * (t * t);
}

// Distance from p to a box; never more than the distance to any shape inside it.
float BoxDistance(const Box& b, V2 p) {
    const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
    const float dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
    return std::sqrt(dx * dx + dy * dy);
}

Box PointsBox(const std::vector<V2>& points) {
    Box box = Box::Empty();
    for (V2 p : points) box = box.Include(p);
    return box;
}

}  // namespace

Shape Circle(V2 center, float radius) {
    return Shape([=](V2 p) { return Length(p - center) - radius; }, Box::Around(center, {radius, radius}));
}

Shape Ellipse(V2 center, V2 radii) {
    // Nearly equal radii use the circle, whose distance is exact.
    if (std::abs(radii.x - radii.y) < 1e-4f) return Circle(center, radii.x);
    // A close approximation of the true distance near the outline, which is all the shading needs.
    return Shape(
        [=](V2 p) {
            const V2 q = p - center;
            const float k0 = Length(q / radii);
            const float k1 = Length(q / (radii * radii));
            // At the centre both lengths vanish and the quotient below would be 0 / 0. The nearest
            // outline point is one smaller radius away.
            if (k1 <= 1e-6f) return -std::min(radii.x, radii.y);
            // With radii (4, 2) and q = (6, 0), k0 is 1.5 and k1 is 0.375, which gives the true
            // distance of 2.
            return k0 * (k0 - 1.0f) / k1;
        },
        Box::Around(center, radii));
}

Shape RotatedEllipse(V2 center, V2 radii, float radians) {
    return RotateAbout(Ellipse(center, radii), center, radians);
}

Shape RoundBox(V2 center, V2 half, float cornerRadius, float radians) {
    // Limits the corner radius to the half extents, so the inner box the corners are built around
    // cannot get a negative size.
    const float r = std::min({cornerRadius, half.x, half.y});
    Shape box(
        [=](V2 p) {
            const V2 q = Rotate(p - center, -radians);
            const V2 d{std::abs(q.x) - half.x + r, std::abs(q.y) - half.y + r};
            const V2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
            // The first term measures outside the inner box and the second inside it, so at most
            // one is nonzero. With half (10, 5), radius 2 and q = (13, 0), d is (5, -3) and the
            // result is 5 + 0 - 2 = 3.
            return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - r;
        },
        Box::Around(center, {Length(half), Length(half)}));
    // The half diagonal used above covers any rotation. Without rotation the tight box applies,
    // which lets unions skip this shape sooner.
    if (radians == 0.0f) return Shape([box](V2 p) { return box.Distance(p); }, Box::Around(center, half));
    return box;
}

Shape Capsule(V2 a, V2 b, float radius) { return TaperedCapsule(a, b, radius, radius); }

Shape TaperedCapsule(V2 a, V2 b, float ra, float rb) {
    Box box = Box::Around(a, {ra, ra}).Union(Box::Around(b, {rb, rb}));
    return Shape(
        [=](V2 p) {
            float t = 0.0f;
            const float d = SegmentDistance(p, a, b, t);
            // The radius is blended at the nearest point of the axis, so it runs from ra at a to
            // rb at b.
            return d - Mix(ra, rb, t);
        },
        box);
}

Shape Polygon(std::vector<V2> points) {
    // Must be computed before the closure moves the points away.
    const Box box = PointsBox(points);
    return Shape(
        [pts = std::move(points)](V2 p) {
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            const std::size_t n = pts.size();
            // j trails i and starts at the last point, so the closing edge is included without
            // repeating the first point.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const V2 a = pts[j];
                const V2 b = pts[i];
                float t = 0.0f;
                best = std::min(best, SegmentDistance(p, a, b, t));
                // Counts crossings of a ray to the right; an odd count means inside. Comparing
                // with > at both ends counts a shared corner once and skips horizontal edges, so
                // a.y - b.y is not zero in the division.
                if (((b.y > p.y) != (a.y > p.y)) && (p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)) {
                    inside = !inside;
                }
            }
            return inside ? -best : best;
        },
        box);
}

Shape Star(V2 center, float outerRadius, float innerRadius, int points, float radians) {
    std::vector<V2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn puts the first outer point at the top. Five points give ten corners, 36
        // degrees apart, alternating between the two radii.
        const float a = radians + PI * static_cast<float>(i) / static_cast<float>(points) - PI * 0.5f;
        pts.push_back(center + Polar(a, (i % 2 == 0) ? outerRadius : innerRadius));
    }
    return Polygon(std::move(pts));
}

Shape Heart(V2 center, float size) {
    // For size 100 the lobes have radius 30 and reach 42 above the centre, while the polygon's tip
    // lies 62 below it.
    const float r = size * 0.3f;
    const Shape lobes = Union(Circle(center + V2{-r * 0.95f, -r * 0.4f}, r), Circle(center + V2{r * 0.95f, -r * 0.4f}, r));
    const Shape point = Polygon({center + V2{-r * 1.85f, -r * 0.05f}, center + V2{r * 1.85f, -r * 0.05f},
                                 center + V2{0.0f, size * 0.62f}});
    return SmoothUnion(lobes, point, r * 0.3f);
}

Shape Curve(V2 a, V2 c, V2 b, float ra, float rb) {
    constexpr int SEGMENTS = 16;
    std::vector<V2> pts;
    for (int i = 0; i <= SEGMENTS; ++i) pts.push_back(BezierPoint(a, c, b, static_cast<float>(i) / SEGMENTS));
    return Stroke(pts, ra, rb);
}

// The width tapers by length travelled, not by point index, so unevenly spaced points still taper
// smoothly. At least one point is required; a single one becomes a circle of radius ra.
Shape Stroke(const std::vector<V2>& points, float ra, float rb) {
    struct Segment {
        V2 a;
        V2 b;
        float s0;
        float s1;
        Box box;
    };
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
    // The floor avoids dividing by zero when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    const float rmax = std::max(ra, rb);
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const V2 a = points[i - 1];
        const V2 b = points[i];
        segments.push_back({a, b, along[i - 1] / total, along[i] / total,
                            Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    if (segments.empty()) return Circle(points.front(), ra);
    return Shape(
        [=](V2 p) {
            float best = std::numeric_limits<float>::max();
            for (const Segment& s : segments) {
                // Skip segments whose bounds are already farther than the best distance.
                const float dx = std::max({s.box.x0 - p.x, 0.0f, p.x - s.box.x1});
                const float dy = std::max({s.box.y0 - p.y, 0.0f, p.y - s.box.y1});
                // A segment's edge cannot be nearer than its box distance minus rmax. With best 5
                // and rmax 3, a box 9 away can offer 6 at least and is skipped. The squares
                // compare correctly because best is at least -rmax.
                if (dx * dx + dy * dy > (best + rmax) * (best + rmax) && best < 1e30f) continue;
                float t = 0.0f;
                const float d = SegmentDistance(p, s.a, s.b, t);
                best = std::min(best, d - Mix(ra, rb, Mix(s.s0, s.s1, t)));
            }
            return best;
        },
        PointsBox(points).Grown(rmax));
}

// Produces a Catmull-Rom curve through every given point; with fewer than three there is nothing
// to bend.
Shape Spline(const std::vector<V2>& points, float ra, float rb) {
    if (points.size() < 3) return Stroke(points, ra, rb);
    constexpr int STEPS = 5;
    std::vector<V2> pts;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // At the ends the missing neighbour is replaced by the end point itself.
        const V2 p0 = points[i == 0 ? 0 : i - 1];
        const V2 p1 = points[i];
        const V2 p2 = points[i + 1];
        const V2 p3 = points[std::min(i + 2, points.size() - 1)];
        // Stops at t = 0.8, since t = 1 is the start of the next span. The final point is appended
        // after the loops, so four points become 16.
        for (int s = 0; s < STEPS; ++s) {
            const float t = static_cast<float>(s) / STEPS;
            const float t2 = t * t;
            const float t3 = t2 * t;
            pts.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                           (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                          0.5f);
        }
    }
    pts.push_back(points.back());
    return Stroke(pts, ra, rb);
}

Shape Arc(V2 center, float radius, float a0, float a1, float thickness) {
    constexpr int SEGMENTS = 32;
    std::vector<V2> pts;
    for (int i = 0; i <= SEGMENTS; ++i) {
        pts.push_back(center + Polar(Mix(a0, a1, static_cast<float>(i) / SEGMENTS), radius));
    }
    return Stroke(pts, thickness * 0.5f, thickness * 0.5f);
}

Shape Leaf(V2 base, V2 tip, float halfWidth) {
    // Intersection of two circles whose chord is the leaf's midrib.
    const V2 mid = (base + tip) * 0.5f;
    // The radius follows from half the length and half the width. With h = 40 and w = 10 it is
    // 1700 / 20 = 85, and centres 75 from the middle make the circles cross exactly at base and
    // tip.
    const float h = Length(tip - base) * 0.5f;
    const float w = std::max(halfWidth, 1e-3f);
    const float r = (h * h + w * w) / (2.0f * w);
    const V2 n = Normalize(V2{-(tip - base).y, (tip - base).x});
    const Shape left = Circle(mid + n * (r - w), r);
    const Shape right = Circle(mid - n * (r - w), r);
    const Shape leaf = Intersect(left, right);
    // The circles of a slim leaf are far larger than the leaf, so a box around the leaf itself
    // replaces theirs.
    const Box box = Box::Around(mid, {h + w, h + w});
    return Shape([leaf](V2 p) { return leaf.Distance(p); }, box);
}

Shape Ring(V2 center, float radius, float thickness) { return Shell(Circle(center, radius), thickness * 0.5f); }

Shape Union(const Shape& a, const Shape& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return Shape(
        [=](V2 p) {
            const float da = a.Distance(p);
            // Nothing in b can be nearer than its box. Inside a this returns at once, so the depth
            // there is a's own, even where b is deeper.
            if (BoxDistance(b.Bounds(), p) >= da) return da;
            return std::min(da, b.Distance(p));
        },
        a.Bounds().Union(b.Bounds()));
}

Shape Union(const std::vector<Shape>& shapes) {
    std::vector<Shape> parts;
    Box box = Box::Empty();
    for (const Shape& s : shapes) {
        if (s.IsEmpty()) continue;
        parts.push_back(s);
        box = box.Union(s.Bounds());
    }
    if (parts.empty()) return {};
    if (parts.size() == 1) return parts.front();
    return Shape(
        [parts](V2 p) {
            float d = std::numeric_limits<float>::max();
            for (const Shape& s : parts) {
                // As in the two-shape version, once a point is inside one part the remaining parts
                // are skipped.
                if (BoxDistance(s.Bounds(), p) >= d) continue;
                d = std::min(d, s.Distance(p));
            }
            return d;
        },
        box);
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return Shape(
        [=](V2 p) {
            const float da = a.Distance(p);
            // Far from b the blend is just a.
            if (BoxDistance(b.Bounds(), p) >= da + k) return da;
            const float db = b.Distance(p);
            const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
            // The extra term fills the seam. With da = db = 2 and k = 4, h is 0.5 and the result
            // 1. It adds k / 4 at most, which is why the bounds grow by that much.
            return Mix(db, da, h) - k * h * (1.0f - h);
        },
        a.Bounds().Union(b.Bounds()).Grown(k * 0.25f));
}

Shape SmoothUnion(const std::vector<Shape>& shapes, float k) {
    Shape result;
    // Starts from an empty shape, so the first one passes through unchanged. Blending is not
    // associative, so the list order can slightly alter the seams.
    for (const Shape& s : shapes) result = SmoothUnion(result, s, k);
    return result;
}

Shape Subtract(const Shape& a, const Shape& b) {
    if (b.IsEmpty()) return a;
    // The result lies inside a, so a's bounds still enclose it.
    return Shape([=](V2 p) { return std::max(a.Distance(p), -b.Distance(p)); }, a.Bounds());
}

Shape Intersect(const Shape& a, const Shape& b) {
    return Shape([=](V2 p) { return std::max(a.Distance(p), b.Distance(p)); }, a.Bounds().Intersect(b.Bounds()));
}

Shape Offset(const Shape& a, float r) {
    if (a.IsEmpty()) return a;
    // A negative r shrinks the shape; the old bounds remain valid, only looser.
    return Shape([=](V2 p) { return a.Distance(p) - r; }, r > 0.0f ? a.Bounds().Grown(r) : a.Bounds());
}

Shape Shell(const Shape& a, float halfWidth) {
    if (a.IsEmpty()) return a;
    // Taking the absolute value turns the outline into a band that reaches halfWidth to each side.
    return Shape([=](V2 p) { return std::abs(a.Distance(p)) - halfWidth; }, a.Bounds().Grown(halfWidth));
}

Shape Translate(const Shape& a, V2 by) {
    if (a.IsEmpty()) return a;
    const Box b = a.Bounds();
    return Shape([=](V2 p) { return a.Distance(p - by); }, Box{b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y});
}

Shape RotateAbout(const Shape& a, V2 pivot, float radians) {
    if (a.IsEmpty()) return a;
    const Box b = a.Bounds();
    // Encloses the four turned corners, so the box may be looser than the shape, and repeated
    // rotations loosen it further.
    Box box = Box::Empty();
    for (V2 corner : {V2{b.x0, b.y0}, V2{b.x1, b.y0}, V2{b.x0, b.y1}, V2{b.x1, b.y1}}) {
        box = box.Include(pivot + Rotate(corner - pivot, radians));
    }
    // The point is turned backwards instead of the shape forwards.
    return Shape([=](V2 p) { return a.Distance(pivot + Rotate(p - pivot, -radians)); }, box);
}

Shape Wobble(const Shape& a, V2 center, float amplitude, float bumps, float phase) {
    if (a.IsEmpty()) return a;
    return Shape(
        [=](V2 p) {
            const V2 q = p - center;
            const float angle = std::atan2(q.y, q.x);
            // Pushes the outline outwards by 0 to amplitude. A whole number of bumps is needed for
            // the wave to meet itself where the angle jumps from PI to -PI.
            return a.Distance(p) - amplitude * (0.5f + 0.5f * std::cos(angle * bumps + phase));
        },
        a.Bounds().Grown(amplitude));
}

Shape Scallop(const Shape& a, V2 center, float amplitude, float bumps, float phase) {
    if (a.IsEmpty()) return a;
    return Shape(
        [=](V2 p) {
            const V2 q = p - center;
            const float angle = std::atan2(q.y, q.x);
            // The absolute value makes round lobes with sharp notches. It also doubles the
            // frequency, which the factor 0.5 offsets, so 26 bumps give 26 lobes, and odd whole
            // numbers close without a step too.
            return a.Distance(p) - amplitude * std::abs(std::cos(angle * bumps * 0.5f + phase));
        },
        a.Bounds().Grown(amplitude));
}

}  // namespace bramblewick::art
