#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IElementProductionListener.h"
#include "core/MergeElementDescriptor.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "core/MergeResult.h"
#include "core/SaveData.h"

namespace bramblewick {

class MergeElementDescriptors;
class NextElementId;

// The warehouse: a row of slots, each empty or holding one element. Creates, places, moves, merges
// and removes elements, keeps the player level and drives production once per tick.
class MergeElementsController {
public:
    using Pool = std::vector<std::unique_ptr<MergeElementRuntimePool>>;
    // The most slots a loaded save may rebuild: far beyond any tuning's reach, so only a damaged
    // save meets it.
    static constexpr int32_t MAX_CAPACITY = 1024;

    MergeElementsController() = default;
    MergeElementsController(const MergeElementsController&) = delete;
    MergeElementsController& operator=(const MergeElementsController&) = delete;

    void Init(const MergeElementDescriptors& elementDescriptors, NextElementId& nextIdController);

    // Drops every slot and element and builds an empty row.
    void SetCapacity(int32_t capacity, bool notify);
    // Appends empty slots; never removes any.
    void IncreaseCapacity(int32_t capacity, bool notify);
    int32_t GetCapacity() const { return static_cast<int32_t>(_runtimeElementsPool.size()); }
    const Pool& GetPool() const { return _runtimeElementsPool; }
    MergeElementRuntimePool& GetSlot(int32_t index) { return *_runtimeElementsPool[static_cast<size_t>(index)]; }

    void AddListener(IElementProductionListener* listener);
    void RemoveListener(IElementProductionListener* listener);
    void NotifyListeners(MergeElementRuntime& element);

    static bool IsReady(const MergeElementRuntime& element);
    static bool IsMergeCandidate(const MergeElementRuntime* source, const MergeElementRuntime* target);
    // Elements are taken by value: both leave their slots during the merge.
    MergeResult Merge(std::shared_ptr<MergeElementRuntime> source, std::shared_ptr<MergeElementRuntime> target);
    MergeResult MergeWithBooster(std::shared_ptr<MergeElementRuntime> element,
                                 std::shared_ptr<MergeElementRuntime> booster);
    static BoostersType::BoosterType ElementTypeToBoosterType(MergeElementDescriptor::Type type);

    int32_t GetEmptySlot() const;
    bool HasEmptySlot() const { return GetEmptySlot() >= 0; }

    std::shared_ptr<MergeElementRuntime> AddGameElement(MergeElementDescriptor::Type type, int32_t level);
    // Returns the new element even when the slot refused it; none when indexSlot < 0 or the kind and
    // level have no descriptor.
    std::shared_ptr<MergeElementRuntime> AddGameElementAt(MergeElementDescriptor::Type type, int32_t level,
                                                          int32_t indexSlot);
    void SetElementAt(std::shared_ptr<MergeElementRuntime> element, int32_t position);
    bool AssertPosition(int32_t position) const;
    int32_t GetElementIndex(const MergeElementRuntime* element) const;
    void RemoveGameElement(const MergeElementRuntime* element);
    void MoveElement(MergeElementRuntimePool& source, MergeElementRuntimePool& emptyTarget);

    int32_t GetPlayerLevel() const { return _playerLevel; }
    int32_t GetElementsCount() const;
    int32_t GetCurrentMaxElementLevel() const;
    LInt GetProductionPerSecond() const;

    // Production tick, dt in milliseconds. At most one cycle completes per element per tick.
    void Update(float dt) {
        // By index: a listener may change the warehouse while a cycle completes.
        for (size_t i = 0; i < _runtimeElementsPool.size(); ++i) {
            MergeElementRuntime* element = _runtimeElementsPool[i]->_element.get();
            if (element == nullptr || element->_descriptor->_type != MergeElementDescriptor::Element) continue;
            element->Update(dt);
            if (element->IsExpired()) CompleteProductionCycle(_runtimeElementsPool[i]->_element);
        }
    }

    MergeElementsControllerSaveData GetSaveData() const;
    void LoadFromSaveData(const MergeElementsControllerSaveData& record);

    Pool _runtimeElementsPool;
    std::vector<IElementProductionListener*> _listeners;
    const MergeElementDescriptors* _descriptorsDB = nullptr;
    NextElementId* _nextIdController = nullptr;
    int32_t _playerLevel = -1;

private:
    void CompleteProductionCycle(std::shared_ptr<MergeElementRuntime> element);
    static void SaveScheduled();
};

}  // namespace bramblewick
