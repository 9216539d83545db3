#pragma once
#include <memory>

#include "core/ArenaController.h"
#include "core/Data.h"
#include "core/FactoryFreeMergeElements.h"
#include "core/HardCurrencyController.h"
#include "core/IElementProductionListener.h"
#include "core/MergeElementDescriptors.h"
#include "core/MergeElementsController.h"
#include "core/NextElementId.h"
#include "core/RewardController.h"
#include "core/SkillPointsController.h"
#include "core/SoftCurrencyController.h"
#include "core/Store.h"
#include "base/Callback.h"

namespace bramblewick {

// The owner of the whole gameplay state, reachable as WeakSingleton<GameCore>. It binds itself on
// construction and unbinds on destruction; the core's classes reach the data and their siblings
// through it. Not copyable or movable: the controllers point at each other.
class GameCore : public IElementProductionListener {
public:
    GameCore();
    ~GameCore() override;
    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    // Once, before any save is loaded. The core keeps its own copies: booster records and unlocked
    // perks point into them for the core's whole life.
    void Init(const Data& data, const SkillTree& skillTreeDB);

    void SetSaveDelegate(Callback<> saveDelegate, Callback<> saveScheduledDelegate);
    void Save() const { _saveDelegate(); }
    void SaveScheduled() const { _saveScheduledDelegate(); }

    // One frame, dt in milliseconds: production, then queued rewards and free gifts.
    void Update(double dt) {
        const float frame = static_cast<float>(dt);
        _gameElementsController.Update(frame);
        _gameFactoryElements.Update(frame);
    }

    void OnElementProduceSC(MergeElementRuntime& element) override;

    // A level without a creature, or a warehouse without a free slot, spends nothing and returns
    // none.
    std::shared_ptr<MergeElementRuntime> PurchaseElementWithSC(int32_t level);
    std::shared_ptr<MergeElementRuntime> PurchaseElementWithHC(int32_t level);
    // Lets the game go on when the player has deleted the last creature.
    std::shared_ptr<MergeElementRuntime> SpawnCheapestElement();

    const Data& GetData() const { return _data; }
    const MergeElementDescriptors& GetDescriptors() const { return _descriptors; }
    NextElementId& GetNextElementId() { return _nextElementIdController; }
    MergeElementsController& GetElementsController() { return _gameElementsController; }
    const MergeElementsController& GetElementsController() const { return _gameElementsController; }
    ArenaController& GetArenaController() { return _arenaController; }
    const ArenaController& GetArenaController() const { return _arenaController; }
    FactoryFreeMergeElements& GetFactoryFreeMergeElements() { return _gameFactoryElements; }
    SoftCurrencyController& GetSoftCurrencyController() { return _softCurrencyController; }
    const SoftCurrencyController& GetSoftCurrencyController() const { return _softCurrencyController; }
    HardCurrencyController& GetHardCurrencyController() { return _hardCurrencyController; }
    const HardCurrencyController& GetHardCurrencyController() const { return _hardCurrencyController; }
    SkillPointsController& GetSkillPointsController() { return _skillPointsController; }
    const SkillPointsController& GetSkillPointsController() const { return _skillPointsController; }
    RewardController& GetRewardController() { return _rewardController; }
    Store& GetStore() { return _store; }
    const Store& GetStore() const { return _store; }

private:
    bool HasRoomForPurchase() const;

    Data _data;
    SkillTree _skillTree;
    MergeElementDescriptors _descriptors;
    NextElementId _nextElementIdController;
    MergeElementsController _gameElementsController;
    ArenaController _arenaController;
    FactoryFreeMergeElements _gameFactoryElements;
    SoftCurrencyController _softCurrencyController;
    HardCurrencyController _hardCurrencyController;
    SkillPointsController _skillPointsController;
    RewardController _rewardController;
    Store _store;
    Callback<> _saveDelegate;
    Callback<> _saveScheduledDelegate;
};

}  // namespace bramblewick
