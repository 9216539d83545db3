#pragma once
// A text on the canvas inside its object's rectangle: a font (resource path, or the default font
// chain), a size in screen units, an alignment within the rectangle, wrapping at the rectangle's
// width, and an optional outline.
//
// Lines break between words only (TextRenderer::LayOut). With a best fit, a text too large for
// its box is drawn at the largest size, down to a minimum, at which it fits: every line, outline
// included, no wider than the box, the lines together no taller, and no more of them than
// allowed. What fits is decided at the drawn pixel size, so it holds for what is on the screen.
#include <optional>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/TextRenderer.h"

namespace bramblewick {

class Text : public Graphic {
public:
    enum class Anchor {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight
    };

    // The text as laid out for a renderer: the style it is drawn with (its pixel size after the
    // fit), its lines, and whether they fit the box.
    struct Layout {
        TextStyle style;
        TextBlock block;
        float fontSize = 0.0f;  // the size drawn, in screen units
        bool fits = true;
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& GetFont() const { return _font; }
    // A font file by resource path inside the assets; empty for the default font.
    void SetFont(std::string resourcePath);
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Anchor GetAlignment() const { return _alignment; }
    void SetAlignment(Anchor alignment) { _alignment = alignment; }
    // Off: one line per line break of the text, however wide.
    bool GetWrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float GetOutlineWidth() const { return _outlineWidth; }
    Color GetOutlineColor() const { return _outlineColor; }
    void SetOutline(float width, Color color) {
        _outlineWidth = width;
        _outlineColor = color;
    }
    // Shrinks the text down to minFontSize to fit its box in at most maxLines lines (0: as many
    // as the box's height holds). A minimum of 0, or one not below the font size, turns it off.
    void SetBestFit(float minFontSize, int maxLines = 0) {
        _minFontSize = minFontSize;
        _maxLines = maxLines;
    }
    // Room kept free inside the rectangle on the left and right (x) and at the top and bottom
    // (y): a text on a picture with round ends stays clear of them.
    Vector2 GetPadding() const { return _padding; }
    void SetPadding(Vector2 padding) { _padding = padding; }
    float GetMinFontSize() const { return _minFontSize; }
    int GetMaxLines() const { return _maxLines; }
    bool HasBestFit() const { return _minFontSize > 0.0f && _minFontSize < _fontSize; }

    // Size of the text unwrapped at its font size, in screen units (zero before the engine can
    // render).
    Vector2 GetPreferredSize() const;

    // The layout in the object's rectangle for a renderer drawing `renderScale` pixels per
    // screen unit. The last one is kept, so asking again for an unchanged text costs nothing.
    const Layout& LayOut(TextRenderer& renderer, float renderScale) const;
    // The screen rectangle the glyphs and their outline cover; empty when nothing is drawn.
    Rect GetDrawnRect(TextRenderer& renderer, float renderScale) const;
    // The same with the engine's renderer (empty without one).
    Rect GetDrawnRect() const;
    // The font size the text is drawn at after the fit (the font size without a renderer).
    float GetShownFontSize() const;

    void Draw(Painter& painter) override;

private:
    TextStyle StyleFor(float renderScale) const;
    Layout Attempt(TextRenderer& renderer, TextStyle style, float renderScale, int boxWidth, int boxHeight) const;
    // Where a block of that size (in screen units, scale included) stands in the rectangle.
    Rect Place(const Rect& rect, float width, float height, Vector2 scale) const;

    std::string _text;
    std::string _font;
    float _fontSize = 40.0f;
    Anchor _alignment = Anchor::UpperLeft;
    bool _wrap = true;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
    float _minFontSize = 0.0f;
    int _maxLines = 0;
    Vector2 _padding;

    struct CachedLayout {
        const TextRenderer* renderer = nullptr;
        std::string text;
        std::string font;
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        int maxLines = 0;
        bool wrap = true;
        float outline = 0.0f;
        Vector2 box;  // the rectangle's size less the padding
        float renderScale = 0.0f;
        Layout layout;
    };
    mutable std::optional<CachedLayout> _cached;
};

}  // namespace bramblewick
