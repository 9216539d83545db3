#include "ui/popups/LocalizationComponent.h"
#include "base/MessageNames.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"

namespace bramblewick {

void LocalizationComponent::Awake() {
    Messenger::AddListener(Messages::LOCALIZATION_SETTINGS_CHANGED, Callback<>::Make<&LocalizationComponent::RefreshVisuals>(this));
}

void LocalizationComponent::OnDestroy() {
    // The bus may have been emptied already (scene change, shutdown); there is nothing to remove then.
    if (!Messenger::HasEntry(Messages::LOCALIZATION_SETTINGS_CHANGED)) return;
    Messenger::RemoveListener(Messages::LOCALIZATION_SETTINGS_CHANGED, Callback<>::Make<&LocalizationComponent::RefreshVisuals>(this));
}

void LocalizationComponent::Start() { RefreshVisuals(); }

void LocalizationComponent::RefreshVisuals() {
    DataMap map;
    for (const LocalizationParamsPair& pair : _dataMap) map.Set(pair._key, pair._value);
    if (!Singleton<LocalizationDB>::IsValid()) Singleton<LocalizationDB>::CreateInstance();
    const std::string text =
        Singleton<LocalizationDB>::Get()->GetLocalization(_localizationKey, _dataMap.empty() ? nullptr : &map);
    // Our texts have one kind of rendering; a rich-text variant is just another Text object.
    if (auto* label = GetGameObject().GetComponent<Text>()) label->SetText(text);
}

}  // namespace bramblewick
