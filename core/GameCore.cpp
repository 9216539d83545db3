/*
 * Connects the controllers and carries out the actions that involve several of them. Produced
 * elements come back through the listener call and become soft currency. A purchase makes every
 * check before it spends, and creates the element last, so a refusal leaves balance, price and
 * warehouse as they were.
 */
#include "core/GameCore.h"
#include "base/Diagnostics.h"


#include "base/Singleton.h"

namespace bramblewick {

GameCore::GameCore()
    : _arenaController(_gameElementsController),
      _gameFactoryElements(_gameElementsController),
      _store(_gameElementsController) {
    // Bound before Init, because the controllers look the core up through the singleton.
    WeakSingleton<GameCore>::InitInstance(this);
    _gameElementsController.AddListener(this);
}

GameCore::~GameCore() {
    // Unregisters while the elements controller, a member, still exists; members are destroyed
    // after this body.
    _gameElementsController.RemoveListener(this);
    WeakSingleton<GameCore>::RemoveInstance();
}

void GameCore::Init(const Data& data, const SkillTree& skillTreeDB) {
    // The copies come first: the gift factory's Init reads its table back through GetData, and the
    // descriptors must be ready before the elements controller receives them.
    _data = data;
    _skillTree = skillTreeDB;
    _descriptors.Init();
    _gameElementsController.Init(_descriptors, _nextElementIdController);
    _arenaController.Init();
    _gameFactoryElements.Init();
    _store.Init();
    _store.InitPurchaseCosts();
    // Passes the member, not the argument, which may not outlive this call.
    _skillPointsController.SetSkillTreeDB(_skillTree);
}

void GameCore::SetSaveDelegate(Callback<> saveDelegate, Callback<> saveScheduledDelegate) {
    _saveDelegate = std::move(saveDelegate);
    _saveScheduledDelegate = std::move(saveScheduledDelegate);
}

void GameCore::OnElementProduceSC(MergeElementRuntime& element) {
    _softCurrencyController.AddAmount(element.GetDescriptor()->GetProductionSc(element.GetActiveBoosters()));
}

bool GameCore::HasRoomForPurchase() const {
    // A purchase is paid only when the egg it buys has a slot to go to: taking the price and
    // creating nothing would lose the player's currency.
    if (_gameElementsController.HasEmptySlot()) return true;
    Diagnostics::Report("No free warehouse slot to purchase element!");
    return false;
}

std::shared_ptr<MergeElementRuntime> GameCore::PurchaseElementWithSC(int32_t level) {
    const MergeElementDescriptor* descriptor = _descriptors.GetDescriptorByLevel(MergeElementDescriptor::Element, level);
    if (descriptor == nullptr) return nullptr;
    // Read once, before MakePurchase updates the store, so the amount checked is the amount spent.
    const LInt cost = _store.GetMergeElementCost(descriptor->_level);
    if (!(_softCurrencyController.GetAmount() >= cost)) {
        Diagnostics::Report("Not enought SC to purchase element!");
        return nullptr;
    }
    if (!HasRoomForPurchase()) return nullptr;
    _softCurrencyController.SpendAmount(cost);
    _store.MakePurchase(descriptor->_level);
    return _gameElementsController.AddGameElement(MergeElementDescriptor::Element, descriptor->_level);
}

std::shared_ptr<MergeElementRuntime> GameCore::PurchaseElementWithHC(int32_t level) {
    const MergeElementDescriptor* descriptor = _descriptors.GetDescriptorByLevel(MergeElementDescriptor::Element, level);
    if (descriptor == nullptr) return nullptr;
    // This check cannot be left to SpendAmount, which only reports a short balance and returns, so
    // the element would be created unpaid.
    if (_hardCurrencyController.GetAmount() < descriptor->_hardCurrecyCost) return nullptr;
    if (!HasRoomForPurchase()) return nullptr;
    _hardCurrencyController.SpendAmount(descriptor->_hardCurrecyCost);
    // MakePurchase is not called here, so the store does not count a hard currency purchase.
    return _gameElementsController.AddGameElement(MergeElementDescriptor::Element, descriptor->_level);
}

std::shared_ptr<MergeElementRuntime> GameCore::SpawnCheapestElement() {
    const MergeElementDescriptor* cheapest = _store.GetCheapestPurchasableElement();
    if (cheapest == nullptr) return nullptr;
    std::shared_ptr<MergeElementRuntime> element;
    // The price is charged only if the player can afford it: at a cost of 100, a balance of 250
    // drops to 150, while a balance of 40 stays and the element is free.
    if (_softCurrencyController.GetAmount() >= _store.GetMergeElementCost(cheapest->_level)) {
        element = PurchaseElementWithSC(cheapest->_level);
    } else {
        element = _gameElementsController.AddGameElement(MergeElementDescriptor::Element, cheapest->_level);
    }
    // Either path may return none, for example when a paid purchase finds no free slot.
    if (element != nullptr) element->SetState(MergeElementRuntime::Gift);
    return element;
}

}  // namespace bramblewick
