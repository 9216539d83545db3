#pragma once
// Keeps a text object in the current language: it writes the localized text of its key when it
// first becomes active and again after every localization reload.
#include <string>
#include <vector>
#include "platform/engine/Component.h"
#include "data/localization/LocalizationRecords.h"

namespace bramblewick {

class LocalizationComponent : public Component {
public:

    void RefreshVisuals();
    void SetLocalizationKey(std::string key) { _localizationKey = std::move(key); }
    const std::string& GetLocalizationKey() const { return _localizationKey; }

    std::string _localizationKey;
    std::vector<LocalizationParamsPair> _dataMap;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace bramblewick
