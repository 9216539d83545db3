#include "tools/sim/SimPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/SkillTreeRules.h"
#include "tools/sim/SimReport.h"

namespace bramblewick {

namespace {

using State = MergeElementRuntime::State;

bool IsCreature(const MergeElementRuntime& element) {
    return element.GetDescriptor()->_type == MergeElementDescriptor::Element;
}

int32_t LevelOf(const MergeElementRuntime& element) { return element.GetDescriptor()->_level; }

// Perks of equal price are taken in this order: more producers first, then more points, room, and
// the rest.
int32_t PerkPriority(SkillPerk::SkillType type) {
    static constexpr std::array<SkillPerk::SkillType, SkillPerk::MAX> order = {
        SkillPerk::ArenaCapacity,  SkillPerk::Productivity,        SkillPerk::WarehouseCapacity,
        SkillPerk::LevelUp,        SkillPerk::StoreDiscount,       SkillPerk::OfflineProductivity,
        SkillPerk::FactorySpecialElementChance};
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == type) return static_cast<int32_t>(i);
    }
    return SkillPerk::MAX;
}

// How much merging an egg of this level is worth per point spent: an egg of level L stands for 2^L
// eggs of level 0. Compared as logarithms, so the largest prices cannot overflow anything.
double EggValue(int32_t level, const LInt& price) { return level * std::log10(2.0) - PointsLog10(price); }

}  // namespace

SimPlayer::SimPlayer(GameCore& core, std::function<void(const MergeResult&)> onLevelUp)
    : _core(core), _onLevelUp(std::move(onLevelUp)) {}

void SimPlayer::Act(double nowMs) {
    AdvanceAnimations(nowMs);
    if (nowMs < _busyUntilMs) return;
    double busy = OpenGiftOrEgg(nowMs);
    if (busy == 0.0) busy = MergeEqualCreatures();
    if (busy == 0.0) busy = ApplyBooster();
    if (busy == 0.0) busy = StartProducing();
    if (busy == 0.0) busy = BuyPerk();
    if (busy == 0.0) busy = BuyEggWithHC();
    if (busy == 0.0) busy = BuyEggWithSC();
    if (busy == 0.0) busy = SpawnWhenBoardIsEmpty();
    _busyUntilMs = nowMs + busy;
}

void SimPlayer::FinishAnimations() {
    for (Animation& animation : _animations) EndAnimation(*animation._element);
    _animations.clear();
}

void SimPlayer::AdvanceAnimations(double nowMs) {
    auto done = std::stable_partition(_animations.begin(), _animations.end(),
                                      [nowMs](const Animation& a) { return a._endMs > nowMs; });
    for (auto it = done; it != _animations.end(); ++it) EndAnimation(*it->_element);
    _animations.erase(done, _animations.end());
}

void SimPlayer::EndAnimation(MergeElementRuntime& element) {
    switch (element.GetState()) {
        case State::OpeningGiftClosed:
        case State::OpeningGiftIdle: element.SetInitialState(); break;
        case State::Opening: element.SetState(State::Idle); break;
        default: break;
    }
}

double SimPlayer::OpenGiftOrEgg(double nowMs) {
    for (const auto& slot : _core.GetElementsController().GetPool()) {
        const ElementPtr& element = slot->_element;
        if (element == nullptr) continue;
        if (element->GetState() == State::Gift) {
            element->OpenGift();
            ++_activity._giftsOpened;
        } else if (element->GetState() == State::Closed) {
            element->SetState(State::Opening);
        } else {
            continue;
        }
        _animations.push_back({element, nowMs + OPENING_MS});
        return TAP_MS;
    }
    return 0.0;
}

double SimPlayer::MergeEqualCreatures() {
    MergeElementsController& elements = _core.GetElementsController();
    // The first ready creature seen of each level; the lowest level with a pair merges first, so
    // chains climb step by step. Slots are looked at through plain pointers: no ownership changes
    // hands until the merge.
    std::array<const ElementPtr*, CoreConstants::MAX_LEVELS> firstOfLevel{};
    const ElementPtr* source = nullptr;
    const ElementPtr* target = nullptr;
    for (const auto& slot : elements.GetPool()) {
        const ElementPtr& element = slot->_element;
        if (element == nullptr || !IsCreature(*element) || !MergeElementsController::IsReady(*element)) continue;
        const int32_t level = LevelOf(*element);
        // Two creatures of the last level merge into the last level again: nothing to gain.
        if (level >= CoreConstants::MAX_LEVELS - 1) continue;
        const ElementPtr*& first = firstOfLevel[static_cast<size_t>(level)];
        if (first == nullptr) {
            first = &element;
        } else if (target == nullptr || level < LevelOf(**target)) {
            // The producing one stays in place, so the result lands where production was.
            const bool firstProduces = (*first)->GetState() == State::Producing;
            target = firstProduces ? first : &element;
            source = firstProduces ? &element : first;
        }
    }
    if (target == nullptr || !MergeElementsController::IsMergeCandidate(source->get(), target->get())) return 0.0;
    const MergeResult result = elements.Merge(*source, *target);
    if (!result.IsSuccessMerge()) return 0.0;
    ++_activity._merges;
    if (result.IsLevelUp()) _onLevelUp(result);
    return DRAG_MS;
}

