#pragma once
// The open popups, the popups waiting for the screen to clear, and the non-modal screen elements.
// Popups open by the resource path of their content with an optional data map.
#include <memory>
#include <string>
#include <vector>
#include "platform/engine/Ref.h"
#include "data/DataMap.h"

namespace bramblewick {

class GameObject;
class IUiElement;
class UIPopup;

struct PendingPopupData {
    std::string _prefabName;
    bool _openOnTop = false;
    std::shared_ptr<DataMap> _dataMap;
};

class UIManager {
public:
    UIManager();

    // The manager, created on first use.
    static UIManager& Instance();

    void OnSceneLoaded();
    void RegisterUiElement(IUiElement* uiElement);

    // Open now. Throws (MissingTemplate naming the path, or std::runtime_error) when the frame or
    // the content cannot be built; nothing is left in the world or the lists then.
    UIPopup& DisplayUIPopup(const std::string& prefabName, std::shared_ptr<DataMap> dataMap = nullptr);
    UIPopup& DisplayOnTop(const std::string& prefabName, std::shared_ptr<DataMap> dataMap = nullptr);
    void DisplayWhenPossible(const std::string& prefabName, std::shared_ptr<DataMap> dataMap = nullptr);
    UIPopup& DisplayExclusiveOnTop(const std::string& prefabName, std::shared_ptr<DataMap> dataMap = nullptr);
    void RemovePopup(UIPopup* element);

    void Update();

    void HideAllWithAnimation();
    void HideAll();
    void ShowAll();
    void ShowAllWithAnimation();

    bool IsAnyPopupDisplayed() const;
    // The popup drawn on top, or nullptr.
    UIPopup* GetTopPopup() const;
    std::size_t GetDisplayedCount() const;
    std::size_t GetPendingCount() const { return _pendingPopups.size(); }

private:
    GameObject& GameCanvas() const;
    void PruneDestroyed();

    std::vector<PendingPopupData> _pendingPopups;
    std::vector<Ref<UIPopup>> _displayedPopups;
    std::vector<Ref<IUiElement>> _uiElements;
};

}  // namespace bramblewick
