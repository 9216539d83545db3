/*
 * Keeps the warehouse row and carries out every change to it. New elements get an id and a
 * descriptor, then enter through SetElementAt, which also raises the player level, requests a save
 * and announces the slot. Merging is built from the same add and remove steps, and the player
 * level before and after shows whether it was a level-up. Loading rebuilds the row directly,
 * without those side effects. Init must run first, since creation and loading use the descriptor
 * table and the id source it stores.
 */
#include "core/MergeElementsController.h"
#include "base/Diagnostics.h"
#include "base/MessageNames.h"

#include <algorithm>
#include <string>

#include "core/Data.h"
#include "core/GameCore.h"
#include "core/MergeElementDescriptors.h"
#include "core/NextElementId.h"
#include "base/DebugUtils.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {

void MergeElementsController::SaveScheduled() { WeakSingleton<GameCore>::Get()->SaveScheduled(); }

// Only the addresses are kept, so both objects must outlive their use here. The GameCore singleton
// must already hold its data, because the default capacity is read from it.
void MergeElementsController::Init(const MergeElementDescriptors& elementDescriptors, NextElementId& nextIdController) {
    _descriptorsDB = &elementDescriptors;
    _nextIdController = &nextIdController;
    SetCapacity(WeakSingleton<GameCore>::Get()->GetData()._warehouseProperties._defaultCapacity, true);
}

// Elements still in the row lose their slot, and slot pointers held elsewhere become invalid. The
// inner call stays silent so that listeners get one message about the new row, not two.
void MergeElementsController::SetCapacity(int32_t capacity, bool notify) {
    _runtimeElementsPool.clear();
    IncreaseCapacity(capacity, false);
    if (notify) Messenger::Broadcast(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED);
}

// The capacity is a target total, not an amount to add: 12 on a row of 10 appends 2 slots, and 8
// appends none. Slots are allocated one by one, so their addresses survive growth of the vector.
void MergeElementsController::IncreaseCapacity(int32_t capacity, bool notify) {
    while (GetCapacity() < capacity) _runtimeElementsPool.push_back(std::make_unique<MergeElementRuntimePool>());
    if (notify) Messenger::Broadcast(Messages::ON_WAREHOUSE_CAPACITY_INCREASED);
}

// The pointer is not owned, so a listener must be removed before it is destroyed. Adding it twice
// makes it hear each cycle twice, and one removal takes away one entry.
void MergeElementsController::AddListener(IElementProductionListener* listener) { _listeners.push_back(listener); }

void MergeElementsController::RemoveListener(IElementProductionListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) _listeners.erase(it);
}

void MergeElementsController::NotifyListeners(MergeElementRuntime& element) {
    // Walks by index and rereads the size, because a listener added during a call may reallocate
    // the vector. It is then called in this same pass.
    for (size_t i = 0; i < _listeners.size(); ++i) _listeners[i]->OnElementProduceSC(element);
}

// The shared pointer is taken by value so that the element stays alive through the callbacks, even
// if one of them empties its slot. The timer is reset last, so callbacks still see the completed
// time.
void MergeElementsController::CompleteProductionCycle(std::shared_ptr<MergeElementRuntime> element) {
    element->Notify();
    NotifyListeners(*element);
    // Any overshoot is dropped: at most one cycle per tick.
    element->Reset();
}

bool MergeElementsController::IsReady(const MergeElementRuntime& element) {
    return element.GetState() == MergeElementRuntime::Idle || element.GetState() == MergeElementRuntime::Producing;
}

// Two creatures match only at equal levels. A creature and a booster match in either order and at
// any levels, while two boosters never match. Elements still in a gift or egg state are refused.
bool MergeElementsController::IsMergeCandidate(const MergeElementRuntime* source, const MergeElementRuntime* target) {
    if (source == nullptr || target == nullptr || source == target) return false;
    if (!IsReady(*source) || !IsReady(*target)) return false;
    const MergeElementDescriptor& from = *source->GetDescriptor();
    const MergeElementDescriptor& to = *target->GetDescriptor();
    if (from._type == MergeElementDescriptor::Element) {
        if (to._type == MergeElementDescriptor::Element) return from._level == to._level;
        return to._type == MergeElementDescriptor::Speed || to._type == MergeElementDescriptor::Points;
    }
    if (from._type == MergeElementDescriptor::Speed || from._type == MergeElementDescriptor::Points) {
        return to._type == MergeElementDescriptor::Element;
    }
    return false;
}

