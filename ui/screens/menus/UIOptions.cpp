#include "ui/screens/menus/UIOptions.h"

#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/IUiSound.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

namespace {

GameSettings& Settings() {
    if (!Singleton<GameSettings>::IsValid()) Singleton<GameSettings>::CreateInstance();
    return *Singleton<GameSettings>::Get();
}

const UISwitcherLanguage* LanguageOf(const Ref<UISwitcher>& ref) {
    const UISwitcher* s = ref.Get();
    return s != nullptr ? s->GetGameObject().GetComponent<UISwitcherLanguage>() : nullptr;
}

}  // namespace

void UIOptions::Start() {
    _gameSettings = &Settings();
    if (_musicSwitcher) _musicSwitcher->SetEnabled(_gameSettings->IsMusicEnabled());
    if (_soundSwitcher) _soundSwitcher->SetEnabled(_gameSettings->IsSoundEnabled());
    if (_languageSwitcher) _languageSwitcher->SwitchOptionByIndex(GetLanguageIndex(_gameSettings->GetLanguage()));

    Ref<UIOptions> self(this);
    if (_musicSwitcher) {
        _musicSwitcher->SetOnClickAction([self](UISwitcher& s) {
            if (UIOptions* o = self.Get()) o->OnMusicOptionChanged(s);
        });
    }
    if (_soundSwitcher) {
        _soundSwitcher->SetOnClickAction([self](UISwitcher& s) {
            if (UIOptions* o = self.Get()) o->OnAnyOptionChanged(s);
        });
    }
    if (_languageSwitcher) {
        _languageSwitcher->SetOnOptionChanged([self](UISwitcher& s) {
            if (UIOptions* o = self.Get()) o->OnLanguageChanged(s);
        });
    }
}

int UIOptions::GetLanguageIndex(int32_t language) const {
    if (!_languageSwitcher) return 0;
    const auto& switchers = _languageSwitcher->GetSwitchers();
    for (std::size_t i = 0; i < switchers.size(); ++i) {
        const UISwitcherLanguage* l = LanguageOf(switchers[i]);
        if (l != nullptr && l->_language == language) return static_cast<int>(i);
    }
    return 0;
}

int32_t UIOptions::GetLanguageSelected() const {
    if (!_languageSwitcher) return 0;
    for (const auto& ref : _languageSwitcher->GetSwitchers()) {
        if (ref && ref->IsEnabled()) {
            const UISwitcherLanguage* l = LanguageOf(ref);
            return l != nullptr ? l->_language : 0;
        }
    }
    return 0;
}

void UIOptions::OnAnyOptionChanged(UISwitcher& /*switcher*/) {
    GameSettings& settings = Settings();
    if (_musicSwitcher) settings.SetMusicEnabled(_musicSwitcher->IsEnabled());
    if (_soundSwitcher) settings.SetSoundEnabled(_soundSwitcher->IsEnabled());
    settings.SetLanguage(GetLanguageSelected());
}

void UIOptions::OnMusicOptionChanged(UISwitcher& switcher) {
    OnAnyOptionChanged(switcher);
    IUiSound* sound = UiServices::Get().sound;
    if (sound != nullptr && Settings().IsMusicEnabled()) sound->PlayMainMenuMusic();
}

void UIOptions::OnLanguageChanged(UISwitcher& switcher) {
    OnAnyOptionChanged(switcher);
    if (!Singleton<LocalizationDB>::IsValid()) Singleton<LocalizationDB>::CreateInstance();
    // The reload announces itself, and every localized text rewrites itself in this frame.
    Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
}

void UIOptions::Hide() {
    Settings().CommitChanges();
    OnCloseButtonClick();
}

void UIOptions::OnOstButtonPress() {
    Hide();
    UIManager::Instance().DisplayUIPopup(OST_PREFAB_PATH);
}

}  // namespace bramblewick
