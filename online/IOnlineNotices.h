#pragma once
// What the cloud save synchronisation has to tell or ask the player, shown by whoever has screens
// (the composition root gives the popups). Everything here runs on the frame loop.
#include <functional>

namespace bramblewick {

class IOnlineNotices {
public:
    using Answer = std::function<void(bool replace)>;

    virtual ~IOnlineNotices() = default;

    // The save is larger than the cloud takes: the progress stays on this device only.
    virtual void TellSaveNotSynced() = 0;
    // The cloud save cannot be read by this version of the game (a newer version may have written
    // it). answer(true): the progress on this device replaces it; answer(false), or no answer: the
    // cloud save is kept and nothing is uploaded over it.
    virtual void AskToReplaceUnreadableCloudSave(Answer answer) = 0;
    // Frame loop: shows what waits for a screen.
    virtual void Update() {}
};

// Without screens nothing is told, and a cloud save is never replaced without asking.
class SilentOnlineNotices final : public IOnlineNotices {
public:
    void TellSaveNotSynced() override {}
    void AskToReplaceUnreadableCloudSave(Answer) override {}
};

}  // namespace bramblewick
