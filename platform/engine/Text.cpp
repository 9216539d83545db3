/*
 * Fits a text into its rectangle, places it there and draws it, working in whole pixels and
 * handing sizes back in screen units. LayOut is the centre: it tries pixel sizes through Attempt
 * and keeps the last result in _cached, and GetDrawnRect, GetShownFontSize and Draw read that
 * result, so they agree on size and line breaks. Draw then fetches textures for the lines already
 * broken and puts them where Place says. GetPreferredSize stands apart and measures the raw text
 * without wrap or fit. LayOut returns a reference into _cached, so a later call with changed input
 * overwrites what it shows.
 */
#include "platform/engine/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"

namespace bramblewick {

namespace {

// Rounds to the nearest pixel but never below 1, so a tiny size still gives a usable font: 40
// units at scale 1.5 are 60 pixels, 0.3 units at scale 1 are 1 pixel.
int ToPixels(float units, float renderScale) { return std::max(1, static_cast<int>(std::lround(units * renderScale))); }

}  // namespace

void Text::SetFont(std::string resourcePath) {
    // Checked before it is stored, so a check that throws leaves the earlier font in place.
    if (!resourcePath.empty()) AssetPaths::Check(resourcePath);
    _font = std::move(resourcePath);
}

TextStyle Text::StyleFor(float renderScale) const {
    TextStyle style;
    style.font = _font;
    style.pixelSize = ToPixels(_fontSize, renderScale);
    // Zero must bypass ToPixels, which would turn it into an outline of one pixel.
    style.outline = _outlineWidth > 0 ? ToPixels(_outlineWidth, renderScale) : 0;
    // Lines are broken by the layout; the renderer only follows its line breaks.
    style.wrapWidth = 0;
    // Anchors are numbered row by row, three to a row, so the remainder is the column: MiddleRight
    // is 5, and 5 % 3 = 2, the right one. The cast below relies on TextAlignment numbering left,
    // centre and right in that order.
    const int column = static_cast<int>(_alignment) % 3;
    style.alignment = static_cast<TextAlignment>(column);
    return style;
}

// Measure looks at the glyphs alone, so the outline is not part of this size.
Vector2 Text::GetPreferredSize() const {
    const GameObject& object = GetGameObject();
    if (!object.GetWorld()) return {};
    Renderer* renderer = GetEngine().GetRenderer();
    if (!renderer) return {};
    const float scale = renderer->GetPainter().GetRenderScale();
    const TextStyle style = StyleFor(scale);
    const Vector2 pixels = renderer->GetTextRenderer().Measure(_text, style);
    // Back from pixels to screen units: 300 pixels at scale 1.5 are 200 units.
    return {pixels.x / scale, pixels.y / scale};
}

// One trial at the pixel size in the style. It changes no member, so LayOut can run it as often as
// its search needs.
Text::Layout Text::Attempt(TextRenderer& renderer, TextStyle style, float renderScale, int boxWidth,
                           int boxHeight) const {
    Layout layout;
    layout.style = style;
    layout.fontSize = static_cast<float>(style.pixelSize) / renderScale;
    layout.block = renderer.LayOut(_text, style, _wrap ? boxWidth : 0);
    // The line limit only decides whether the trial fits; lines beyond it are not cut off.
    const bool lines = _maxLines <= 0 || layout.block.lines <= _maxLines;
    layout.fits = lines && layout.block.OuterWidth() <= boxWidth && layout.block.OuterHeight() <= boxHeight;
    return layout;
}

const Text::Layout& Text::LayOut(TextRenderer& renderer, float renderScale) const {
    const RectTransform* rect = GetRectTransform();
    const Vector2 size = rect != nullptr ? rect->GetSize() : Vector2{};
    // Padding comes off both sides. Padding wider than the rectangle gives an empty box rather
    // than a negative one: 100 wide with 60 on each side is 0, not -20.
    const Vector2 box{std::max(0.0f, size.x - 2.0f * _padding.x), std::max(0.0f, size.y - 2.0f * _padding.y)};
    // Padding and rectangle take part through the box. A setting that changes the size or the line
    // breaks has to be both compared here and copied below, or a stale layout is returned.
    if (_cached && _cached->renderer == &renderer && _cached->text == _text && _cached->font == _font &&
        _cached->fontSize == _fontSize && _cached->minFontSize == _minFontSize && _cached->maxLines == _maxLines &&
        _cached->wrap == _wrap && _cached->outline == _outlineWidth && _cached->box.x == box.x &&
        _cached->box.y == box.y && _cached->renderScale == renderScale) {
        return _cached->layout;
    }
    // Rounded down so that the text cannot exceed the real box. The small addition absorbs float
    // error: 299.9999 counts as 300 pixels, not 299.
    const int boxWidth = std::max(0, static_cast<int>(std::floor(box.x * renderScale + 0.01f)));
    const int boxHeight = std::max(0, static_cast<int>(std::floor(box.y * renderScale + 0.01f)));
    const TextStyle base = StyleFor(renderScale);
    const auto attempt = [&](int pixelSize) {
        TextStyle style = base;
        style.pixelSize = pixelSize;
        // The outline shrinks with the text, so a smaller text is not drowned in it.
        if (base.outline > 0 && pixelSize != base.pixelSize) {
            const float share = static_cast<float>(pixelSize) / static_cast<float>(base.pixelSize);
            // An outline of 6 at size 60 becomes 3 at size 30, and stays at least one pixel wide.
            style.outline = std::max(1, static_cast<int>(std::lround(static_cast<float>(base.outline) * share)));
        }
        return Attempt(renderer, style, renderScale, boxWidth, boxHeight);
    };
    // The full size goes first, so a text that fits costs a single trial.
    Layout layout = attempt(base.pixelSize);
    // Two different sizes can round to the same pixel size (20.2 and 20.4 at scale 1 are both 20);
    // then there is nothing to search.
    const int smallest = HasBestFit() ? ToPixels(_minFontSize, renderScale) : base.pixelSize;
    if (!layout.fits && smallest < base.pixelSize && !_text.empty()) {
        // The largest size that fits; the smallest allowed when none does (it shows as too big).
        Layout found = attempt(smallest);
        if (found.fits) {
            // Binary search: low is a size known to fit, high the largest not yet ruled out. The
            // full size has already failed, so high starts one below it. This relies on smaller
            // sizes fitting whenever a larger one does.
            int low = smallest;
            int high = base.pixelSize - 1;
            while (low < high) {
                // Rounds up so that the range shrinks each time. With low 20 and high 21 the
                // middle is 21; rounding down would give 20 again and the loop would not end.
                const int middle = low + (high - low + 1) / 2;
                Layout candidate = attempt(middle);
                if (candidate.fits) {
                    low = middle;
                    // Kept in step with low, so the winning size needs no further layout after the
                    // loop.
                    found = std::move(candidate);
                } else {
                    high = middle - 1;
                }
            }
        }
        layout = std::move(found);
    }
    CachedLayout cached;
    cached.renderer = &renderer;
    cached.text = _text;
    cached.font = _font;
    cached.fontSize = _fontSize;
    cached.minFontSize = _minFontSize;
    cached.maxLines = _maxLines;
    cached.wrap = _wrap;
    cached.outline = _outlineWidth;
    cached.box = box;
    cached.renderScale = renderScale;
    cached.layout = std::move(layout);
    _cached = std::move(cached);
    return _cached->layout;
}

// Expects width and height with the object's scale already in them, like the rectangle; the
// padding is unscaled and is multiplied here.
Rect Text::Place(const Rect& rect, float width, float height, Vector2 scale) const {
    const Rect box{rect.x + _padding.x * scale.x, rect.y + _padding.y * scale.y,
                   std::max(0.0f, rect.width - 2.0f * _padding.x * scale.x),
                   std::max(0.0f, rect.height - 2.0f * _padding.y * scale.y)};
    const int column = static_cast<int>(_alignment) % 3;
    // LowerCenter is 7: 7 / 3 = 2 is the bottom row, 7 % 3 = 1 the middle column.
    const int row = static_cast<int>(_alignment) / 3;
    const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - width) * 0.5f : box.XMax() - width;
    // y grows upwards, so the top row starts from YMax. A block larger than the box sticks out:
    // 400 wide, centred in 300, begins 50 left of the box.
    const float y = row == 0 ? box.YMax() - height : row == 1 ? box.y + (box.height - height) * 0.5f : box.y;
    return {x, y, width, height};
}

