/*
 * Places a rendered string inside its object's screen rectangle. Draw and GetPreferredSize both
 * build a TextStyle in output pixels through StyleFor, hand it to the TextRenderer, and divide the
 * resulting pixel sizes by the render scale to get back to screen units.
 */
#include "platform/engine/Text.h"

#include <cmath>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace bramblewick {

void Text::SetFont(std::string resourcePath) {
    // Empty means the default font, so it skips the path check.
    if (!resourcePath.empty()) AssetPaths::Check(resourcePath);
    _font = std::move(resourcePath);
}

TextStyle Text::StyleFor(float renderScale, float rectWidth) const {
    TextStyle style;
    style.font = _font;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * renderScale)));
    // A thin outline still gets one pixel: width 0.3 at scale 1 rounds to 0 and is raised to 1.
    // Zero is kept for no outline.
    style.outline = _outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(_outlineWidth * renderScale))) : 0;
    style.wrapWidth = _wrap ? std::max(1, static_cast<int>(std::floor(rectWidth * renderScale))) : 0;
    // Anchor lists its values row by row in threes, so the remainder is the column and the
    // quotient the row: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(_alignment) % 3;
    style.alignment = static_cast<TextAlignment>(column);
    return style;
}

Vector2 Text::GetPreferredSize() const {
    const GameObject& object = GetGameObject();
    if (!object.GetWorld()) return {};
    Renderer* renderer = GetEngine().GetRenderer();
    if (!renderer) return {};
    const float scale = renderer->GetPainter().GetRenderScale();
    TextStyle style = StyleFor(scale, 0.0f);
    // With wrapping on, StyleFor turns the zero width above into a wrap width of 1 pixel;
    // resetting it measures the text unwrapped.
    style.wrapWidth = 0;
    const Vector2 pixels = renderer->GetTextRenderer().Measure(_text, style);
    return {pixels.x / scale, pixels.y / scale};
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
    // The rectangle's width is divided by sx below, so a zero scale has to leave here.
    if (sx <= 0.0f || sy <= 0.0f) return;
    const float renderScale = painter.GetRenderScale();
    // Rendered at the unscaled size; the object's scale (a popping tween) only stretches it.
    const TextStyle style = StyleFor(renderScale, quad.rect.width / sx);
    const TextRenderer::Rendered* rendered =
        painter.GetTextRenderer().Get(painter.GetSdlRenderer(), _text, style);
    if (!rendered) return;
    const float w = static_cast<float>(rendered->width) / renderScale * sx;
    const float h = static_cast<float>(rendered->height) / renderScale * sy;
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    const Rect& r = quad.rect;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
    // Screen y grows upwards here, so the upper row hangs from YMax and the lower row sits on r.y.
    const float y = row == 0 ? r.YMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    ScreenQuad target = quad;
    // The quad's flips are dropped so that the letters are not mirrored.
    target.flipX = target.flipY = false;
    if (rendered->outline) {
        const float o = static_cast<float>(rendered->outlineWidth) / renderScale;
        target.rect = {x - o * sx, y - o * sy,
                       static_cast<float>(rendered->outlineTextureWidth) / renderScale * sx,
                       static_cast<float>(rendered->outlineTextureHeight) / renderScale * sy};
        // The outline texture is taller by the outline on both sides; centre it on the fill.
        target.rect.y = y + (h - target.rect.height) * 0.5f;
        // The outline fades together with the text: outline alpha 0.5 and text alpha 0.5 draw it
        // at 0.25.
        const Color outline{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * color.a};
        painter.DrawTexture(rendered->outline,
                            {0, 0, static_cast<float>(rendered->outlineTextureWidth),
                             static_cast<float>(rendered->outlineTextureHeight)},
                            target, outline);
    }
    target.rect = {x, y, w, h};
    painter.DrawTexture(rendered->fill,
                        {0, 0, static_cast<float>(rendered->width), static_cast<float>(rendered->height)},
                        target, color);
}

}  // namespace bramblewick
