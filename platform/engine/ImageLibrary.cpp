/*
 * Turns resource paths into shared textures and sprites and remembers both successes and failures.
 * LoadSprite looks in its own cache, then asks LoadTexture, which resolves the path, decodes the
 * file through LoadSurface and hands the surface to a Texture. A path that fails goes into
 * _missing, so later calls neither search nor report it again until Register or Clear removes it.
 */
#include "platform/engine/ImageLibrary.h"

#include <SDL_image.h>

#include <iostream>
#include <vector>

#include "platform/files/RegularFile.h"

namespace bramblewick {
namespace {

const std::vector<std::string> IMAGE_EXTENSIONS = {".png", ".jpg", ".jpeg", ".bmp"};

#ifndef NDEBUG
// Opaque magenta, 16 x 16 pixels of 4 bytes, so 1024 bytes in all.
std::shared_ptr<Texture> Placeholder(const std::string& name) {
    constexpr int SIZE = 16;
    std::vector<unsigned char> pixels(SIZE * SIZE * 4);
    for (int i = 0; i < SIZE * SIZE; ++i) {
        pixels[static_cast<std::size_t>(i) * 4 + 0] = 255;
        pixels[static_cast<std::size_t>(i) * 4 + 1] = 0;
        pixels[static_cast<std::size_t>(i) * 4 + 2] = 255;
        pixels[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    return Texture::FromRgba("missing:" + name, SIZE, SIZE, pixels.data());
}
#endif

}  // namespace

SDL_Surface* ImageLibrary::LoadSurface(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    try {
        bytes = ReadRegularFile(file, MAX_IMAGE_FILE_BYTES);
    } catch (const FileReadError& e) {
        error = e.what();
        return nullptr;
    }
    // SDL reads straight from `bytes` without copying, so the string must live until decoding
    // ends. The final 1 makes IMG_Load_RW free the stream, also when decoding fails.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (surface == nullptr) error = file.string() + ": " + IMG_GetError();
    return surface;
}

std::shared_ptr<Texture> ImageLibrary::LoadTexture(std::string_view resourcePath) {
    if (auto it = _textures.find(resourcePath); it != _textures.end()) return it->second;
    if (_missing.contains(resourcePath)) return nullptr;
    const auto file = _paths.Resolve(resourcePath, IMAGE_EXTENSIONS);
    std::string error;
    SDL_Surface* surface = file ? LoadSurface(*file, error) : nullptr;
    if (!surface) {
        _missing.emplace(resourcePath);
        std::cerr << "bramblewick: missing image '" << resourcePath << "'";
        if (file) {
            std::cerr << " (" << error << ")";
        } else {
            std::cerr << " (looked in " << _paths.DescribeRoots() << ")";
        }
        std::cerr << '\n';
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::string(resourcePath), surface);
    _textures.emplace(std::string(resourcePath), texture);
    return texture;
}

SpritePtr ImageLibrary::LoadSprite(std::string_view resourcePath) {
    if (auto it = _sprites.find(resourcePath); it != _sprites.end()) return it->second;
    auto texture = LoadTexture(resourcePath);
    if (!texture) {
#ifndef NDEBUG
        auto placeholder = Sprite::Create(Placeholder(std::string(resourcePath)));
        // Only the sprite is cached: LoadTexture still returns null for this path and IsMissing
        // still says true.
        _sprites.emplace(std::string(resourcePath), placeholder);
        return placeholder;
#else
        return nullptr;
#endif
    }
    auto sprite = Sprite::Create(texture);
    _sprites.emplace(std::string(resourcePath), sprite);
    return sprite;
}

void ImageLibrary::Register(std::string resourcePath, SpritePtr sprite) {
    // Comes before any change, so a throw here leaves the library as it was.
    AssetPaths::Check(resourcePath);
    _missing.erase(resourcePath);
    if (sprite && sprite->texture) _textures[resourcePath] = sprite->texture;
    // Moves come last because the lines above still need the path and the sprite. This also
    // replaces a cached placeholder.
    _sprites[std::move(resourcePath)] = std::move(sprite);
}

bool ImageLibrary::IsMissing(std::string_view resourcePath) const {
    return _missing.contains(resourcePath);
}

// Textures still held elsewhere stay alive; forgotten misses are searched for again.
void ImageLibrary::Clear() {
    _textures.clear();
    _sprites.clear();
    _missing.clear();
}

}  // namespace bramblewick
