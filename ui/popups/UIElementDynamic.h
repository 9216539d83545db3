#pragma once
// The creature picture of the store cards and the reward screens: the store image of a creature
// level at the scale of its place in the level's group of three, moved by the level's store
// offset. A level without a store image shows the egg.
#include <cstdint>
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

namespace bramblewick {

class UIElementDynamic : public Component {
public:
    static constexpr const char* EGG_IMAGE_PATH = "Images/Gameplay_store/store_egg";

    void SetElementLevel(int32_t elementLevel);
    int32_t GetElementLevel() const { return _elementLevel; }

    Image* GetGameplayImage() const { return _gameplayImage.Get(); }
    void SetGameplayImage(Image* image) { _gameplayImage = image; }

    // Set in the template.
    Ref<Image> _image;
    Ref<Image> _gameplayImage;
    int32_t _elementLevel = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    Vector3 _originalLocalPosition;
};

// A plain level number.
class UIElementLevel : public Component {
public:
    void SetLevel(int32_t level);

    Ref<Text> _level;
};

}  // namespace bramblewick
