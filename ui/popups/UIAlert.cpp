/*
 * Fills an alert or a confirmation from its popup's data map and runs the callbacks stored there.
 * Button handlers first ask Answers whether the popup accepts input, then run their callback and
 * close. A tap beside the popup arrives through OnCloseParentClick, which skips that check: it
 * counts as accept for an alert and as cancel for a confirmation.
 */
#include "ui/popups/UIAlert.h"

#include <random>
#include "data/DataMap.h"
#include "services/utils/Utils.h"
#include "ui/popups/DynamicPopupContent.h"
#include "ui/popups/UIPopup.h"

namespace bramblewick {

namespace {

// Having no map or no callback is normal, and callers need not check for either.
void InvokeIfPresent(const DataMap* map, const char* key) {
    if (map == nullptr) return;
    if (Callback<> callback = map->GetCallback(key)) callback();
}

// Whether the content's buttons may act: its popup is shown and not moving.
bool Answers(const IUiPopupContainer& content) {
    const UIPopup* popup = content.GetParent();
    // Content without a popup has no transition to wait for, so it may act at once.
    return popup == nullptr || popup->IsEnabled();
}

}  // namespace

void UIAlert::Start() {
    const DataMap* map = GetDataMapOrNull();
    if (_message) _message->SetText(map != nullptr ? map->GetString("Description") : std::string());
}

void UIAlert::OnAcceptButtonClick() {
    if (!Answers(*this)) return;
    // The callback runs before the close request, so it does not depend on the map outliving the
    // popup's closing.
    InvokeIfPresent(GetDataMapOrNull(), "OnAccept");
    OnCloseButtonClick();
}

// The popup has already started closing.
void UIAlert::OnCloseParentClick() { InvokeIfPresent(GetDataMapOrNull(), "OnAccept"); }

void UIConfirm::Start() {
    UIPopup* popup = GetParent();
    // Kept as a shared pointer, since the extra block stores the map as a co-owner.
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
            GameObject& block = Utils::SpawnInObject(map->GetString("DynamicDescriptionPrefab"), *_dynamicContent);
            if (auto* dynamicContent = block.GetComponent<DynamicPopupContent>()) {
                // Show takes no arguments, so the map must already be in place when it runs.
                dynamicContent->SetDataMap(map);
                dynamicContent->Show();
            }
        }
    }
    std::vector<GameObject*> pictures;
    for (const auto& ref : _zumiVariations) {
        if (GameObject* picture = ref.Get()) {
            // All pictures are hidden first, whatever the template left active, so that the draw
            // below shows a single one.
            picture->SetActive(false);
            pictures.push_back(picture);
        }
    }
    if (!pictures.empty()) {
        // The generator is seeded once and shared by all confirmations, so later ones continue its
        // sequence.
        static std::mt19937 random{std::random_device{}()};
        // The upper bound is inclusive, and the check for an empty list keeps size() - 1 from
        // wrapping around.
        std::uniform_int_distribution<std::size_t> pick(0, pictures.size() - 1);
        pictures[pick(random)]->SetActive(true);
    }
}

void UIConfirm::OnAcceptButtonClick() {
    if (!Answers(*this)) return;
    InvokeIfPresent(GetDataMapOrNull(), "OnAccept");
    OnCloseButtonClick();
}

void UIConfirm::OnClose() {
    if (!Answers(*this)) return;
    Cancel();
}

// The popup has already started closing, so the buttons no longer answer; the cancel runs here.
void UIConfirm::OnCloseParentClick() { Cancel(); }

// Holds no Answers check of its own; OnClose makes it before calling.
void UIConfirm::Cancel() {
    InvokeIfPresent(GetDataMapOrNull(), "OnCancel");
    OnCloseButtonClick();
}

}  // namespace bramblewick
