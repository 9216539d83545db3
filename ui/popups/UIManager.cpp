/*
 * Builds popups on the game canvas and tracks them until they are hidden or their scene goes.
 * DisplayUIPopup opens at once and appends to _displayedPopups, whose back counts as the top.
 * Deferred openings wait in _pendingPopups until Update finds no live popup. A popup leaves the
 * list when its own Hide calls RemovePopup. The Refs in the lists turn null once their object is
 * destroyed, so readers test them and PruneDestroyed drops the dead ones.
 */
#include "ui/popups/UIManager.h"

#include <algorithm>
#include <stdexcept>
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "base/Singleton.h"
#include "ui/popups/IUiElement.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

// The hook is read once, here, so it has to be plugged in before the first Instance call. The
// listener looks the manager up on each notice and does nothing when there is none.
UIManager::UIManager() {
    if (const auto& hook = UiServices::Get().registerSceneListener) {
        hook([] {
            if (Singleton<UIManager>::IsValid()) Singleton<UIManager>::Get()->OnSceneLoaded();
        });
    }
}

UIManager& UIManager::Instance() {
    if (!Singleton<UIManager>::IsValid()) Singleton<UIManager>::CreateInstance();
    return *Singleton<UIManager>::Get();
}

void UIManager::OnSceneLoaded() {
    // The objects go with their scene; only the bookkeeping is dropped.
    _pendingPopups.clear();
    _displayedPopups.clear();
    _uiElements.clear();
}

void UIManager::RegisterUiElement(IUiElement* uiElement) { _uiElements.emplace_back(uiElement); }

// The hook may be empty or return null; in both cases the search goes on through the scene's
// roots.
GameObject& UIManager::GameCanvas() const {
    if (const auto& hook = UiServices::Get().getGameCanvas) {
        if (GameObject* canvas = hook()) return *canvas;
    }
    // Without a game canvas the first live canvas of the scene takes the popups.
    for (const auto& root : Engine::Current().GetWorld().GetAllRoots()) {
        if (!root->IsDestroyed() && root->GetComponentInChildren<Canvas>(true) != nullptr) {
            return root->GetComponentInChildren<Canvas>(true)->GetGameObject();
        }
    }
    throw std::runtime_error("No canvas to open popups in");
}

UIPopup& UIManager::DisplayUIPopup(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    Engine& engine = Engine::Current();
    GameObject& canvas = GameCanvas();
    // Both trees are built before either joins the world, so a bad path leaves nothing behind.
    std::unique_ptr<GameObject> frame = engine.GetTemplates().Build(UIPopup::PREFAB_PATH);
    std::unique_ptr<GameObject> content = engine.GetTemplates().Build(prefabName);
    UIPopup* popup = frame->GetComponent<UIPopup>();
    if (popup == nullptr) throw std::runtime_error(std::string("Template '") + UIPopup::PREFAB_PATH + "' has no popup frame");
    if (content->GetComponent<IUiPopupContainer>() == nullptr) {
        throw std::runtime_error("Template '" + prefabName + "' has no popup content on its root");
    }
    // The frame goes onto the canvas first because SpawnContent attaches the content to the
    // frame's parent. The popup pointer stays valid, as the move hands over ownership and leaves
    // the object in place.
    canvas.AttachChild(std::move(frame));
    popup->SpawnContent(prefabName, std::move(dataMap), std::move(content));
    _displayedPopups.emplace_back(popup);
    return *popup;
}

UIPopup& UIManager::DisplayOnTop(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    return DisplayUIPopup(prefabName, std::move(dataMap));
}

void UIManager::DisplayWhenPossible(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    _pendingPopups.push_back({prefabName, false, std::move(dataMap)});
}

