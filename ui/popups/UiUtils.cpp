#include "ui/popups/UiUtils.h"
#include "base/MessageNames.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ImageLibrary.h"
#include "platform/engine/Texture.h"
#include "base/Messenger.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {

void UiUtils::ShowLoading() { UIManager::Instance().DisplayUIPopup(LOADING_PREFAB); }

void UiUtils::HideLoading() { Messenger::Broadcast(Messages::LOADING_HIDE); }

SpritePtr UiUtils::LoadSprite(std::string_view path) {
    auto texture = Engine::Current().GetImages().LoadTexture(path);
    if (!texture) return nullptr;
    // Our sprites keep the pivot as a fraction; whole-pixel halves of odd sizes land a half pixel
    // left and below the centre, as they would on a pixel pivot.
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    const Vector2 pivot{w > 0 ? static_cast<float>(texture->Width() / 2) / w : 0.5f,
                        h > 0 ? static_cast<float>(texture->Height() / 2) / h : 0.5f};
    return Sprite::Create(std::move(texture), pivot);
}

SpritePtr UiUtils::LoadSprite2(std::string_view path) {
    auto texture = Engine::Current().GetImages().LoadTexture(path);
    if (!texture) return nullptr;
    return Sprite::Create(std::move(texture), {0.5f, 0.5f});
}

SpritePtr UiUtils::LoadSlicedSprite(std::string_view path, float border) {
    auto texture = Engine::Current().GetImages().LoadTexture(path);
    if (!texture) return nullptr;
    return Sprite::Create(std::move(texture), {0.5f, 0.5f}, 100.0f, {border, border, border, border});
}

}  // namespace bramblewick
