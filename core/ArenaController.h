#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MergeElementRuntime.h"
#include "core/SaveData.h"

namespace bramblewick {

class MergeElementsController;

// How many elements may produce at the same time.
class ArenaController {
public:
    // The most a loaded save may set: more producers than the largest warehouse can hold is damage.
    static constexpr int32_t MAX_CAPACITY = 1024;

    explicit ArenaController(MergeElementsController& mergeElementsController)
        : _mergeElementsController(&mergeElementsController) {}

    void Init();
    // A lower capacity is reported but still taken; producing elements are not stopped.
    void SetCapacity(int32_t capacity);
    int32_t GetCapacity() const { return _currentCapacity; }

    std::vector<std::shared_ptr<MergeElementRuntime>> GetActiveElements() const;
    int32_t GetAmountArenaElements() const;
    bool HasFreeCapacity() const { return GetAmountArenaElements() < _currentCapacity; }

    ArenaControllerSaveData GetSaveData() const { return ArenaControllerSaveData{_currentCapacity}; }
    void LoadFromSaveData(const ArenaControllerSaveData& record);

    int32_t _currentCapacity = 0;
    MergeElementsController* _mergeElementsController;
};

}  // namespace bramblewick
