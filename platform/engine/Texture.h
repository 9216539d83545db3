#pragma once
// An image in memory. It starts as a surface and is uploaded to the renderer the first time it
// is drawn; the surface is then let go to save memory. The upload belongs to the renderer that
// made it and is never used or freed once that renderer is gone.
#include <SDL.h>

#include <memory>
#include <string>

namespace bramblewick {

class Texture {
public:
    // Takes ownership of the surface (converted to 32-bit ARGB when needed).
    Texture(std::string name, SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A texture of RGBA bytes (row-major from the top, 4 bytes per pixel).
    static std::shared_ptr<Texture> FromRgba(std::string name, int width, int height,
                                             const unsigned char* rgba);

    const std::string& GetName() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The uploaded texture for this renderer; `rendererLife` expires when the renderer does.
    SDL_Texture* Upload(SDL_Renderer* renderer, const std::shared_ptr<int>& rendererLife);

private:
    std::string _name;
    int _width = 0;
    int _height = 0;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _uploaded = nullptr;
    SDL_Renderer* _uploadedFor = nullptr;
    std::weak_ptr<int> _uploadedLife;
};

}  // namespace bramblewick
