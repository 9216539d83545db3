#include "ui/screens/rewards/UIReward.h"

#include <string>

#include "services/sound/SoundComponent.h"
#include "ui/popups/UIElementDynamic.h"

namespace bramblewick {

void UIReward::Start() { RefreshVisuals(); }

void UIReward::Update() { RefreshVisuals(); }

void UIReward::SetReward(const Reward& reward, int32_t count) {
    _reward = reward;
    _count = count;
    RefreshVisuals();
}

namespace {

// Only changes that are changes: the slots refresh every frame, and switching an object off and on
// again would run its components' disable and enable hooks each time.
void Show(GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void UIReward::RefreshVisuals() {
    const int32_t type = _reward ? static_cast<int32_t>(_reward->_rewardType) : -1;
    for (std::size_t i = 0; i < _gameObjects.size(); ++i) Show(_gameObjects[i].Get(), static_cast<int32_t>(i) == type);
    Text* text = _text.Get();
    // No reward, or a kind this screen does not know: nothing is shown.
    if (type < 0 || type >= Reward::MAX) {
        if (text != nullptr) Show(&text->GetGameObject(), false);
        return;
    }
    if (_reward->_rewardType == Reward::Element) {
        UIElementDynamic* element = _elementReward.Get();
        // The picture is looked up again only when the level changes.
        if (element != nullptr && _shownElementLevel != _reward->_elementOfLevel) {
            element->SetElementLevel(_reward->_elementOfLevel);
            _shownElementLevel = _reward->_elementOfLevel;
        }
        if (text != nullptr) {
            if (_count > 1) text->SetText("x " + std::to_string(_count));
            Show(&text->GetGameObject(), _count > 1);
        }
        return;
    }
    if (text != nullptr) {
        text->SetText("x " + _reward->GetStringValue());
        Show(&text->GetGameObject(), true);
    }
}

void UIReward::PlaySoundIfValidReward() {
    if (!_reward) return;
    if (SoundComponent* sound = GetGameObject().GetComponent<SoundComponent>()) sound->PlaySound();
}

}  // namespace bramblewick