BoostersType::BoosterType MergeElementsController::ElementTypeToBoosterType(MergeElementDescriptor::Type type) {
    return type == MergeElementDescriptor::Speed ? BoostersType::Speed : BoostersType::Points;
}

MergeResult MergeElementsController::MergeWithBooster(std::shared_ptr<MergeElementRuntime> element,
                                                      std::shared_ptr<MergeElementRuntime> booster) {
    // The booster's kind and level are read before it leaves its slot. The save request comes from
    // the removal, after the boost is already on the element.
    element->ActivateBooster(ElementTypeToBoosterType(booster->GetDescriptor()->_type), booster->GetDescriptor()->_level);
    RemoveGameElement(booster.get());
    MergeResult result;
    result._element = std::move(element);
    return result;
}

MergeResult MergeElementsController::Merge(std::shared_ptr<MergeElementRuntime> source,
                                           std::shared_ptr<MergeElementRuntime> target) {
    // An element dropped on itself ends here with an unsuccessful result, before anything is
    // removed.
    if (source == nullptr || target == nullptr || source == target) return MergeResult{};
    DebugUtils::Assert(IsMergeCandidate(source.get(), target.get()), "Merging elements that are not merge candidates");
    if (!IsReady(*source) || !IsReady(*target)) return MergeResult{};

    const MergeElementDescriptor::Type sourceType = source->GetDescriptor()->_type;
    const MergeElementDescriptor::Type targetType = target->GetDescriptor()->_type;
    const bool sourceIsBooster = sourceType == MergeElementDescriptor::Speed || sourceType == MergeElementDescriptor::Points;
    const bool targetIsBooster = targetType == MergeElementDescriptor::Speed || targetType == MergeElementDescriptor::Points;

    if (sourceType == MergeElementDescriptor::Element) {
        if (targetIsBooster) return MergeWithBooster(std::move(source), std::move(target));
        if (targetType != MergeElementDescriptor::Element) return MergeResult{};

        const int32_t level = source->GetDescriptor()->_level;
        // Must be read before the new element is added, because placing it may raise the player
        // level. At player level 7, two creatures of level 7 give 7 before and 8 after, a
        // level-up. At player level 12 the same merge gives 12 and 12.
        const int32_t before = _playerLevel;
        RemoveGameElement(source.get());
        // The slot is looked up while the target still occupies it, since afterwards the search
        // would return -1. Emptying it next is what lets the merged creature take the target's
        // place.
        const int32_t targetSlot = GetElementIndex(target.get());
        RemoveGameElement(target.get());
        // The level is capped at the last creature level, so two creatures of that level merge
        // into one of the same level.
        std::shared_ptr<MergeElementRuntime> merged = AddGameElementAt(
            MergeElementDescriptor::Element, std::min(level + 1, CoreConstants::MAX_LEVELS - 1), targetSlot);
        if (merged == nullptr) return MergeResult{};
        merged->SetElementFromMerge(true);
        SaveScheduled();
        MergeResult result;
        result._element = std::move(merged);
        result._preLevel = before;
        result._postLevel = _playerLevel;
        return result;
    }
    // The booster is the one removed, whichever of the two was dragged.
    if (sourceIsBooster && targetType == MergeElementDescriptor::Element) {
        return MergeWithBooster(std::move(target), std::move(source));
    }
    return MergeResult{};
}

int32_t MergeElementsController::GetEmptySlot() const {
    for (size_t i = 0; i < _runtimeElementsPool.size(); ++i) {
        if (_runtimeElementsPool[i]->IsEmpty()) return static_cast<int32_t>(i);
    }
    return -1;
}

// A full warehouse needs no check here: the slot search gives -1, and AddGameElementAt answers
// that with null.
std::shared_ptr<MergeElementRuntime> MergeElementsController::AddGameElement(MergeElementDescriptor::Type type,
                                                                             int32_t level) {
    return AddGameElementAt(type, level, GetEmptySlot());
}

