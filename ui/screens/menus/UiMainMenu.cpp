/*
 * Connects the main menu's buttons to the callbacks in UiServices or to popups. Update keeps the
 * sign-in and sign-out objects matched to the account state, and Start either animates the title
 * or puts it in place, depending on a flag that all menus of the run share.
 */
#include "ui/screens/menus/UiMainMenu.h"

#include <memory>
#include "platform/engine/Engine.h"
#include "data/DataMap.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "ui/popups/TweenComponent.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

void UiMainMenu::Start() {
    if (!_title) return;
    // The flag is static and outlives the menu object, so a second menu skips the animation until
    // ResetHasSeen is called.
    if (_hasSeen) {
        if (_targetPivot) _title->SetLocalPosition(_targetPivot->GetLocalPosition());
        return;
    }
    if (auto* tweens = _title->GetComponent<TweenComponent>()) tweens->ExecuteTween("TitleAnimation");
    _hasSeen = true;
}

void UiMainMenu::Update() {
    const auto& isAuthenticated = UiServices::Get().isAuthenticated;
    // Asked anew each frame, so a change of account shows without a message. With no callback set,
    // the player counts as signed out.
    const bool signedIn = isAuthenticated && isAuthenticated();
    if (_signIn) _signIn->SetActive(!signedIn);
    if (_signOut) _signOut->SetActive(signedIn);
}

void UiMainMenu::OnGameStartButtonClick() {
    if (const auto& start = UiServices::Get().startGame) start();
}

void UiMainMenu::OnPersistGameButtonClick() {
    // The template's presence decides: without it an alert explains the missing account instead.
    if (GetEngine().GetTemplates().Has(SIGN_IN_PREFAB_PATH)) {
        UIManager::Instance().DisplayUIPopup(SIGN_IN_PREFAB_PATH);
        return;
    }
    if (!Singleton<LocalizationDB>::IsValid()) Singleton<LocalizationDB>::CreateInstance();
    auto map = std::make_shared<DataMap>();
    map->Set("Description", Singleton<LocalizationDB>::Get()->GetLocalization(NO_ACCOUNT_TEXT_KEY));
    UIManager::Instance().DisplayUIPopup(UIAlert::PREFAB_PATH, map);
}

void UiMainMenu::OnOptionsButtonClick() { UIManager::Instance().DisplayUIPopup(OPTIONS_PREFAB_PATH); }

void UiMainMenu::OnContactButtonClick() { UIManager::Instance().DisplayUIPopup(CONTACT_PREFAB_PATH); }

void UiMainMenu::OnExit() {
    // Unlike the start button, which does nothing without its callback, exit falls back to the
    // engine.
    if (const auto& exitGame = UiServices::Get().exitGame) {
        exitGame();
    } else {
        GetEngine().Quit();
    }
}

}  // namespace bramblewick