Rect Text::GetDrawnRect(TextRenderer& renderer, float renderScale) const {
    if (_text.empty()) return {};
    const Layout& layout = LayOut(renderer, renderScale);
    // A text of spaces alone is trimmed to nothing and has no width, so it covers no area.
    if (layout.block.text.empty() || layout.block.width <= 0) return {};
    const Vector3 scale = GetGameObject().GetLossyScale();
    // A mirrored object has a negative scale; the absolute value keeps the sizes positive.
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    return Place(GetScreenQuad().rect, static_cast<float>(layout.block.OuterWidth()) / renderScale * sx,
                 static_cast<float>(layout.block.OuterHeight()) / renderScale * sy, {sx, sy});
}

Rect Text::GetDrawnRect() const {
    if (!GetGameObject().GetWorld()) return {};
    Renderer* renderer = GetEngine().GetRenderer();
    if (!renderer) return {};
    return GetDrawnRect(renderer->GetTextRenderer(), renderer->GetPainter().GetRenderScale());
}

// The result comes back from whole pixels, so it can differ a little from the set size even
// without shrinking: 20.3 at scale 1 is shown as 20.
float Text::GetShownFontSize() const {
    if (!GetGameObject().GetWorld()) return _fontSize;
    Renderer* renderer = GetEngine().GetRenderer();
    if (!renderer) return _fontSize;
    return LayOut(renderer->GetTextRenderer(), renderer->GetPainter().GetRenderScale()).fontSize;
}

