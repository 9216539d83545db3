#pragma once
// Images by resource path, loaded once from the asset roots (PNG, JPEG or BMP; the extension may
// be left out) and shared. Generated images can be registered under a resource path so that the
// game finds them exactly like files.
#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/Sprite.h"

namespace bramblewick {

class ImageLibrary {
public:
    // A picture of the game is at most a few megabytes.
    static constexpr std::size_t MAX_IMAGE_FILE_BYTES = 32u * 1024u * 1024u;

    explicit ImageLibrary(const AssetPaths& paths) : _paths(paths) {}

    // Decodes an image file that is a regular file of at most MAX_IMAGE_FILE_BYTES; null with the
    // file and the reason in `error` otherwise. The caller owns the surface.
    static SDL_Surface* LoadSurface(const std::filesystem::path& file, std::string& error);

    // The sprite of the image (whole picture, centred pivot). A missing image is reported once
    // on stderr with the path and the roots searched; the result is then empty, or a magenta
    // placeholder in debug builds so the gap is visible. Throws on an unsafe path.
    SpritePtr LoadSprite(std::string_view resourcePath);
    std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath);
    // Makes an image available under a resource path (replacing what was there).
    void Register(std::string resourcePath, SpritePtr sprite);
    bool IsMissing(std::string_view resourcePath) const;
    void Clear();

private:
    const AssetPaths& _paths;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::map<std::string, SpritePtr, std::less<>> _sprites;
    std::set<std::string, std::less<>> _missing;
};

}  // namespace bramblewick
