#pragma once
// The shared popup frame: a full-screen background that catches every touch (so the board below
// gets none) and a holder for one content screen. It animates in when it first becomes active and
// removes itself from the manager, and the world, when its hide transition ends.
#include <memory>
#include <string>
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "data/DataMap.h"
#include "ui/popups/IUiElement.h"
#include "ui/popups/Tweener.h"

namespace bramblewick {

class IUiPopupContainer;

class UIPopup : public IUiElement, public ITweenerListener {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/BasicPopup";
    // A content that wants the frame's close button marks its place with a child of this name.
    static constexpr const char* CLOSE_PIVOT_NAME = "ClosePivot";

    // Builds the content at the path (throws MissingTemplate, or std::runtime_error when the
    // template has no popup content on its root) and puts it into the content holder.
    void SpawnContent(const std::string& prefabName, std::shared_ptr<DataMap> dataMap);
    // The same with a content tree already built, so an opening can fail before anything joins
    // the world.
    void SpawnContent(const std::string& prefabName, std::shared_ptr<DataMap> dataMap,
                      std::unique_ptr<GameObject> contentTree);

    bool IsEnabled() const { return _isEnabled; }
    bool IsAnimating() const { return _isAnimating; }
    void SetBackgroundClickEnabled(bool enabled) { _isBackgroundClickEnabled = enabled; }
    bool IsBackgroundClickEnabled() const { return _isBackgroundClickEnabled; }
    const std::string& GetPrefabContentName() const { return _prefabContentName; }
    const std::shared_ptr<DataMap>& GetDataMap() const { return _dataMap; }
    IUiPopupContainer* GetContent() const { return _content.Get(); }

    void OnCloseButtonClick();
    void OnFullBackgroundClick();

    void ShowWithAnimation() override;
    void HideWithAnimation() override;
    void Show() override;
    void Hide() override;
    void OnTweenFinished(const std::string& action) override;

    // Set in the template.
    Ref<GameObject> _background;
    Ref<GameObject> _contentContainer;
    Ref<GameObject> _closeButton;

protected:
    void Start() override;
    void Update() override;

private:
    void RunTween(GameObject* object, const std::string& action, ITweenerListener* listener);
    void PlaceCloseButton();

    Ref<IUiPopupContainer> _content;
    bool _isEnabled = false;
    bool _isAnimating = false;
    bool _isBackgroundClickEnabled = true;
    std::string _prefabContentName;
    std::shared_ptr<DataMap> _dataMap;
};

}  // namespace bramblewick