void Text::Draw(Painter& painter) {
    if (_text.empty()) return;
    const Color color = DrawColor();
    if (color.a <= 0.0f) return;
    const ScreenQuad quad = GetScreenQuad();
    const GameObject& object = GetGameObject();
    const Vector3 scale = object.GetLossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    if (sx <= 0.0f || sy <= 0.0f) return;
    const float renderScale = painter.GetRenderScale();
    // Laid out at the unscaled size; the object's scale (a popping tween) only stretches it.
    const Layout& layout = LayOut(painter.GetTextRenderer(), renderScale);
    if (layout.block.text.empty()) return;
    // The block's text already holds its line breaks and the style has no wrap width, so the
    // renderer adds none of its own.
    const TextRenderer::Rendered* rendered =
        painter.GetTextRenderer().Get(painter.GetSdlRenderer(), layout.block.text, layout.style);
    if (!rendered) return;
    const float w = static_cast<float>(rendered->width) / renderScale * sx;
    const float h = static_cast<float>(rendered->height) / renderScale * sy;
    // The outline belongs to what is aligned in the box, so a left-aligned text's outline starts
    // at the box's edge rather than outside it.
    const float o = static_cast<float>(layout.style.outline) / renderScale;
    // A fill 200 wide with an outline of 4 is aligned as a block of 208, and the fill starts 4
    // inside it.
    const Rect outer = Place(quad.rect, w + 2.0f * o * sx, h + 2.0f * o * sy, {sx, sy});
    const float x = outer.x + o * sx;
    const float y = outer.y + o * sy;
    ScreenQuad target = quad;
    // The letters stay readable when the object is mirrored.
    target.flipX = target.flipY = false;
    if (rendered->outline) {
        const float ow = static_cast<float>(rendered->outlineWidth) / renderScale;
        target.rect = {x - ow * sx, y - ow * sy,
                       static_cast<float>(rendered->outlineTextureWidth) / renderScale * sx,
                       static_cast<float>(rendered->outlineTextureHeight) / renderScale * sy};
        // The outline texture is taller by the outline on both sides; centre it on the fill.
        target.rect.y = y + (h - target.rect.height) * 0.5f;
        // The outline fades along with the text: its own alpha 0.8 at a text alpha of 0.5 gives
        // 0.4.
        const Color outline{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * color.a};
        painter.DrawTexture(rendered->outline,
                            {0, 0, static_cast<float>(rendered->outlineTextureWidth),
                             static_cast<float>(rendered->outlineTextureHeight)},
                            target, outline);
    }
    // Drawn after the outline, whose texture also covers the inside of the letters and would
    // otherwise hide the fill.
    target.rect = {x, y, w, h};
    painter.DrawTexture(rendered->fill,
                        {0, 0, static_cast<float>(rendered->width), static_cast<float>(rendered->height)},
                        target, color);
}

}  // namespace bramblewick
