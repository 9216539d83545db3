/*
 * Turns fixed tuning into a running core: the Make functions build the data and the skill tree,
 * SetUp passes them to Start, and Start creates, initialises and seeds the GameCore. A test that
 * wants other tuning calls Start again and gets a new core with its save counters back at zero.
 * The recorders after the fixture work independently of it and gather messages or diagnostics
 * while they live.
 */
#pragma once
// A fresh, initialised gameplay core per test, with a booster table, a small skill tree and
// counters of the saves it asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestScope.h"
#include "base/Diagnostics.h"
#include "core/GameCore.h"
#include "base/MessageNames.h"
#include "base/Messenger.h"

namespace bramblewick::testing_support {

// The rows of each type are numbered from 0 without gaps. Speed has three and Points four, so row
// 3 exists for Points only.
inline Boosters MakeBoosterTable() {
    Boosters table;
    BoostersType speed;
    speed._boosterType = BoostersType::Speed;
    speed._booster = {{0, 50.0f, 60.0f}, {1, 60.0f, 90.0f}, {2, 70.0f, 120.0f}};
    BoostersType points;
    points._boosterType = BoostersType::Points;
    points._booster = {{0, 20.0f, 60.0f}, {1, 40.0f, 90.0f}, {2, 60.0f, 120.0f}, {3, 80.0f, 150.0f}};
    table._boosters = {speed, points};
    return table;
}

inline Data MakeData() {
    Data data;
    data._boosters = MakeBoosterTable();
    // The three probabilities add up to 100: 70 + 15 + 15.
    data._factoryFreeMergeElementsData._elementTypesProbability = {
        {MergeElementDescriptor::Element, 70.0f}, {MergeElementDescriptor::Speed, 15.0f}, {MergeElementDescriptor::Points, 15.0f}};
    data._factoryFreeMergeElementsData._skillFreeGiftsLevel = {{10.0f, 1, 1000.0f}, {30.0f, 2, 2000.0f}, {100.0f, 3, 3000.0f}};
    return data;
}

// The description key follows from the id, so perk 4 gets "Skill_4". Dependencies are given as ids
// of other perks in the tree.
inline SkillPerk MakePerk(int32_t id, SkillPerk::SkillType type, float value, int32_t cost = 1,
                          std::vector<int32_t> dependencies = {}) {
    SkillPerk perk;
    perk._descriptionKey = "Skill_" + std::to_string(id);
    perk._id = id;
    perk._skillPointsCost = cost;
    perk._type = type;
    perk._value = value;
    perk._unlockDependenciesIds = std::move(dependencies);
    return perk;
}

// Warehouse perks add up to 3 + 3 = 6 slots, arena perks to 2 + 2 = 4.
inline SkillTree MakeSkillTree() {
    SkillTree tree;
    // Perk 2 depends on 1, and 3 on both, so the first three have to be unlocked in order; the
    // rest have no dependencies. Types that occur twice let tests check sums, such as store
    // discounts of 10 + 5 = 15.
    tree._skillTreeDB = {
        MakePerk(1, SkillPerk::WarehouseCapacity, 3.0f, 4),
        MakePerk(2, SkillPerk::ArenaCapacity, 2.0f, 1, {1}),
        MakePerk(3, SkillPerk::StoreDiscount, 10.0f, 1, {1, 2}),
        MakePerk(4, SkillPerk::Productivity, 10.0f),
        MakePerk(5, SkillPerk::Productivity, 5.0f),
        MakePerk(6, SkillPerk::FactorySpecialElementChance, 30.0f),
        MakePerk(7, SkillPerk::OfflineProductivity, 50.0f),
        MakePerk(8, SkillPerk::LevelUp, 1.0f),
        MakePerk(9, SkillPerk::WarehouseCapacity, 3.0f),
        MakePerk(10, SkillPerk::ArenaCapacity, 2.0f),
        MakePerk(11, SkillPerk::StoreDiscount, 5.0f),
    };
    return tree;
}

class CoreTest : public testing_support::ScopedTest {
protected:
    void SetUp() override {
        Start(MakeData(), MakeSkillTree());
    }
    void TearDown() override {
        _core.reset();
    }

