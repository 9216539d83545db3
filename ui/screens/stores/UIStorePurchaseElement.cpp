/*
 * Keeps one store card in step with the game: which currency buys its level, at what price, and
 * whether the purchase is possible now. Setting a level looks up the descriptor that the rest
 * depends on, and RefreshState then derives a State from the store's rules, the balances and the
 * free board slots. ShowState turns that State into visible parts. A click tests the live
 * conditions again before asking GameCore to buy.
 */
#include "ui/screens/stores/UIStorePurchaseElement.h"

#include <string>
#include "core/GameCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageLibrary.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"
#include "ui/popups/UIElementDynamic.h"

namespace bramblewick {

namespace {

GameCore* Core() { return WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr; }

// Compares first, because RefreshState runs every frame and would otherwise switch every part each
// time.
void SetShown(GameObject& object, bool shown) {
    if (object.ActiveSelf() != shown) object.SetActive(shown);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) SetShown(*o, shown);
}

}  // namespace

void UIStorePurchaseElement::Start() { TakeStore(); }

// Looks the store up on first need and caches it. If no core exists at Start, later calls try
// again until one does.
Store* UIStorePurchaseElement::TakeStore() {
    if (_store == nullptr) {
        if (GameCore* core = Core()) _store = &core->GetStore();
    }
    return _store;
}

// The level and descriptor are stored before the two refreshes, which read them. The label counts
// from one, so level 0 is shown as "1".
void UIStorePurchaseElement::SetMergeElementDescriptorByLevel(int32_t level) {
    _level = level;
    GameCore* core = Core();
    _mergeElementDescriptor =
        core != nullptr ? core->GetDescriptors().GetDescriptorByLevel(MergeElementDescriptor::Element, level) : nullptr;
    if (Text* text = _levelText.Get()) text->SetText(std::to_string(level + 1));
    if (UIElementDynamic* image = _elementImage.Get()) image->SetElementLevel(level);
    RefreshDisabledPicture();
    // A recycled card shows its new level's state at once, not one frame late.
    RefreshState();
}

void UIStorePurchaseElement::RefreshDisabledPicture() {
    GameObject* disabled = _elementDisabled.Get();
    Image* image = disabled != nullptr ? disabled->GetComponent<Image>() : nullptr;
    if (image == nullptr) return;
    // The greyed picture of a level is its store picture's "_locked" sibling; the egg otherwise.
    std::string path = UIElementDynamic::EGG_IMAGE_PATH;
    // The level indexes the resource table directly, so it is checked against both ends; outside
    // them, or with an empty sprite name, the egg path stays.
    if (Singleton<DataBase>::IsValid() && _level >= 0) {
        const auto& resources = Singleton<DataBase>::Get()->_levelsResourcesDB._levelsResources;
        if (static_cast<std::size_t>(_level) < resources.size()) {
            const std::string& sprite = resources[static_cast<std::size_t>(_level)]._sprite;
            if (!sprite.empty()) path = sprite + "_locked";
        }
    }
    ImageLibrary& images = GetEngine().GetImages();
    SpritePtr picture = images.LoadSprite(path);
    // A path can be set and still have no picture behind it, so the egg is loaded as a second
    // choice.
    if (!picture || images.IsMissing(path)) picture = images.LoadSprite(UIElementDynamic::EGG_IMAGE_PATH);
    image->SetSprite(std::move(picture));
}

void UIStorePurchaseElement::Update() { RefreshState(); }

// The tests run in a fixed order and the first match decides: points, then hard currency, then
// locked. Until the core, store and descriptor are all present the card keeps its last look.
void UIStorePurchaseElement::RefreshState() {
    GameCore* core = Core();
    Store* store = TakeStore();
    const MergeElementDescriptor* d = _mergeElementDescriptor;
    if (core == nullptr || store == nullptr || d == nullptr) return;

    const LInt price = store->GetMergeElementCost(d->_level);
    const bool affordable = core->GetSoftCurrencyController().GetAmount() >= price;
    const bool room = core->GetElementsController().HasEmptySlot();
    // A full board is what stops every purchase, whatever the player has: the card says so.
    if (store->IsElementPurchasableWithSC(*d)) {
        // Both conditions must hold for the buy look. With a price of 500 and 800 points but no
        // free slot, the state is PointsNotEnough with the board-full label.
        ShowState(affordable && room ? State::PointsBuy : State::PointsNotEnough, price.GetStringValue(false, true), !room);
        return;
    }
    const int32_t hc = d->_hardCurrecyCost;
    if (store->IsElementPurchasableWithHC(*d)) {
        const bool enough = core->GetHardCurrencyController().GetAmount() >= hc;
        ShowState(room && enough ? State::HardCurrencyBuy : State::HardCurrencyNotEnough, std::to_string(hc), !room);
        return;
    }
    if (store->IsElementBlocked(*d)) ShowState(State::Locked, std::string());
}

// Sets every part from the one State, so no part of an earlier look stays behind when a recycled
// card changes level.
void UIStorePurchaseElement::ShowState(State state, const std::string& amount, bool boardFull) {
    _state = state;
    const bool locked = state == State::Locked;
    const bool points = state == State::PointsBuy || state == State::PointsNotEnough;
    const bool notEnough = state == State::PointsNotEnough || state == State::HardCurrencyNotEnough;
    // The flag counts only in a "not enough" state. When both currency and room are lacking, the
    // full board is the reason shown.
    _boardFull = notEnough && boardFull;
    SetShown(_labelNotEnough, !_boardFull);
    SetShown(_labelBoardFull, _boardFull);
    // Each part is switched only when it changes, so a steady card costs nothing per frame.
    SetShown(_background, !locked);
    SetShown(_backgroundDisabled, locked);
    SetShown(_elementDisabled, locked);
    SetShown(_buttonSC, state == State::PointsBuy);
    SetShown(_buttonHC, state == State::HardCurrencyBuy);
    SetShown(_buttonNotEnough, notEnough);
    SetShown(_buttonLocked, locked);
    SetShown(_iconSC, !locked && points);
    // The locked test is needed here: a locked card is not a points card either, and would
    // otherwise show the hard-currency icon.
    SetShown(_iconHC, !locked && !points);
    if (UIElementDynamic* image = _elementImage.Get()) SetShown(image->GetGameObject(), !locked);
    if (Text* text = _amountText.Get()) {
        SetShown(text->GetGameObject(), !locked);
        if (!locked) text->SetText(amount);
    }
}

// Works from current balances and slots rather than from _state, which dates from the last
// refresh. Points are tried first and return on success, so one click cannot buy twice.
void UIStorePurchaseElement::OnElementPurchaseClick() {
    GameCore* core = Core();
    Store* store = TakeStore();
    const MergeElementDescriptor* d = _mergeElementDescriptor;
    if (core == nullptr || store == nullptr || d == nullptr) return;
    const bool room = core->GetElementsController().HasEmptySlot();
    if (core->GetSoftCurrencyController().GetAmount() >= store->GetMergeElementCost(d->_level) &&
        store->IsElementPurchasableWithSC(*d) && room) {
        core->PurchaseElementWithSC(d->_level);
        return;
    }
    if (store->IsElementPurchasableWithHC(*d) && core->GetHardCurrencyController().GetAmount() >= d->_hardCurrecyCost &&
        room) {
        core->PurchaseElementWithHC(d->_level);
    }
}

}  // namespace bramblewick
