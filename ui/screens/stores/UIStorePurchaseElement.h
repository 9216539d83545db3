#pragma once
// One card of the element store: the creature of a level, its level, and a buy area that follows
// the store's rules every frame (points price, hard-currency price, "not enough", or locked).
#include <cstdint>
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

namespace bramblewick {

class MergeElementDescriptor;
class Store;
class UIElementDynamic;

class UIStorePurchaseElement : public Component {
public:
    // Which buy area the card shows; exactly one at a time.
    enum class State { None, PointsBuy, PointsNotEnough, HardCurrencyBuy, HardCurrencyNotEnough, Locked };

    void SetMergeElementDescriptorByLevel(int32_t level);
    void SetMergeElementDescriptor(const MergeElementDescriptor* descriptor) { _mergeElementDescriptor = descriptor; }
    const MergeElementDescriptor* GetMergeElementDescriptor() const { return _mergeElementDescriptor; }
    int32_t GetLevel() const { return _level; }
    State GetState() const { return _state; }

    // Bound to every buy button of the card; only a purchase the player can make goes through.
    void OnElementPurchaseClick();

    // Set in the template.
    Ref<GameObject> _background;
    Ref<GameObject> _backgroundDisabled;
    Ref<Text> _levelText;
    Ref<UIElementDynamic> _elementImage;
    Ref<GameObject> _elementDisabled;
    Ref<GameObject> _buttonSC;
    Ref<GameObject> _buttonHC;
    Ref<GameObject> _buttonNotEnough;
    Ref<GameObject> _buttonLocked;
    Ref<Text> _amountText;
    Ref<GameObject> _iconSC;
    Ref<GameObject> _iconHC;

protected:
    void Start() override;
    void Update() override;

private:
    Store* TakeStore();
    void RefreshState();
    void ShowState(State state, const std::string& amount);
    // The greyed picture of the locked look follows the level when the template gave it an image.
    void RefreshDisabledPicture();

    int32_t _level = 0;
    const MergeElementDescriptor* _mergeElementDescriptor = nullptr;
    Store* _store = nullptr;
    State _state = State::None;
};

}  // namespace bramblewick
