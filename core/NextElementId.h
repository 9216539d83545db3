#pragma once
#include <cstdint>

#include "core/SaveData.h"

namespace bramblewick {

// Hands out element ids from 1; 0 never names an element.
class NextElementId {
public:
    uint64_t GetNextId() { return ++_nextId; }

    NextElementIdSaveData GetSaveData() const { return NextElementIdSaveData{_nextId}; }
    void LoadFromSaveData(const NextElementIdSaveData& record) { _nextId = record._nextId; }

    uint64_t _nextId = 0;
};

}  // namespace bramblewick
