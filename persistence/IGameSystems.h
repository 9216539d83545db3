#pragma once
// What the persistency system hands a loaded save to, and takes a save from. The composition root
// fills it from the application object; tests fill it with a core of their own.
namespace bramblewick {

class GameCore;
class OfflineEarningsController;

class IGameSystems {
public:
    virtual ~IGameSystems() = default;

    // Asked anew at every use: ResetToFreshCore may replace the core.
    virtual GameCore& GetCoreGameplay() = 0;
    virtual OfflineEarningsController& GetOfflineEarningsController() = 0;
    // Brings the gameplay core to the state of a newly created and initialised one: empty default
    // warehouse, default arena, fresh prices and id counter, player level -1, nothing queued.
    virtual void ResetToFreshCore() = 0;
};

}  // namespace bramblewick
