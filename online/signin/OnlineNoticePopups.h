#pragma once
// The cloud save's notices as popups: an alert when the save is too large for the cloud, and a
// question (replace or keep) when the cloud save cannot be read by this version. What comes before
// a screen can show popups (during the start-up) waits for the first frame that has one.
#include <deque>
#include <functional>

#include "online/IOnlineNotices.h"

namespace bramblewick {

class OnlineNoticePopups final : public IOnlineNotices {
public:
    static constexpr const char* NOT_SYNCED_TEXT = "CloudSave_not_synced_too_large";
    static constexpr const char* REPLACE_QUESTION_TEXT = "CloudSave_unreadable_replace";

    void TellSaveNotSynced() override;
    void AskToReplaceUnreadableCloudSave(Answer answer) override;
    void Update() override;

private:
    // Each shows itself and answers true, or answers false when no screen can show popups yet.
    std::deque<std::function<bool()>> _waiting;
};

}  // namespace bramblewick
