#pragma once
// One card of the element store: the creature of a level, its level, and a buy area that follows
// the store's rules every frame (points price, hard-currency price, "not enough", or locked). The
// "not enough" look says why a card cannot be bought: too little currency, or a full board.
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
    // In a "not enough" state: whether it is the board that has no room (rather than the currency).
    bool IsBoardFull() const { return _boardFull; }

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
    // The two labels of the "not enough" button: too little currency, or no free tile.
    Ref<GameObject> _labelNotEnough;
    Ref<GameObject> _labelBoardFull;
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
    void ShowState(State state, const std::string& amount, bool boardFull = false);
    // The greyed picture of the locked look follows the level when the template gave it an image.
    void RefreshDisabledPicture();

    int32_t _level = 0;
    const MergeElementDescriptor* _mergeElementDescriptor = nullptr;
    Store* _store = nullptr;
    State _state = State::None;
    bool _boardFull = false;
};

}  // namespace bramblewick
