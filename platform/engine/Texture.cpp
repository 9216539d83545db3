/*
 * Owns an image through its move from a surface in memory to a texture on one renderer. The
 * constructor normalises the pixel format, and the first successful Upload swaps the surface for
 * the texture; later calls return that same texture while its renderer lives.
 */
#include "platform/engine/Texture.h"

#include <cstring>
#include <stdexcept>

namespace bramblewick {

Texture::Texture(std::string name, SDL_Surface* surface) : _name(std::move(name)) {
    if (!surface) throw std::invalid_argument("texture '" + _name + "' has no pixels");
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The source is freed before the result is checked, because the destructor does not run
        // when a constructor throws.
        SDL_FreeSurface(surface);
        if (!converted) throw std::runtime_error("texture '" + _name + "': " + SDL_GetError());
        surface = converted;
    }
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
}

Texture::~Texture() {
    // A destroyed renderer has already freed its textures, so an expired life means there is
    // nothing to destroy.
    if (_uploaded && !_uploadedLife.expired()) SDL_DestroyTexture(_uploaded);
    if (_surface) SDL_FreeSurface(_surface);
}

std::shared_ptr<Texture> Texture::FromRgba(std::string name, int width, int height,
                                           const unsigned char* rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error("texture '" + name + "': " + SDL_GetError());
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface's pitch may exceed width * 4.
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    return std::make_shared<Texture>(std::move(name), surface);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, const std::shared_ptr<int>& rendererLife) {
    if (_uploaded && _uploadedFor == renderer && !_uploadedLife.expired()) return _uploaded;
    if (!_surface) return nullptr;  // uploaded to a renderer that is gone: nothing left to draw
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, _surface);
    // The surface is still held at this point, so a later call can try again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _uploaded = texture;
    _uploadedFor = renderer;
    _uploadedLife = rendererLife;
    SDL_FreeSurface(_surface);
    _surface = nullptr;
    return _uploaded;
}

}  // namespace bramblewick