// Queues the displayed popups for their return, then hides them. With A and B open and an empty
// queue, the queue becomes A, B, both marked _openOnTop, and one Update reopens them in that order
// after the new popup has closed.
UIPopup& UIManager::DisplayExclusiveOnTop(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    PruneDestroyed();
    // A copy, since a hide that ends during the loop would erase from _displayedPopups.
    const auto displayed = _displayedPopups;
    for (const auto& ref : displayed) {
        UIPopup* popup = ref.Get();
        if (popup == nullptr) continue;
        _pendingPopups.push_back({popup->GetPrefabContentName(), true, popup->GetDataMap()});
        popup->HideWithAnimation();
    }
    return DisplayUIPopup(prefabName, std::move(dataMap));
}

void UIManager::RemovePopup(UIPopup* element) {
    auto it = std::find_if(_displayedPopups.begin(), _displayedPopups.end(),
                           [element](const Ref<UIPopup>& r) { return r.Get() == element; });
    if (it == _displayedPopups.end()) return;
    _displayedPopups.erase(it);
    element->GetEngine().Destroy(element->GetGameObject());
}

void UIManager::Update() {
    PruneDestroyed();
    if (!_displayedPopups.empty()) return;
    // Opens one entry, then goes on while the next is marked _openOnTop. A queue of A, B marked
    // and C unmarked opens A and B now and leaves C until both are closed.
    while (!_pendingPopups.empty()) {
        // Copied out and erased before opening, so an entry whose template cannot be built is not
        // tried again on the next update.
        PendingPopupData entry = _pendingPopups.front();
        _pendingPopups.erase(_pendingPopups.begin());
        DisplayUIPopup(entry._prefabName, entry._dataMap);
        if (_pendingPopups.empty() || !_pendingPopups.front()._openOnTop) break;
    }
}

void UIManager::HideAllWithAnimation() {
    // Emptied as well, or Update would open the waiting popups once the screen is clear.
    _pendingPopups.clear();
    const auto displayed = _displayedPopups;
    for (const auto& ref : displayed) {
        if (UIPopup* popup = ref.Get()) popup->HideWithAnimation();
    }
    for (const auto& ref : _uiElements) {
        if (IUiElement* element = ref.Get()) element->HideWithAnimation();
    }
}

void UIManager::HideAll() {
    _pendingPopups.clear();
    // Hide erases its popup from _displayedPopups through RemovePopup, so the loop has to walk a
    // copy.
    const auto displayed = _displayedPopups;
    for (const auto& ref : displayed) {
        UIPopup* popup = ref.Get();
        if (popup == nullptr) continue;
        popup->Hide();
        popup->GetEngine().Destroy(popup->GetGameObject());
    }
    _displayedPopups.clear();
    for (const auto& ref : _uiElements) {
        if (IUiElement* element = ref.Get()) element->Hide();
    }
}

void UIManager::ShowAll() {
    for (const auto& ref : _uiElements) {
        if (IUiElement* element = ref.Get()) element->Show();
    }
}

void UIManager::ShowAllWithAnimation() {
    for (const auto& ref : _uiElements) {
        if (IUiElement* element = ref.Get()) element->ShowWithAnimation();
    }
}

bool UIManager::IsAnyPopupDisplayed() const { return GetDisplayedCount() > 0; }

std::size_t UIManager::GetDisplayedCount() const {
    // A popup torn down with its scene before the unload notice came no longer counts.
    return static_cast<std::size_t>(std::count_if(_displayedPopups.begin(), _displayedPopups.end(),
                                                  [](const Ref<UIPopup>& r) { return static_cast<bool>(r); }));
}

UIPopup* UIManager::GetTopPopup() const {
    for (auto it = _displayedPopups.rbegin(); it != _displayedPopups.rend(); ++it) {
        if (UIPopup* popup = it->Get()) return popup;
    }
    return nullptr;
}

void UIManager::PruneDestroyed() {
    std::erase_if(_displayedPopups, [](const Ref<UIPopup>& r) { return !r; });
    std::erase_if(_uiElements, [](const Ref<IUiElement>& r) { return !r; });
}

}  // namespace bramblewick
