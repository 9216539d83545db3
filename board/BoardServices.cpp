/*
 * Forwards the board's requests to the singletons, screens and hooks that answer them. Popups,
 * texts and the upload hook are checked for presence first, so a caller gets null, the key itself
 * or no effect when one is absent.
 */
#include "board/BoardServices.h"

#include <iostream>

#include "core/GameCore.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "data/DataMap.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "ui/screens/rewards/UIGameOver.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/tutorial/UITutorial.h"
#include "ui/popups/UiServices.h"

namespace bramblewick::board_services {

GameCore* Core() { return WeakSingleton<GameCore>::Get(); }

bool HasFinishedTutorial() { return UITutorial::HasFinishedTutorial(); }

bool HasFinishedGame() { return UIGameOver::HasFinishedGame(); }

void FinishGame() { UIGameOver::FinishGame(); }

// Both the screen's own template and the shared UIPopup one must exist before the manager is asked
// to open anything. The delete flow relies on the null result to put the view back on its tile.
UIPopup* DisplayOnTop(const std::string& prefabName, std::shared_ptr<DataMap> dataMap) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    if (!engine->GetTemplates().Has(prefabName) || !engine->GetTemplates().Has(UIPopup::PREFAB_PATH)) {
        std::cerr << "bramblewick: no template at resource path '" << prefabName << "'; the screen is not shown\n";
        return nullptr;
    }
    return &UIManager::Instance().DisplayOnTop(prefabName, std::move(dataMap));
}

std::string Localize(const std::string& key) {
    const LocalizationDB* texts = Singleton<LocalizationDB>::Get();
    return texts != nullptr ? texts->GetLocalization(key) : key;
}

void AllowUpload() {
    if (const auto& allow = UiServices::Get().allowUpload) allow();
}

}  // namespace bramblewick::board_services
