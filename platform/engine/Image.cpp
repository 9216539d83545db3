/*
 * Draw works out the screen quad and colour once, leaves early when nothing would show, and hands
 * both to the routine for the image type. Rectangles are laid out unrotated with y growing
 * upwards, while sprite rows count down from the top of the texture, so the routines flip the
 * vertical axis. Rotation travels along in the quad, except in the partial radial fill, which
 * turns its own vertices.
 */
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace bramblewick {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float TWO_PI = 2.0f * PI;
// Canvas units per sprite pixel are 100 / pixelsPerUnit, as with a reference of 100 pixels per unit.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

// Pivot and rotation are kept from the whole quad, so parts of a turned image swing about the same
// point and stay joined.
ScreenQuad SubQuad(const ScreenQuad& quad, const Rect& rect) {
    ScreenQuad sub = quad;
    sub.rect = rect;
    return sub;
}

}  // namespace


void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (!rect || !_sprite) return;
    // A sprite 64 pixels wide at 50 pixels per unit gets 2 units per pixel and so a width of 128.
    const float unitsPerPixel = REFERENCE_PIXELS_PER_UNIT / _sprite->pixelsPerUnit;
    rect->SetSize({static_cast<float>(_sprite->width) * unitsPerPixel,
                   static_cast<float>(_sprite->height) * unitsPerPixel});
}

void Image::Draw(Painter& painter) {
    const ScreenQuad quad = GetScreenQuad();
    if (quad.rect.width <= 0.0f || quad.rect.height <= 0.0f) return;
    const Color color = DrawColor();
    if (color.a <= 0.0f) return;
    switch (_type) {
        case Type::Simple: DrawSimple(painter, quad, color); break;
        case Type::Sliced: DrawSliced(painter, quad, color); break;
        case Type::Filled:
            if (_fillAmount <= 0.0f) return;
            if (_fillMethod == FillMethod::Radial360) {
                DrawRadialFill(painter, quad, color);
            } else {
                DrawLinearFill(painter, quad, color);
            }
            break;
    }
}

