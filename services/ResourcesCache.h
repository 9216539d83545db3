#pragma once
// Images the screens ask for by resource path: LoadSprite keeps each one after the first load,
// LoadSprite2 reads it afresh every time (for images that change on disk, or that a screen means
// to own alone).
#include <map>
#include <string>

#include "platform/engine/Sprite.h"
#include "base/Singleton.h"

namespace bramblewick {

class ResourcesCache : public Singleton<ResourcesCache> {
public:
    SpritePtr LoadSprite(const std::string& resourcePath);
    SpritePtr LoadSprite2(const std::string& resourcePath) const;

    std::map<std::string, SpritePtr> _spritesCached;
};

}  // namespace bramblewick
