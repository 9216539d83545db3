/*
 * Fills an alert or a confirmation from its popup's data map when it starts, and later looks up
 * the callbacks for accept and cancel in the same map. Each handler runs its callback first and
 * closes afterwards. In a confirmation, a tap beside the popup takes the same path as OnClose.
 */
#include "ui/UIAlert.h"

#include <random>
#include "platform/engine/Engine.h"
#include "shell/base/DataMap.h"
#include "ui/DynamicPopupContent.h"
#include "ui/UIPopup.h"

namespace bramblewick {

namespace {

// A missing map or an unset callback is not an error; the handler then goes straight on to
// closing.
void InvokeIfPresent(const DataMap* map, const char* key) {
    if (map == nullptr) return;
    if (Callback<> callback = map->GetCallback(key)) callback();
}

}  // namespace

void UIAlert::Start() {
    const DataMap* map = GetDataMapOrNull();
    if (_message) _message->SetText(map != nullptr ? map->GetString("Description") : std::string());
}

void UIAlert::OnAcceptButtonClick() {
    InvokeIfPresent(GetDataMapOrNull(), "OnAccept");
    OnCloseButtonClick();
}

void UIConfirm::Start() {
    UIPopup* popup = GetParent();
    // Held as a shared pointer because the extra block is given a share of the same map.
    const std::shared_ptr<DataMap> map = popup != nullptr ? popup->GetDataMap() : nullptr;
    const bool hasMessage = map && map->ContainsKey("Description");
    if (_message) {
        _message->GetGameObject().SetActive(hasMessage);
        if (hasMessage) _message->SetText(map->GetString("Description"));
    }
    const bool hasBlock = map && map->ContainsKey("DynamicDescriptionPrefab");
    if (_dynamicContent) {
        _dynamicContent->SetActive(hasBlock);
        if (hasBlock) {
            GameObject& block = GetEngine().Instantiate(map->GetString("DynamicDescriptionPrefab"), _dynamicContent.Get());
            if (auto* dynamicContent = block.GetComponent<DynamicPopupContent>()) {
                // The block needs its map before Show, which has no parameter to receive it.
                dynamicContent->SetDataMap(map);
                dynamicContent->Show();
            }
        }
    }
    std::vector<GameObject*> pictures;
    for (const auto& ref : _zumiVariations) {
        // Empty references are skipped, and every picture is hidden so that just the drawn one
        // appears.
        if (GameObject* picture = ref.Get()) {
            picture->SetActive(false);
            pictures.push_back(picture);
        }
    }
    if (!pictures.empty()) {
        static std::mt19937 random{std::random_device{}()};
        // Both bounds are inclusive, so three pictures give 0 to 2.
        std::uniform_int_distribution<std::size_t> pick(0, pictures.size() - 1);
        pictures[pick(random)]->SetActive(true);
    }
}

void UIConfirm::OnAcceptButtonClick() {
    InvokeIfPresent(GetDataMapOrNull(), "OnAccept");
    OnCloseButtonClick();
}

void UIConfirm::OnClose() {
    InvokeIfPresent(GetDataMapOrNull(), "OnCancel");
    OnCloseButtonClick();
}

void UIConfirm::OnCloseParentClick() { OnClose(); }

}  // namespace bramblewick