SimPlayer::ElementPtr SimPlayer::BestProducingCreature() const {
    ElementPtr best;
    for (const auto& slot : _core.GetElementsController().GetPool()) {
        const ElementPtr& element = slot->_element;
        if (element == nullptr || !IsCreature(*element) || element->GetState() != State::Producing) continue;
        if (best == nullptr || LevelOf(*element) > LevelOf(*best)) best = element;
    }
    return best;
}

double SimPlayer::ApplyBooster() {
    const ElementPtr target = BestProducingCreature();
    if (target == nullptr) return 0.0;
    for (const auto& slot : _core.GetElementsController().GetPool()) {
        const ElementPtr& booster = slot->_element;
        if (booster == nullptr || !booster->IsBooster() || !MergeElementsController::IsReady(*booster)) continue;
        if (!MergeElementsController::IsMergeCandidate(booster.get(), target.get())) continue;
        const ElementPtr keep = booster;  // the merge empties the slot we are iterating over
        if (!_core.GetElementsController().Merge(keep, target).IsSuccessMerge()) return 0.0;
        ++_activity._boostersApplied;
        return DRAG_MS;
    }
    return 0.0;
}

double SimPlayer::StartProducing() {
    ElementPtr bestIdle;
    ElementPtr worstProducing;
    for (const auto& slot : _core.GetElementsController().GetPool()) {
        const ElementPtr& element = slot->_element;
        if (element == nullptr || !IsCreature(*element)) continue;
        if (element->GetState() == State::Idle) {
            if (bestIdle == nullptr || LevelOf(*element) > LevelOf(*bestIdle)) bestIdle = element;
        } else if (element->GetState() == State::Producing) {
            if (worstProducing == nullptr || LevelOf(*element) < LevelOf(*worstProducing)) worstProducing = element;
        }
    }
    if (bestIdle == nullptr) return 0.0;
    if (_core.GetArenaController().HasFreeCapacity()) {
        bestIdle->SetState(State::Producing);
        return TAP_MS;
    }
    // The arena is full: a better creature takes the place of the weakest producer.
    if (worstProducing == nullptr || LevelOf(*bestIdle) <= LevelOf(*worstProducing)) return 0.0;
    worstProducing->SetState(State::Idle);
    worstProducing->Reset();
    bestIdle->SetState(State::Producing);
    return 2.0 * TAP_MS;
}

const SkillPerk* SimPlayer::ChooseNextPerk() const {
    const SkillPointsController& skillPoints = _core.GetSkillPointsController();
    const SkillPerk* choice = nullptr;
    for (const SkillPerk& perk : skillPoints.GetSkillTree()._skillTreeDB) {
        if (skillPoints.IsSkillTreeNodeUnlocked(perk._id) || !SkillTreeRules::HasUnlockedDependencies(perk, skillPoints)) {
            continue;
        }
        if (choice == nullptr || perk._skillPointsCost < choice->_skillPointsCost ||
            (perk._skillPointsCost == choice->_skillPointsCost && PerkPriority(perk._type) < PerkPriority(choice->_type))) {
            choice = &perk;
        }
    }
    return choice;
}

double SimPlayer::BuyPerk() {
    if (!_nextPerkKnown) {
        _nextPerk = ChooseNextPerk();
        _nextPerkKnown = true;
    }
    // The cheapest reachable perk is saved up for; nothing else is bought with skill points.
    SkillPointsController& skillPoints = _core.GetSkillPointsController();
    if (_nextPerk == nullptr || skillPoints.GetAmount() < _nextPerk->_skillPointsCost) return 0.0;
    skillPoints.PurchaseSkill(_nextPerk->_id, _nextPerk->_skillPointsCost, *_nextPerk);
    _nextPerkKnown = false;
    InvalidatePriceCache();  // a store discount changes every price
    ++_activity._perksBought;
    return STORE_MS;
}

int32_t SimPlayer::ChooseEggLevelForHC() const {
    const Store& store = _core.GetStore();
    const int32_t hc = _core.GetHardCurrencyController().GetAmount();
    int32_t best = -1;
    for (const MergeElementDescriptor& d : _core.GetDescriptors().GetDescriptors()) {
        if (d._type != MergeElementDescriptor::Element || d._hardCurrecyCost > hc) continue;
        if (store.IsElementPurchasableWithHC(d)) best = std::max(best, d._level);
    }
    return best;
}

