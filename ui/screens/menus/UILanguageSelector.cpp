/*
 * Switches a text between its decorated and plain objects by the current language. Awake gives the
 * plain text and its shadow the decorated one's localization key, Start keeps the decorated text's
 * height, and RefreshVisuals then runs on every update, so a language change shows without any
 * notice.
 */
#include "ui/screens/menus/UILanguageSelector.h"

#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/LocalizationComponent.h"

namespace bramblewick {

namespace {

void CopyKey(const std::string& key, GameObject* target) {
    if (target == nullptr) return;
    if (auto* localization = target->GetComponent<LocalizationComponent>()) localization->SetLocalizationKey(key);
}

}  // namespace

void UILanguageSelector::Awake() {
    if (!richTextObject) return;
    auto* source = richTextObject->GetComponent<LocalizationComponent>();
    if (source == nullptr) return;
    CopyKey(source->GetLocalizationKey(), regularTextObject.Get());
    CopyKey(source->GetLocalizationKey(), regularTextObjectShadow.Get());
}

void UILanguageSelector::Start() {
    // Kept before the first RefreshVisuals, which would otherwise move the text to HIDDEN_Y or to
    // the initial 0.
    if (richTextObject) richTextY = richTextObject->GetLocalPosition().y;
    RefreshVisuals();
}

// Falls back to the LANGUAGE constant while no settings exist.
bool UILanguageSelector::IsSpecialLanguage() {
    const int32_t language = Singleton<GameSettings>::IsValid() ? Singleton<GameSettings>::Get()->GetLanguage()
                                                                 : GameSettingsSaveData::LANGUAGE;
    switch (language) {
        case SystemLanguage::ARABIC:
        case SystemLanguage::CHINESE:
        case SystemLanguage::JAPANESE:
        case SystemLanguage::KOREAN:
        case SystemLanguage::CHINESE_SIMPLIFIED:
        case SystemLanguage::CHINESE_TRADITIONAL:
            return true;
        default:
            return false;
    }
}

void UILanguageSelector::RefreshVisuals() {
    const bool special = IsSpecialLanguage();
    if (richTextObject) {
        Vector3 position = richTextObject->GetLocalPosition();
        // The decorated text is moved away, not deactivated; x and z are kept, while y is
        // rewritten on each call.
        position.y = special ? HIDDEN_Y : richTextY;
        richTextObject->SetLocalPosition(position);
    }
    if (regularTextObject) regularTextObject->SetActive(special);
    if (regularTextObjectShadow) regularTextObjectShadow->SetActive(special);
}

}  // namespace bramblewick
