/*
 * Draws fills, sprites, textures and triangles through SDL, turning the engine's y-up coordinates
 * into SDL's y-down ones at the last moment. Callers describe a placement as a ScreenQuad, whose
 * rectangle is stored unrotated and already mirrored. Plain quads take SDL's simple rectangle
 * calls, while turned or flipped ones need the extended copy or triangles. The clip rectangle is
 * cached, which is right only while clip changes on this renderer go through SetClip and
 * ClearClip.
 */
#include "platform/engine/Painter.h"

#include <algorithm>
#include <cmath>

namespace bramblewick {

// Scales by the absolute values so that width and height never turn negative through mirroring;
// the sign goes into the flip flags. With position 10, local x 2 and width 4, a scale of 1 covers
// 12 to 16, and a scale of -1 covers 4 to 8.
ScreenQuad ScreenQuad::FromLocal(const Rect& local, Vector2 position, Vector2 scale, float rotation) {
    ScreenQuad quad;
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    quad.rect = {position.x + local.x * sx, position.y + local.y * sy, local.width * sx,
                 local.height * sy};
    // A mirrored axis keeps the rectangle where it is mirrored to.
    if (scale.x < 0) quad.rect.x = position.x - (local.x + local.width) * sx;
    if (scale.y < 0) quad.rect.y = position.y - (local.y + local.height) * sy;
    quad.flipX = scale.x < 0;
    quad.flipY = scale.y < 0;
    quad.rotation = rotation;
    quad.pivot = position;
    return quad;
}

void ScreenQuad::Corners(Vector2 out[4]) const {
    const Vector2 raw[4] = {{rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()},
                            {rect.x, rect.YMax()}};
    // Rotates the offset from the pivot rather than the raw corner, so the pivot itself stays put.
    for (int i = 0; i < 4; ++i) out[i] = pivot + Rotate(raw[i] - pivot, rotation);
}

Painter::Painter(SDL_Renderer* renderer, std::shared_ptr<int> rendererLife, Vector2 logicalSize,
                 TextRenderer& text)
    : _renderer(renderer), _life(std::move(rendererLife)), _logicalSize(logicalSize), _text(text) {}

void Painter::FillQuad(const ScreenQuad& quad, Color color) {
    if (color.a <= 0.0f) return;
    if (quad.rotation == 0.0f) {
        // Opaque fills skip blending, which software drawing pays for per pixel.
        SDL_SetRenderDrawBlendMode(_renderer, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        const SDL_FRect r = ToSdl(quad.rect);
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    Vector2 c[4];
    quad.Corners(c);
    // Two triangles share the diagonal from bottom left to top right. The texture coordinates have
    // no effect here, as there is no texture.
    DrawTriangles(nullptr, {{c[0], {0, 1}}, {c[1], {1, 1}}, {c[2], {1, 0}}, {c[3], {0, 0}}},
                  {0, 1, 2, 0, 2, 3}, color);
}

void Painter::DrawSprite(const Sprite& sprite, const TextureRegion& region, const ScreenQuad& quad,
                         Color color) {
    if (!sprite.texture) return;
    SDL_Texture* texture = Upload(*sprite.texture);
    // Works on a copy moved by the sprite's place in its texture: region (4, 2) of a sprite at
    // (32, 16) reads from (36, 18).
    TextureRegion inTexture = region;
    inTexture.x += static_cast<float>(sprite.x);
    inTexture.y += static_cast<float>(sprite.y);
    DrawTexture(texture, inTexture, quad, color);
}

void Painter::DrawTexture(SDL_Texture* texture, const TextureRegion& region, const ScreenQuad& quad,
                          Color color) {
    if (!texture || color.a <= 0.0f || quad.rect.width <= 0 || quad.rect.height <= 0) return;
    // SDL keeps the modulation on the texture, so it is set for every draw; otherwise the tint of
    // the previous one would carry over.
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    // Whole-pixel source regions keep the fast blitting path; sub-pixel ones are rare.
    const SDL_Rect src{static_cast<int>(std::lround(region.x)), static_cast<int>(std::lround(region.y)),
                       static_cast<int>(std::lround(region.width)),
                       static_cast<int>(std::lround(region.height))};
    // Rounding can shrink a thin region to nothing, as a width of 0.4 becomes 0.
    if (src.w <= 0 || src.h <= 0) return;
    const SDL_FRect dst = ToSdl(quad.rect);
    if (quad.rotation == 0.0f && !quad.flipX && !quad.flipY) {
        SDL_RenderCopyF(_renderer, texture, &src, &dst);
        return;
    }
    // SDL measures the centre from the top left of the target with y down. For a rectangle from y
    // 10 to 30 and a pivot at 15, that is 30 - 15 = 15 below the top.
    const SDL_FPoint center{quad.pivot.x - quad.rect.x, quad.rect.YMax() - quad.pivot.y};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // The angle is negated because SDL turns clockwise and the engine counter-clockwise.
    SDL_RenderCopyExF(_renderer, texture, &src, &dst, -static_cast<double>(quad.rotation), &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void Painter::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices, Color color) {
    if (vertices.empty() || color.a <= 0.0f) return;
    const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::vector<SDL_Vertex> sdl;
    sdl.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        // The tint travels with each vertex, so the texture's own modulation is set back to
        // neutral below.
        sdl.push_back({{v.position.x, _logicalSize.y - v.position.y}, c, {v.uv.x, v.uv.y}});
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(_renderer, texture, sdl.data(), static_cast<int>(sdl.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::SetClip(const Rect& rect) {
    // Skips the SDL call when nothing changes. The _clipping test is needed because _clip keeps
    // its old value after ClearClip.
    if (_clipping && rect.x == _clip.x && rect.y == _clip.y && rect.width == _clip.width &&
        rect.height == _clip.height) {
        return;
    }
    _clipping = true;
    _clip = rect;
    // SDL wants the top edge: at a logical height of 720, a rectangle at y 100 with height 50
    // starts at 720 - 150 = 570. Negative sizes become 0.
    const SDL_Rect clip{static_cast<int>(std::floor(rect.x)),
                        static_cast<int>(std::floor(_logicalSize.y - rect.YMax())),
                        std::max(0, static_cast<int>(std::ceil(rect.width))),
                        std::max(0, static_cast<int>(std::ceil(rect.height)))};
    SDL_RenderSetClipRect(_renderer, &clip);
}

void Painter::ClearClip() {
    if (!_clipping) return;
    _clipping = false;
    SDL_RenderSetClipRect(_renderer, nullptr);
}

}  // namespace bramblewick
