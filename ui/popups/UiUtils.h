#pragma once
// The loading popup and sprite loading helpers of the screens.
#include <string_view>
#include "platform/engine/Sprite.h"

namespace bramblewick {

class UiUtils {
public:
    static constexpr const char* LOADING_PREFAB = "Prefabs/UI/MainMenu/UILoading";

    static void ShowLoading();
    static void HideLoading();
    // The whole texture as a sprite, pivot in whole pixels (width / 2, height / 2).
    static SpritePtr LoadSprite(std::string_view path);
    // The same with the pivot at the centre as a fraction.
    static SpritePtr LoadSprite2(std::string_view path);
    // A nine-slice sprite: the same border on every side, in pixels.
    static SpritePtr LoadSlicedSprite(std::string_view path, float border);
};

}  // namespace bramblewick
