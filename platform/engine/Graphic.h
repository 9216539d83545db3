#pragma once
// Base of everything drawn on a canvas (images, texts): a colour, whether it catches pointer
// raycasts, and a tint that widgets such as buttons apply on top of the colour.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Painter.h"

namespace bramblewick {

class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Catches pointer presses (so what lies below does not get them).
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    Color GetTint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    RectTransform* GetRectTransform() const;
    // The screen quad of the object's rectangle; empty without a rect transform.
    ScreenQuad GetScreenQuad() const;
    // Whether a screen point lies on the graphic (on its rectangle).
    virtual bool Contains(Vector2 screenPoint) const;

    virtual void Draw(Painter& painter) = 0;

protected:
    Color DrawColor() const {
        return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    }

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace bramblewick
