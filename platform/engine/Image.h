#pragma once
// A picture on the canvas filling its object's rectangle, tinted by its colour. Without a sprite
// it is a plain rectangle of its colour. Sliced images keep the sprite's border unstretched;
// filled images show only a part: a horizontal or vertical share, or a pie (radial 360) that
// grows clockwise from the top by default.
#include "platform/engine/Graphic.h"
#include "platform/engine/Sprite.h"

namespace bramblewick {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right (any other: left). Vertical: 0 bottom, 1 top (any other:
    // bottom). Radial: 0 bottom, 1 right, 2 top, 3 left. The default, 2, starts a pie at the top.
    static constexpr int ORIGIN_LEFT = 0;
    static constexpr int ORIGIN_RIGHT = 1;
    static constexpr int ORIGIN_BOTTOM = 0;
    static constexpr int ORIGIN_TOP = 1;
    static constexpr int RADIAL_ORIGIN_BOTTOM = 0;
    static constexpr int RADIAL_ORIGIN_RIGHT = 1;
    static constexpr int RADIAL_ORIGIN_TOP = 2;
    static constexpr int RADIAL_ORIGIN_LEFT = 3;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool IsFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
    // Sizes the rectangle to the sprite's own pixel size.
    void SetNativeSize();

    void Draw(Painter& painter) override;

private:
    void DrawSimple(Painter& painter, const ScreenQuad& quad, Color color);
    void DrawSliced(Painter& painter, const ScreenQuad& quad, Color color);
    void DrawLinearFill(Painter& painter, const ScreenQuad& quad, Color color);
    void DrawRadialFill(Painter& painter, const ScreenQuad& quad, Color color);

    SpritePtr _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = RADIAL_ORIGIN_TOP;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace bramblewick
