/*
 * Runs the life of one popup, from taking in its content to leaving the manager. Start begins the
 * show transition and OnTweenFinished completes it by calling Show; hiding runs the same way and
 * ends in Hide, which has UIManager destroy the object. _isAnimating marks a transition under way,
 * and _isEnabled is true only while the popup is fully shown. The IUiPopupContainer methods lead a
 * content back to its frame and data map.
 */
#include "ui/popups/UIPopup.h"

#include <SDL.h>
#include <stdexcept>
#include "platform/engine/Engine.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/IUiSound.h"
#include "ui/popups/TweenComponent.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

void UIPopup::SpawnContent(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    SpawnContent(prefabName, std::move(dataMap), GetEngine().GetTemplates().Build(prefabName));
}

void UIPopup::SpawnContent(const std::string& prefabName, std::shared_ptr<DataMap> dataMap,
                           std::unique_ptr<GameObject> contentTree) {
    auto* content = contentTree->GetComponent<IUiPopupContainer>();
    if (content == nullptr) throw std::runtime_error("Template '" + prefabName + "' has no popup content on its root");
    _prefabContentName = prefabName;
    _dataMap = std::move(dataMap);
    _content = content;
    // Set, like the name and the data map, before the tree joins the world, so the content can
    // reach its frame from the start.
    content->SetParent(this);
    // The content is laid out against the whole canvas; the holder covers the same rectangle, so
    // moving it across keeps where it was drawn.
    GameObject* canvas = GetGameObject().GetParent();
    GameObject& contentObject = canvas != nullptr ? canvas->AttachChild(std::move(contentTree))
                                                  : GetGameObject().AttachChild(std::move(contentTree));
    GameObject* holder = _contentContainer ? _contentContainer.Get() : &GetGameObject();
    contentObject.SetParent(holder, true);
    PlaceCloseButton();
}

// Runs after the content has moved into the holder, because the button takes the pivot's final
// position. A content without a pivot gets no close button.
void UIPopup::PlaceCloseButton() {
    if (!_closeButton) return;
    GameObject* pivot = _content ? _content->GetGameObject().FindDescendant(CLOSE_PIVOT_NAME) : nullptr;
    _closeButton->SetActive(pivot != nullptr);
    if (pivot == nullptr) return;
    _closeButton->SetPosition(pivot->GetPosition());
    // Drawn over the content it closes.
    _closeButton->SetAsLastSibling();
}

void UIPopup::Start() { ShowWithAnimation(); }

// Going through the background click means that a popup with background clicks turned off ignores
// the back key too.
void UIPopup::Update() {
    // The back key stands for a tap on the background of the topmost popup only.
    if (GetEngine().GetInput().GetKeyDown(SDLK_ESCAPE) && UIManager::Instance().GetTopPopup() == this) {
        OnFullBackgroundClick();
    }
}

void UIPopup::RunTween(GameObject* object, const std::string& action, ITweenerListener* listener) {
    if (object == nullptr) return;
    if (auto* tweens = object->GetComponent<TweenComponent>()) tweens->ExecuteTween(action, listener);
}

// Only the background's tween reports to this popup, so its end stands for the content's as well;
// the background needs a TweenComponent for the transition to complete.
void UIPopup::ShowWithAnimation() {
    if (_isAnimating) return;
    _isAnimating = true;
    if (_content) _content->ShowWithAnimation();
    GetGameObject().SetActive(true);
    RunTween(_background.Get(), "Show", this);
    RunTween(_contentContainer.Get(), "Show", nullptr);
    _isEnabled = false;
}

void UIPopup::HideWithAnimation() {
    // A hide asked for during a transition is dropped, not queued; UILoading therefore waits for
    // IsEnabled before it asks.
    if (_isAnimating) return;
    _isAnimating = true;
    if (_content) _content->HideWithAnimation();
    RunTween(_background.Get(), "Hide", this);
    RunTween(_contentContainer.Get(), "Hide", nullptr);
    _isEnabled = false;
}

void UIPopup::Show() {
    GetGameObject().SetActive(true);
    _isEnabled = true;
    if (_content) _content->Show();
    _isAnimating = false;
}

void UIPopup::Hide() {
    if (_content) _content->Hide();
    GetGameObject().SetActive(false);
    _isEnabled = false;
    UIManager::Instance().RemovePopup(this);
    _isAnimating = false;
}

void UIPopup::OnTweenFinished(const std::string& action) {
    if (action == "Show") {
        Show();
    } else if (action == "Hide") {
        Hide();
    }
}

void UIPopup::OnCloseButtonClick() { HideWithAnimation(); }

void UIPopup::OnFullBackgroundClick() {
    // A tap while the popup is still moving would otherwise cancel a confirmation that stays open.
    if (!_isBackgroundClickEnabled || _isAnimating) return;
    if (IUiSound* sound = UiServices::Get().sound) sound->PlayClickSound();
    HideWithAnimation();
    if (_content) _content->OnCloseParentClick();
}

void IUiPopupContainer::SetParent(UIPopup* parent) { _parent = parent; }

UIPopup* IUiPopupContainer::GetParent() const { return _parent.Get(); }

void IUiPopupContainer::OnCloseButtonClick() {
    if (UIPopup* parent = _parent.Get()) parent->HideWithAnimation();
}

// Null without a parent or without a map. The popup's shared pointer keeps the map alive, so do
// not hold the result beyond the popup.
DataMap* IUiPopupContainer::GetDataMapOrNull() const {
    UIPopup* parent = _parent.Get();
    return parent != nullptr ? parent->GetDataMap().get() : nullptr;
}

}  // namespace bramblewick
