/*
 * Turns resource paths into sprites, either through a map filled from the engine's image library
 * on a miss, or by decoding the file again on each call without touching that map.
 */
#include "services/ResourcesCache.h"

#include <iostream>

#include "platform/engine/Engine.h"
#include "platform/engine/Texture.h"

namespace bramblewick {

SpritePtr ResourcesCache::LoadSprite(const std::string& resourcePath) {
    if (auto it = _spritesCached.find(resourcePath); it != _spritesCached.end()) return it->second;
    SpritePtr sprite = Engine::Current().GetImages().LoadSprite(resourcePath);
    // Whatever the library returned is kept, so a null result is handed out again for this path
    // without another try.
    _spritesCached.emplace(resourcePath, sprite);
    return sprite;
}

SpritePtr ResourcesCache::LoadSprite2(const std::string& resourcePath) const {
    // Past the engine's image library, which shares what it has loaded once.
    Engine& engine = Engine::Current();
    AssetPaths::Check(resourcePath);
    const auto file = engine.GetAssetPaths().Resolve(resourcePath, {".png", ".jpg", ".jpeg", ".bmp"});
    if (!file) {
        std::cerr << "bramblewick: no image '" << resourcePath << "' in " << engine.GetAssetPaths().DescribeRoots()
                  << '\n';
        return nullptr;
    }
    std::string error;
    SDL_Surface* surface = ImageLibrary::LoadSurface(*file, error);
    // A failed read is logged and gives null; nothing is remembered, so the next call tries the
    // file again.
    if (surface == nullptr) {
        std::cerr << "bramblewick: cannot read image '" << resourcePath << "': " << error << '\n';
        return nullptr;
    }
    return Sprite::Create(std::make_shared<Texture>(resourcePath, surface));
}

}  // namespace bramblewick