void Image::DrawSimple(Painter& painter, const ScreenQuad& quad, Color color) {
    if (!_sprite) {
        painter.FillQuad(quad, color);
        return;
    }
    ScreenQuad target = quad;
    // Shrinks the longer side and centres the result. A 200x100 sprite has aspect 2: in a 300x100
    // rectangle the width becomes 200 and x moves by 50; in 100x100 the height becomes 50 and y
    // moves by 25.
    if (_preserveAspect && _sprite->height > 0) {
        const float aspect = static_cast<float>(_sprite->width) / static_cast<float>(_sprite->height);
        Rect& r = target.rect;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    painter.DrawSprite(*_sprite, {0, 0, static_cast<float>(_sprite->width), static_cast<float>(_sprite->height)},
                       target, color);
}

void Image::DrawSliced(Painter& painter, const ScreenQuad& quad, Color color) {
    // Without borders there is nothing to keep unstretched, so the plain drawing does the job.
    if (!_sprite || _sprite->border.IsEmpty()) {
        DrawSimple(painter, quad, color);
        return;
    }
    const Sprite& s = *_sprite;
    const Vector3 scale = GetGameObject().GetLossyScale();
    const float unitsPerPixel = REFERENCE_PIXELS_PER_UNIT / s.pixelsPerUnit;
    // The quad is already in screen units, so the borders need the object's world scale too. The
    // absolute value keeps them positive on a mirrored object.
    float l = s.border.left * unitsPerPixel * std::fabs(scale.x);
    float r = s.border.right * unitsPerPixel * std::fabs(scale.x);
    float b = s.border.bottom * unitsPerPixel * std::fabs(scale.y);
    float t = s.border.top * unitsPerPixel * std::fabs(scale.y);
    const Rect& q = quad.rect;
    // A rectangle smaller than its borders shrinks the borders alike.
    if (l + r > q.width) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        const float k = q.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > q.height) {
        const float k = q.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {q.x, q.x + l, q.XMax() - r, q.XMax()};
    const float ys[4] = {q.y, q.y + b, q.YMax() - t, q.YMax()};
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    // Source columns left to right, rows from the top of the texture.
    const float us[4] = {0, s.border.left, w - s.border.right, w};
    // Runs downwards while ys runs upwards, so row 0 is the bottom in both. With height 64, bottom
    // border 8 and top border 16 this is 64, 56, 16, 0, and row 0 reads 8 rows from 56.
    const float vs[4] = {h, h - s.border.bottom, s.border.top, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const TextureRegion src{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            // A missing border or a fully shrunk middle leaves cells without area, which are
            // skipped.
            if (dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) continue;
            painter.DrawSprite(s, src, SubQuad(quad, dst), color);
        }
    }
}

// Cuts the same share from the rectangle and the sprite, so the picture is uncovered rather than
// squeezed.
void Image::DrawLinearFill(Painter& painter, const ScreenQuad& quad, Color color) {
    const float f = _fillAmount;
    Rect dst = quad.rect;
    const float w = _sprite ? static_cast<float>(_sprite->width) : 0.0f;
    const float h = _sprite ? static_cast<float>(_sprite->height) : 0.0f;
    TextureRegion src{0, 0, w, h};
    if (_fillMethod == FillMethod::Horizontal) {
        const bool fromRight = _fillOrigin == ORIGIN_RIGHT;
        if (fromRight) dst.x += dst.width * (1.0f - f);
        dst.width *= f;
        if (fromRight) src.x = w * (1.0f - f);
        src.width = w * f;
    } else {
        const bool fromTop = _fillOrigin == ORIGIN_TOP;
        if (!fromTop) {
            // Texture rows start at the top, so the lower part begins further down: at a fill of
            // 0.25 and height 100 it is rows 75 to 100. Filling from the top leaves src.y at 0 and
            // raises dst.y instead.
            src.y = h * (1.0f - f);
        } else {
            dst.y += dst.height * (1.0f - f);
        }
        dst.height *= f;
        src.height = h * f;
    }
    if (!_sprite) {
        painter.FillQuad(SubQuad(quad, dst), color);
    } else {
        painter.DrawSprite(*_sprite, src, SubQuad(quad, dst), color);
    }
}

// Builds the pie as a fan of triangles from the centre to points on the rectangle's edge, so it
// fills the corners instead of being a round disc.
void Image::DrawRadialFill(Painter& painter, const ScreenQuad& quad, Color color) {
    if (_fillAmount >= 1.0f) {
        DrawSimple(painter, quad, color);
        return;
    }
    const Rect& r = quad.rect;
    const Vector2 center = r.Center();
    const float hx = r.width * 0.5f;
    const float hy = r.height * 0.5f;
    // Angles are measured clockwise from the top; the origin turns the start.
    static constexpr float ORIGIN_ANGLES[4] = {PI, PI * 0.5f, 0.0f, PI * 1.5f};
    const float start = ORIGIN_ANGLES[std::clamp(_fillOrigin, 0, 3)];
    const float sweep = _fillAmount * TWO_PI;
    const float direction = _fillClockwise ? 1.0f : -1.0f;
    // Follows a ray from the centre until it meets the nearer of the vertical and horizontal
    // sides. Sine goes to x and cosine to y, so angle 0 points up and a quarter turn points right.
    // A ray parallel to a side gets a huge distance instead of a division by zero.
    auto boundaryPoint = [&](float angle) {
        const float dx = std::sin(angle);
        const float dy = std::cos(angle);
        const float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{center.x + dx * t, center.y + dy * t};
    };
    std::vector<float> steps{0.0f};
    // Angle from straight up to the top right corner, 45 degrees for a square; the other three
    // follow by symmetry.
    const float corner = std::atan2(hx, hy);
    for (float c : {corner, PI - corner, PI + corner, TWO_PI - corner}) {
        // Turns the corner's angle into its distance from the start in the fill direction. The two
        // added turns keep the value positive, as fmod would keep a minus sign.
        float relative = std::fmod((c - start) * direction + 2.0f * TWO_PI, TWO_PI);
        // Corners inside the sweep become vertices; without them an edge would cut straight across
        // the corner. A square half filled clockwise from the top gets steps 0, 45, 135 and 180
        // degrees, so three triangles.
        if (relative > 0.0f && relative < sweep) steps.push_back(relative);
    }
    // Corners are met in an order that depends on start and direction, and the fan needs them
    // rising. The sweep is larger than all of them, so it can go last.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);

    const float w = _sprite ? static_cast<float>(_sprite->width) : 1.0f;
    const float h = _sprite ? static_cast<float>(_sprite->height) : 1.0f;
    const float texW = _sprite ? static_cast<float>(_sprite->texture->Width()) : 1.0f;
    const float texH = _sprite ? static_cast<float>(_sprite->texture->Height()) : 1.0f;
    const float u0 = _sprite ? static_cast<float>(_sprite->x) : 0.0f;
    const float v0 = _sprite ? static_cast<float>(_sprite->y) : 0.0f;
    // Texture coordinates come from the unrotated point, offset by the sprite's place in its
    // texture; the position alone is then turned about the pivot.
    auto makeVertex = [&](Vector2 p) {
        const float u = (u0 + (p.x - r.x) / r.width * w) / texW;
        const float v = (v0 + (1.0f - (p.y - r.y) / r.height) * h) / texH;
        return Painter::Vertex{quad.pivot + Rotate(p - quad.pivot, quad.rotation), {u, v}};
    };
    std::vector<Painter::Vertex> vertices{makeVertex(center)};
    std::vector<int> indices;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        vertices.push_back(makeVertex(boundaryPoint(start + direction * steps[i])));
        if (i > 0) {
            const int n = static_cast<int>(vertices.size());
            // Joins the centre, vertex 0, with the last two edge points; the first edge point has
            // no partner yet.
            indices.insert(indices.end(), {0, n - 2, n - 1});
        }
    }
    SDL_Texture* texture = _sprite && _sprite->texture ? painter.Upload(*_sprite->texture) : nullptr;
    // A null texture is meant for the pie without a sprite; a sprite whose upload gives none is
    // not drawn as a plain colour.
    if (_sprite && !texture) return;
    painter.DrawTriangles(texture, vertices, indices, color);
}

}  // namespace bramblewick
