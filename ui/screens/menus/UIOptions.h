#pragma once
// The options popup: music and sound switches, the language, and the way to the soundtrack list.
// Changes apply at once and are saved when the popup closes.
#include <cstdint>
#include "platform/engine/Ref.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UISwitcher.h"

namespace bramblewick {

class GameSettings;

class UIOptions : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/MainMenu/UIOptions";
    static constexpr const char* OST_PREFAB_PATH = "Prefabs/UI/MainMenu/UIOST";

    int GetLanguageIndex(int32_t language) const;
    int32_t GetLanguageSelected() const;
    void OnMusicOptionChanged(UISwitcher& switcher);
    void OnAnyOptionChanged(UISwitcher& switcher);
    void OnLanguageChanged(UISwitcher& switcher);
    void Hide() override;
    void OnOstButtonPress();

    Ref<UISwitcher> _musicSwitcher;
    Ref<UISwitcher> _soundSwitcher;
    Ref<UISwitcherGroup> _languageSwitcher;

protected:
    void Start() override;

private:
    GameSettings* _gameSettings = nullptr;
};

}  // namespace bramblewick
