/*
 * Keeps notices as closures in a queue and shows them first in, first out, once engine, texts and
 * canvas are there. Each request adds one closure and calls Update at once, so a notice appears
 * immediately when it can and otherwise waits for a later Update. The closures look up their texts
 * only when they run, so requests may come in before the localization is loaded.
 */
#include "online/signin/OnlineNoticePopups.h"

#include <iostream>
#include <memory>
#include <utility>

#include "base/Singleton.h"
#include "data/DataMap.h"
#include "data/localization/LocalizationDB.h"
#include "platform/engine/Engine.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

namespace {

// A screen with the game's canvas is up and the texts are loaded.
bool CanShowPopups() {
    // The getter itself can be unset, so it is tested before it is called.
    const auto& canvas = UiServices::Get().getGameCanvas;
    return Engine::TryCurrent() != nullptr && Singleton<LocalizationDB>::IsValid() && canvas && canvas() != nullptr;
}

// Turns an exception from DisplayOnTop into false, which leaves the notice in the queue for
// another try.
bool Show(const char* prefab, std::shared_ptr<DataMap> dataMap) {
    try {
        UIManager::Instance().DisplayOnTop(prefab, std::move(dataMap));
        return true;
    } catch (const std::exception& e) {
        std::cerr << "The cloud save notice cannot be shown: " << e.what() << std::endl;
        return false;
    }
}

// Needs a valid LocalizationDB; the closures that call this run only after CanShowPopups has found
// one.
std::string Localized(const char* key) { return Singleton<LocalizationDB>::Get()->GetLocalization(key); }

}  // namespace

void OnlineNoticePopups::TellSaveNotSynced() {
    _waiting.emplace_back([] {
        auto dataMap = std::make_shared<DataMap>();
        dataMap->Set("Description", Localized(NOT_SYNCED_TEXT));
        return Show(UIAlert::PREFAB_PATH, std::move(dataMap));
    });
    Update();
}

void OnlineNoticePopups::AskToReplaceUnreadableCloudSave(Answer answer) {
    // The closure can run again after a failed show, so it copies the answer into the callbacks
    // and builds a new map and flag on each run.
    _waiting.emplace_back([answer = std::move(answer)] {
        auto dataMap = std::make_shared<DataMap>();
        dataMap->Set("Description", Localized(REPLACE_QUESTION_TEXT));
        // One answer: accept replaces, cancel (or a tap beside the question) keeps the cloud save.
        auto answered = std::make_shared<bool>(false);
        dataMap->SetCallback("OnAccept", Callback<>([answer, answered] {
                                 if (*answered) return;
                                 *answered = true;
                                 if (answer) answer(true);
                             }));
        dataMap->SetCallback("OnCancel", Callback<>([answer, answered] {
                                 if (*answered) return;
                                 *answered = true;
                                 if (answer) answer(false);
                             }));
        return Show(UIConfirm::PREFAB_PATH, std::move(dataMap));
    });
    Update();
}

void OnlineNoticePopups::Update() {
    // A notice that cannot be shown now stays first in line for a later frame.
    while (!_waiting.empty() && CanShowPopups()) {
        // Going on to the next notice would break the order, and looping on the same one could
        // spin forever.
        if (!_waiting.front()()) return;
        _waiting.pop_front();
    }
}

}  // namespace bramblewick