std::shared_ptr<MergeElementRuntime> MergeElementsController::AddGameElementAt(MergeElementDescriptor::Type type,
                                                                               int32_t level, int32_t indexSlot) {
    if (indexSlot < 0) return nullptr;
    const MergeElementDescriptor* descriptor = _descriptorsDB->GetDescriptorByLevel(type, level);
    if (descriptor == nullptr) {
        // An element without a description cannot live in the warehouse; no id is used.
        Diagnostics::Report("No element descriptor of type ", type, " and level ", level);
        return nullptr;
    }
    auto element = std::make_shared<MergeElementRuntime>(_nextIdController->GetNextId(), descriptor);
    // Passes a copy of the shared pointer, so the caller gets the very object that was placed.
    SetElementAt(element, indexSlot);
    return element;
}

// The one path by which a new element enters a slot during play. An invalid or occupied position
// is reported and leaves the row, the player level and the save untouched.
void MergeElementsController::SetElementAt(std::shared_ptr<MergeElementRuntime> element, int32_t position) {
    if (!AssertPosition(position)) return;
    MergeElementRuntimePool& slot = GetSlot(position);
    if (!slot.IsEmpty()) {
        Diagnostics::Report("Position ", position, " in warehouse is already occupied ");
        return;
    }
    // Taken before the move below, which leaves the parameter null. The reference stays valid
    // because the descriptor belongs to the table, not to the element.
    const MergeElementDescriptor& descriptor = *element->GetDescriptor();
    slot._element = std::move(element);
    // The player level only rises here and boosters do not count towards it. Starting from -1,
    // even the first level 0 creature raises it.
    if (descriptor._type == MergeElementDescriptor::Element && descriptor._level > _playerLevel) {
        _playerLevel = descriptor._level;
    }
    SaveScheduled();
    // Sent last, so receivers find the slot filled and the player level up to date.
    Messenger::Broadcast<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, &slot);
}

bool MergeElementsController::AssertPosition(int32_t position) const {
    if (position >= 0 && position < GetCapacity()) return true;
    Diagnostics::Report("Position ", position, " not valid for warehouse, current capacity ", GetCapacity());
    return false;
}

// Compares addresses, not ids or levels, so only the very same object is found.
int32_t MergeElementsController::GetElementIndex(const MergeElementRuntime* element) const {
    if (element == nullptr) return -1;
    for (size_t i = 0; i < _runtimeElementsPool.size(); ++i) {
        if (_runtimeElementsPool[i]->_element.get() == element) return static_cast<int32_t>(i);
    }
    return -1;
}

// An element that is not in the row is ignored without a save request. The player level stays as
// it is, because it records the highest level reached rather than what is present.
void MergeElementsController::RemoveGameElement(const MergeElementRuntime* element) {
    const int32_t index = GetElementIndex(element);
    if (index < 0) return;
    GetSlot(index)._element.reset();
    SaveScheduled();
}

void MergeElementsController::MoveElement(MergeElementRuntimePool& source, MergeElementRuntimePool& emptyTarget) {
    // A swap with an empty target leaves the source empty. If the target is occupied, the two
    // elements change places and neither is lost.
    std::swap(source._element, emptyTarget._element);
    SaveScheduled();
}

int32_t MergeElementsController::GetElementsCount() const {
    int32_t count = 0;
    for (const auto& slot : _runtimeElementsPool) {
        if (!slot->IsEmpty() && slot->_element->GetDescriptor()->_type == MergeElementDescriptor::Element) ++count;
    }
    return count;
}

// Looks only at creatures now in the row, so unlike the player level it can fall. The result is 0
// both for a row without creatures and for one whose best creature is level 0.
int32_t MergeElementsController::GetCurrentMaxElementLevel() const {
    int32_t maxLevel = 0;
    for (const auto& slot : _runtimeElementsPool) {
        if (slot->IsEmpty()) continue;
        const MergeElementDescriptor& descriptor = *slot->_element->GetDescriptor();
        if (descriptor._type == MergeElementDescriptor::Element) maxLevel = std::max(maxLevel, descriptor._level);
    }
    return maxLevel;
}

