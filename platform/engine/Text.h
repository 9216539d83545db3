#pragma once
// A text on the canvas inside its object's rectangle: a font (resource path, or the default font
// chain), a size in screen units, an alignment within the rectangle, wrapping at the rectangle's
// width, and an optional outline.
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

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& GetFont() const { return _font; }
    // A font file by resource path inside the assets; empty for the default font.
    void SetFont(std::string resourcePath);
    float GetFontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Anchor GetAlignment() const { return _alignment; }
    void SetAlignment(Anchor alignment) { _alignment = alignment; }
    bool GetWrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float GetOutlineWidth() const { return _outlineWidth; }
    Color GetOutlineColor() const { return _outlineColor; }
    void SetOutline(float width, Color color) {
        _outlineWidth = width;
        _outlineColor = color;
    }

    // Size of the text unwrapped, in screen units (zero before the engine can render).
    Vector2 GetPreferredSize() const;

    void Draw(Painter& painter) override;

private:
    TextStyle StyleFor(float renderScale, float rectWidth) const;

    std::string _text;
    std::string _font;
    float _fontSize = 40.0f;
    Anchor _alignment = Anchor::UpperLeft;
    bool _wrap = true;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
};

}  // namespace bramblewick