double SimPlayer::BuyEggWithHC() {
    if (!_core.GetElementsController().HasEmptySlot()) return 0.0;
    const int32_t level = ChooseEggLevelForHC();
    if (level < 0) return 0.0;
    const int32_t before = _core.GetHardCurrencyController().GetAmount();
    if (_core.PurchaseElementWithHC(level) == nullptr) return 0.0;
    ++_activity._eggsBoughtWithHC;
    _activity._hcSpentOnEggs += static_cast<uint64_t>(before - _core.GetHardCurrencyController().GetAmount());
    return STORE_MS;
}

void SimPlayer::RefreshPriceCache() {
    const int32_t playerLevel = _core.GetElementsController().GetPlayerLevel();
    if (_pricesLevel == playerLevel) return;
    _pricesLevel = playerLevel;
    _scOffers.clear();
    Store& store = _core.GetStore();
    for (const MergeElementDescriptor& d : _core.GetDescriptors().GetDescriptors()) {
        if (d._type != MergeElementDescriptor::Element || !store.IsElementPurchasableWithSC(d)) continue;
        const LInt price = store.GetMergeElementCost(d._level);
        _scOffers.push_back({d._level, price, EggValue(d._level, price)});
    }
}

int32_t SimPlayer::ChooseEggLevelForSC() {
    RefreshPriceCache();
    const LInt& points = _core.GetSoftCurrencyController().GetAmount();
    const EggOffer* best = nullptr;
    const EggOffer* bestAffordable = nullptr;
    for (const EggOffer& offer : _scOffers) {
        if (best == nullptr || offer._value >= best->_value) best = &offer;
        if (points >= offer._price && (bestAffordable == nullptr || offer._value >= bestAffordable->_value)) {
            bestAffordable = &offer;
        }
    }
    if (best == nullptr) return -1;
    // Saving up only pays when the best egg is clearly better: one worth at least half as much per
    // point is bought now, since it starts merging and producing at once.
    if (bestAffordable != nullptr && bestAffordable->_value >= best->_value - std::log10(2.0)) {
        return bestAffordable->_level;
    }
    return best->_level;
}

double SimPlayer::BuyEggWithSC() {
    const int32_t level = ChooseEggLevelForSC();
    if (level < 0) return 0.0;
    const auto offerOf = [this](int32_t l) {
        return std::find_if(_scOffers.begin(), _scOffers.end(), [l](const EggOffer& o) { return o._level == l; });
    };
    const LInt& points = _core.GetSoftCurrencyController().GetAmount();
    if (!(points >= offerOf(level)->_price)) return 0.0;
    MergeElementsController& elements = _core.GetElementsController();
    if (elements.HasEmptySlot()) {
        if (_core.PurchaseElementWithSC(level) == nullptr) return 0.0;
        InvalidatePriceCache();
        ++_activity._eggsBoughtWithSC;
        return STORE_MS;
    }
    // A full board where nothing merges: drop the weakest creature, the way a player drags it off
    // the board, when the egg bought in its place is worth more. Waits while eggs and gifts open,
    // since what hatches may merge.
    ElementPtr lowest;
    std::array<int32_t, CoreConstants::MAX_LEVELS> creaturesOfLevel{};
    for (const auto& slot : elements.GetPool()) {
        const ElementPtr& element = slot->_element;
        if (element == nullptr) continue;
        if (!MergeElementsController::IsReady(*element)) return 0.0;
        if (!IsCreature(*element)) continue;
        ++creaturesOfLevel[static_cast<size_t>(LevelOf(*element))];
        if (lowest == nullptr || LevelOf(*element) < LevelOf(*lowest)) lowest = element;
    }
    if (lowest == nullptr) return 0.0;
    int32_t buy = level;
    if (LevelOf(*lowest) >= level) {
        // Every creature is above the best egg: buy the partner of one of them instead, so the
        // new egg merges at once. The best-valued affordable partner is taken.
        const EggOffer* partner = nullptr;
        for (const EggOffer& offer : _scOffers) {
            if (offer._level <= LevelOf(*lowest) || creaturesOfLevel[static_cast<size_t>(offer._level)] == 0) continue;
            if (!(points >= offer._price)) continue;
            if (partner == nullptr || offer._value >= partner->_value) partner = &offer;
        }
        if (partner == nullptr) return 0.0;
        buy = partner->_level;
    }
    elements.RemoveGameElement(lowest.get());
    ++_activity._creaturesDropped;
    if (_core.PurchaseElementWithSC(buy) == nullptr) return DRAG_MS;
    InvalidatePriceCache();
    ++_activity._eggsBoughtWithSC;
    return DRAG_MS + STORE_MS;
}

double SimPlayer::SpawnWhenBoardIsEmpty() {
    for (const auto& slot : _core.GetElementsController().GetPool()) {
        if (slot->_element != nullptr && IsCreature(*slot->_element)) return 0.0;
    }
    if (!_core.GetElementsController().HasEmptySlot() || _core.SpawnCheapestElement() == nullptr) return 0.0;
    InvalidatePriceCache();
    return TAP_MS;
}

}  // namespace bramblewick