    // Replaces the core with one made from other tuning.
    void Start(const Data& data, const SkillTree& tree) {
        // The old core is destroyed before the new one is built. Assigning alone would construct
        // the second while the first was still alive.
        _core.reset();
        _core = std::make_unique<GameCore>();
        _core->Init(data, tree);
        // The delegates capture the fixture, which owns the core and so outlives it.
        _core->SetSaveDelegate([this] { ++_saves; }, [this] { ++_scheduledSaves; });
        // A fixed seed makes the factory's random draws repeat from one Start to the next, so two
        // runs can be compared.
        _core->GetFactoryFreeMergeElements().SetRandomSeed(7);
        // Zeroed last, so saves asked for by an earlier core or during this setup are not counted.
        _saves = 0;
        _scheduledSaves = 0;
    }

    GameCore& Core() { return *_core; }
    MergeElementsController& Warehouse() { return _core->GetElementsController(); }
    // Returns a shared pointer by value, so the caller keeps the element alive even if the slot
    // lets go of it.
    std::shared_ptr<MergeElementRuntime> Slot(int32_t index) { return Warehouse().GetSlot(index)._element; }

    // Unlocks a perk of the tree without paying for it or applying it.
    void Unlock(int32_t id) { _core->GetSkillPointsController().UnlockSkillTreeNode(id); }

    // The slot must be able to take the element, as the result is used unchecked. Note the order
    // of the arguments: level first, then slot.
    std::shared_ptr<MergeElementRuntime> AddProducing(int32_t level, int32_t slot) {
        auto element = Warehouse().AddGameElementAt(MergeElementDescriptor::Element, level, slot);
        element->SetState(MergeElementRuntime::Producing);
        return element;
    }

    std::unique_ptr<GameCore> _core;
    int _saves = 0;
    int _scheduledSaves = 0;
};

// Records how often named messages without argument were broadcast.
class MessageCounter {
public:
    explicit MessageCounter(std::string name) : _name(std::move(name)) {
        // The handler is kept as a member because the destructor has to pass the same one to
        // RemoveListener.
        _handler = Callback<>([this] { ++_count; });
        Messenger::AddListener(_name, _handler);
    }
    ~MessageCounter() {
        // The entry may already be gone when the counter dies; the removal is then skipped.
        if (Messenger::HasEntry(_name)) Messenger::RemoveListener(_name, _handler);
    }
    // The handler holds this object's address, so a copy's handler would still count into the
    // original.
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    int Count() const { return _count; }

private:
    std::string _name;
    Callback<> _handler;
    int _count = 0;
};

// Records the slots announced by "OnElementAddedToArena".
class AddedToArenaLog {
public:
    AddedToArenaLog() {
        // Slots are kept in the order they were announced, repeats included. The pointers are not
        // owned and must not be followed once the slots are gone, for instance after Start has
        // replaced their core.
        _handler = Callback<MergeElementRuntimePool*>([this](MergeElementRuntimePool* slot) { _slots.push_back(slot); });
        Messenger::AddListener<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, _handler);
    }
    ~AddedToArenaLog() {
        if (Messenger::HasEntry(Messages::ON_ELEMENT_ADDED_TO_ARENA))
            Messenger::RemoveListener<MergeElementRuntimePool*>(Messages::ON_ELEMENT_ADDED_TO_ARENA, _handler);
    }
    AddedToArenaLog(const AddedToArenaLog&) = delete;
    AddedToArenaLog& operator=(const AddedToArenaLog&) = delete;
    const std::vector<MergeElementRuntimePool*>& Slots() const { return _slots; }

private:
    Callback<MergeElementRuntimePool*> _handler;
    std::vector<MergeElementRuntimePool*> _slots;
};

// Takes the diagnostics reported for the lifetime of the object, as standard error would show them.
class StderrCapture {
public:
    // The text is returned by value, so it can be kept after the capture has ended.
    std::string Take() { return _capture.Text(); }

private:
    DiagnosticsCapture _capture;
};

}  // namespace bramblewick::testing_support
