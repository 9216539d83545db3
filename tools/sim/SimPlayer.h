#pragma once
// The steady player of the balancing simulator: it plays the headless core the way an attentive,
// unhurried player would, one action at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/GameCore.h"
#include "core/MergeResult.h"
#include "tools/sim/SimResult.h"

namespace bramblewick {

class SimPlayer {
public:
    // How long the player's hands are busy after each kind of action, in ms of game time. The board
    // animates what the core does instantly; these stand in for the taps, drags and animations.
    static constexpr double TAP_MS = 300.0;
    static constexpr double DRAG_MS = 700.0;
    static constexpr double STORE_MS = 600.0;
    // A gift unwrapping and an egg hatching each take about a second on the board.
    static constexpr double OPENING_MS = 1000.0;

    // onLevelUp is called after every merge that raised the player level, before anything else.
    SimPlayer(GameCore& core, std::function<void(const MergeResult&)> onLevelUp);

    // One look at the board at game time nowMs: does at most one thing when the hands are free.
    void Act(double nowMs);
    // Animations in progress finish at once (the player closes the game).
    void FinishAnimations();

    const SimActivity& GetActivity() const { return _activity; }

private:
    using ElementPtr = std::shared_ptr<MergeElementRuntime>;
    struct Animation {
        ElementPtr _element;
        double _endMs;
    };

    void AdvanceAnimations(double nowMs);
    void EndAnimation(MergeElementRuntime& element);

    // Each returns the time the action keeps the hands busy, or 0 when there was nothing to do.
    double OpenGiftOrEgg(double nowMs);
    double MergeEqualCreatures();
    double ApplyBooster();
    double StartProducing();
    double BuyPerk();
    double BuyEggWithHC();
    // Also drops the weakest creature off a full board when the egg bought in its place is better.
    double BuyEggWithSC();
    double SpawnWhenBoardIsEmpty();

    // The best level to buy with points now, -1 when none is sold.
    int32_t ChooseEggLevelForSC();
    // Prices only move when the player buys an egg or a perk or the player level rises, so they
    // are read from the store once per change rather than on every look at the board.
    void RefreshPriceCache();
    void InvalidatePriceCache() { _pricesLevel = INVALID_PRICES; }
    int32_t ChooseEggLevelForHC() const;
    ElementPtr BestProducingCreature() const;
    const SkillPerk* ChooseNextPerk() const;

    GameCore& _core;
    std::function<void(const MergeResult&)> _onLevelUp;
    std::vector<Animation> _animations;
    double _busyUntilMs = 0.0;
    static constexpr int32_t INVALID_PRICES = -2;
    struct EggOffer {
        int32_t _level;
        LInt _price;
        double _value;
    };
    std::vector<EggOffer> _scOffers;  // the levels sold for points, ascending
    int32_t _pricesLevel = INVALID_PRICES;  // player level the cache was read at
    // The perk saved up for; only buying a perk changes which one it is.
    const SkillPerk* _nextPerk = nullptr;
    bool _nextPerkKnown = false;
    SimActivity _activity;
};

}  // namespace bramblewick
