#pragma once
// Drawing primitives over the SDL renderer in screen units (the fixed logical resolution, origin
// bottom left, y up). Graphics and sprite renderers draw through this.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace bramblewick {

class TextRenderer;

// A rectangle on screen turned by `rotation` degrees (counter-clockwise) about `pivot`.
struct ScreenQuad {
    Rect rect;
    float rotation = 0.0f;
    Vector2 pivot;
    bool flipX = false;
    bool flipY = false;

    // The quad of a local rectangle under an object's world placement.
    static ScreenQuad FromLocal(const Rect& local, Vector2 position, Vector2 scale, float rotation);
    // The four corners, counter-clockwise from the bottom left, turned.
    void Corners(Vector2 out[4]) const;
};

// A pixel region of a texture, from its top left.
struct TextureRegion {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, std::shared_ptr<int> rendererLife, Vector2 logicalSize,
            TextRenderer& text);

    SDL_Renderer* GetSdlRenderer() const { return _renderer; }
    const std::shared_ptr<int>& GetRendererLife() const { return _life; }
    TextRenderer& GetTextRenderer() const { return _text; }
    // Output pixels per screen unit.
    float GetRenderScale() const { return _renderScale; }
    void SetRenderScale(float scale) { _renderScale = scale; }
    Vector2 GetLogicalSize() const { return _logicalSize; }

    SDL_Texture* Upload(Texture& texture) const { return texture.Upload(_renderer, _life); }

    void FillQuad(const ScreenQuad& quad, Color color);
    // A region of a sprite's texture (sprite-relative pixels from its top left) into a quad.
    void DrawSprite(const Sprite& sprite, const TextureRegion& region, const ScreenQuad& quad,
                    Color color);
    void DrawTexture(SDL_Texture* texture, const TextureRegion& region, const ScreenQuad& quad,
                     Color color);
    // Triangles with per-vertex screen positions and texture coordinates (0..1).
    struct Vertex {
        Vector2 position;
        Vector2 uv;
    };
    void DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, Color color);

    // Clips what follows to a screen rectangle, or stops clipping.
    void SetClip(const Rect& rect);
    void ClearClip();

private:
    // The rectangle in SDL's coordinates, its edges on whole output pixels: pieces that meet (the
    // slices of a framed picture, the shades around a spotlight) then meet without a seam, which
    // rounding each piece's position and size on its own would leave.
    SDL_FRect ToSdl(const Rect& rect) const {
        const float s = _renderScale > 0.0f ? _renderScale : 1.0f;
        const auto snap = [s](float v) { return std::round(v * s) / s; };
        const float x0 = snap(rect.x);
        const float x1 = snap(rect.XMax());
        const float y0 = snap(_logicalSize.y - rect.YMax());
        const float y1 = snap(_logicalSize.y - rect.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    SDL_Renderer* _renderer;
    std::shared_ptr<int> _life;
    Vector2 _logicalSize;
    TextRenderer& _text;
    float _renderScale = 1.0f;
    bool _clipping = false;
    Rect _clip;
};

}  // namespace bramblewick