LInt MergeElementsController::GetProductionPerSecond() const {
    LInt total;
    for (const auto& slot : _runtimeElementsPool) {
        // Elements in other states are left out because their production timer stands still. Each
        // remaining one counts with its own active boosters.
        if (slot->IsEmpty() || slot->_element->GetState() != MergeElementRuntime::Producing) continue;
        const MergeElementRuntime& element = *slot->_element;
        total = total + element.GetDescriptor()->GetProductionPerSecondRatio(element.GetActiveBoosters());
    }
    return total;
}

// Writes one record per slot, empty ones included, so that a record's index is its slot position
// on loading.
MergeElementsControllerSaveData MergeElementsController::GetSaveData() const {
    MergeElementsControllerSaveData record;
    record._playerLevel = _playerLevel;
    record._elements.reserve(_runtimeElementsPool.size());
    for (const auto& slot : _runtimeElementsPool) {
        // An empty slot keeps the record defaults: kind 0, id 0, level -1, state -1.
        record._elements.push_back(slot->IsEmpty() ? MergeElementRuntimeSaveData{} : slot->_element->GetSaveData());
    }
    return record;
}

void MergeElementsController::LoadFromSaveData(const MergeElementsControllerSaveData& record) {
    // A level outside the creature levels can only come from a damaged save.
    _playerLevel = std::clamp(record._playerLevel, -1, CoreConstants::MAX_LEVELS - 1);
    // A record without slots keeps the current row, including the default one built by Init. The
    // player level has been taken over by then.
    if (record._elements.empty()) return;

    // The row the player had is rebuilt as it was, whatever the current tuning's perks add up to:
    // slots the player earned are never taken back with the creatures in them. A row shorter than
    // today's default grows to it (that loses nothing); only a slot count no game can reach is
    // damage, and the slots beyond the limit are dropped.
    const int32_t minCapacity = WeakSingleton<GameCore>::Get()->GetData()._warehouseProperties._defaultCapacity;
    const int64_t savedCount = static_cast<int64_t>(record._elements.size());
    // The lower bound is itself limited because clamp requires it not to exceed the upper one.
    // With a default of 12, a save of 8 slots loads as 12, one of 30 stays 30, and one of 2000
    // becomes 1024.
    const int32_t capacity =
        static_cast<int32_t>(std::clamp<int64_t>(savedCount, std::min(minCapacity, MAX_CAPACITY), MAX_CAPACITY));
    if (capacity < savedCount) {
        Diagnostics::Report("Saved warehouse of ", savedCount, " slots loaded with ", capacity, " slots");
    }
    SetCapacity(capacity, false);

    uint64_t highestId = 0;
    const size_t loaded = std::min(record._elements.size(), static_cast<size_t>(capacity));
    for (size_t i = 0; i < loaded; ++i) {
        // Works on a copy, since resolving the descriptor changes the record and the save data is
        // const.
        MergeElementRuntimeSaveData slotRecord = record._elements[i];
        if (slotRecord._id == 0) continue;
        slotRecord.LoadDescriptor(*_descriptorsDB);
        // Checked before construction, because the runtime element needs a resolved descriptor and
        // a state within the enum. A bad record costs only its own slot, and the others keep their
        // positions.
        if (slotRecord.GetDescriptor() == nullptr || slotRecord._currentState < 0 ||
            slotRecord._currentState >= MergeElementRuntime::STATE_COUNT) {
            Diagnostics::Report("Damaged element in warehouse slot ", i, " loaded as an empty slot");
            continue;
        }
        // Set directly rather than through SetElementAt, so loading requests no save, sends no
        // message per element and leaves the loaded player level alone.
        _runtimeElementsPool[i]->_element = std::make_shared<MergeElementRuntime>(slotRecord);
        highestId = std::max(highestId, slotRecord._id);
    }
    // New elements must never reuse a loaded id, even when the saved id source lags behind.
    if (_nextIdController != nullptr && _nextIdController->_nextId < highestId) _nextIdController->_nextId = highestId;
    // Sent once, after the elements are in place and the id source is corrected, so receivers see
    // the finished row.
    Messenger::Broadcast(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED);
}

}  // namespace bramblewick
