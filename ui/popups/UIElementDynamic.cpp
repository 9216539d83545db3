/*
 * Picks the sprite, scale and position for a level in SetElementLevel, which Start runs with the
 * template's level and which may run again for another. LevelResource turns a level into its
 * database row or null, and LevelScale is used only once a row was found. Awake has to come first,
 * because the store offset is added to the position it keeps.
 */
#include "ui/popups/UIElementDynamic.h"

#include <string>
#include "platform/engine/Engine.h"
#include "platform/engine/ImageLibrary.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"

namespace bramblewick {

namespace {

// Null means there is no row: no database yet, a negative level, or one past the end, so 10 rows
// serve levels 0 to 9.
const LevelResourceElementDB* LevelResource(int32_t level) {
    const DataBase* database = Singleton<DataBase>::IsValid() ? Singleton<DataBase>::Get() : nullptr;
    if (database == nullptr || level < 0) return nullptr;
    const auto& resources = database->_levelsResourcesDB._levelsResources;
    if (static_cast<std::size_t>(level) >= resources.size()) return nullptr;
    return &resources[static_cast<std::size_t>(level)];
}

// Reads the database without a check, so call it only with a level LevelResource accepted. The
// remainder picks the size: levels 3, 4 and 5 give S, M and L.
float LevelScale(int32_t level) {
    const LevelResourcesScale& scale = Singleton<DataBase>::Get()->_levelsDB._levelResourcesScale;
    switch (level % 3) {
        case 0:
            return scale._scaleS;
        case 1:
            return scale._scaleM;
        default:
            return scale._scaleL;
    }
}

}  // namespace

void UIElementDynamic::Awake() { _originalLocalPosition = GetGameObject().GetLocalPosition(); }

void UIElementDynamic::Start() { SetElementLevel(_elementLevel); }

void UIElementDynamic::SetElementLevel(int32_t elementLevel) {
    _elementLevel = elementLevel;
    Image* image = _image.Get();
    ImageLibrary& images = GetEngine().GetImages();

    SpritePtr sprite;
    const LevelResourceElementDB* resource = LevelResource(elementLevel);
    if (resource != nullptr && !resource->_sprite.empty()) {
        sprite = images.LoadSprite(resource->_sprite);
        // A listed picture that is not on disk shows the egg like a level without one.
        if (images.IsMissing(resource->_sprite)) sprite = nullptr;
    }
    if (sprite) {
        const float scale = LevelScale(elementLevel);
        if (image != nullptr) image->GetGameObject().SetLocalScale({scale, scale, 1.0f});
        GameObject& widget = GetGameObject();
        const Vector3 position = widget.GetLocalPosition();
        // Counted from the kept start and not the current place, so repeated calls do not add up:
        // start x 10 with offset 5 gives 15 each time.
        widget.SetLocalPosition({_originalLocalPosition.x + resource->_storeOffset.x,
                                 _originalLocalPosition.y + resource->_storeOffset.y, position.z});
    } else {
        sprite = images.LoadSprite(EGG_IMAGE_PATH);
        if (image != nullptr) image->GetGameObject().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (image != nullptr) {
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
    }
}

void UIElementLevel::SetLevel(int32_t level) {
    if (Text* text = _level.Get()) text->SetText(std::to_string(level));
}

}  // namespace bramblewick
