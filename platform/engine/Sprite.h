#pragma once
// A region of a texture drawn as one picture: its pixel rectangle (from the top-left of the
// texture), its pivot (0..1 from the bottom left), how many pixels make one world unit, and an
// optional border for nine-slice drawing.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace bramblewick {

struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture,
                                                Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100.0f,
                                                SpriteBorder border = {}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = texture->GetName();
        sprite->width = texture->Width();
        sprite->height = texture->Height();
        sprite->texture = std::move(texture);
        sprite->pivot = pivot;
        sprite->pixelsPerUnit = pixelsPerUnit;
        sprite->border = border;
        return sprite;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace bramblewick
