#pragma once
// A sprite in the world, seen through the main camera. Among world sprites, a higher sorting
// order draws on top; equal orders draw in tree order.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Painter.h"
#include "platform/engine/Sprite.h"

namespace bramblewick {

class Camera;

class SpriteRenderer : public Component {
public:
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool GetFlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool GetFlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The sprite's rectangle in the object's local world units (around the sprite's pivot).
    Rect GetLocalBounds() const;
    void Draw(Painter& painter, const Camera& camera);

private:
    SpritePtr _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
};

}  // namespace bramblewick
