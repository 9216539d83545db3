/*
 * Copies the stored settings into the switches when the popup starts, and from then on writes the
 * switches back into the shared GameSettings whenever one of them changes. The three callbacks
 * meet in OnAnyOptionChanged, which stores all the values together; the music and language
 * callbacks add their own effects after it. A language change also reloads the texts and returns
 * to the earlier language if none can be read. Hide commits the settings, and the way to the
 * soundtrack list goes through it too.
 */
#include "ui/screens/menus/UIOptions.h"

#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/IUiSound.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"
#include <iostream>
#include <memory>
#include <string>
#include "ui/popups/UIAlert.h"

namespace bramblewick {

namespace {

GameSettings& Settings() {
    if (!Singleton<GameSettings>::IsValid()) Singleton<GameSettings>::CreateInstance();
    return *Singleton<GameSettings>::Get();
}

// Null both for an empty ref and for a switcher whose object carries no UISwitcherLanguage, so
// callers need a single check.
const UISwitcherLanguage* LanguageOf(const Ref<UISwitcher>& ref) {
    const UISwitcher* s = ref.Get();
    return s != nullptr ? s->GetGameObject().GetComponent<UISwitcherLanguage>() : nullptr;
}

}  // namespace

void UIOptions::Start() {
    _gameSettings = &Settings();
    // The switches take their stored positions before the callbacks are attached. The other way
    // round, a signal from one of these calls could store switches that are not yet set.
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

// The result is a position in the group, not a language value. With switchers for languages 3, 5
// and 7, language 5 gives 1; a language without a switcher gives 0, the first entry.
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
        // The first enabled switcher decides. If it carries no language the answer is 0, and the
        // later ones are not tried.
        if (ref && ref->IsEnabled()) {
            const UISwitcherLanguage* l = LanguageOf(ref);
            return l != nullptr ? l->_language : 0;
        }
    }
    return 0;
}

void UIOptions::OnAnyOptionChanged(UISwitcher& /*switcher*/) {
    GameSettings& settings = Settings();
    // A missing music or sound switch leaves its setting as it was; the language is written on
    // every call, whichever switch was tapped.
    if (_musicSwitcher) settings.SetMusicEnabled(_musicSwitcher->IsEnabled());
    if (_soundSwitcher) settings.SetSoundEnabled(_soundSwitcher->IsEnabled());
    settings.SetLanguage(GetLanguageSelected());
}

void UIOptions::OnMusicOptionChanged(UISwitcher& switcher) {
    OnAnyOptionChanged(switcher);
    IUiSound* sound = UiServices::Get().sound;
    // This reads the stored value, so it has to follow OnAnyOptionChanged.
    if (sound != nullptr && Settings().IsMusicEnabled()) sound->PlayMainMenuMusic();
}

void UIOptions::OnLanguageChanged(UISwitcher& switcher) {
    // Taken before OnAnyOptionChanged overwrites it; the failure path below has no other source
    // for it.
    const int32_t previous = Settings().GetLanguage();
    OnAnyOptionChanged(switcher);
    if (!Singleton<LocalizationDB>::IsValid()) Singleton<LocalizationDB>::CreateInstance();
    LocalizationDB& localization = *Singleton<LocalizationDB>::Get();
    try {
        // The reload announces itself, and every localized text rewrites itself in this frame. A
        // document that cannot be read is replaced by the English one, which the game announces.
        localization.Load(LocalizationDB::RESOURCE_PATH);
    } catch (const std::exception& e) {
        // Not even the English texts could be read: the texts of before stay, and so does the
        // language they are in.
        std::cerr << "bramblewick: " << e.what() << std::endl;
        // The refused language is read before the setting goes back, because the alert has to name
        // that one.
        const std::string code = LocalizationDB::LanguageTypeToString(Settings().GetLanguage());
        Settings().SetLanguage(previous);
        // The switcher must go back as well: the next OnAnyOptionChanged would otherwise read the
        // refused language from it and store it again.
        if (_languageSwitcher) _languageSwitcher->SwitchOptionByIndex(GetLanguageIndex(previous));
        auto dataMap = std::make_shared<DataMap>();
        const std::string nameKey = "Language_" + code;
        dataMap->Set("language", localization.HasLocalization(nameKey) ? localization.GetLocalization(nameKey) : code);
        // "language" has to be in the map by now, since the same map supplies the values for this
        // text.
        dataMap->Set("Description", localization.GetLocalization("UIOptions_language_unavailable", *dataMap));
        UIManager::Instance().DisplayOnTop(UIAlert::PREFAB_PATH, std::move(dataMap));
    }
}

void UIOptions::Hide() {
    Settings().CommitChanges();
    OnCloseButtonClick();
}

void UIOptions::OnOstButtonPress() {
    // Closing through Hide commits the settings before the next popup opens.
    Hide();
    UIManager::Instance().DisplayUIPopup(OST_PREFAB_PATH);
}

}  // namespace bramblewick
