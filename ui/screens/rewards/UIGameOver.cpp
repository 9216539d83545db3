/*
 * Shows the level from the data map on both elements and holds the popup open until its animation
 * reports the end. The static functions work without a screen: they read and set the finished flag
 * in the current save, which Misc looks up.
 */
#include "ui/screens/rewards/UIGameOver.h"

#include "persistence/GamePersistencySystem.h"
#include "data/DataMap.h"
#include "ui/popups/UIElementDynamic.h"
#include "ui/popups/UIPopup.h"

namespace bramblewick {

namespace {

// Null if the persistency system, its data or the record is missing, so callers test once for all
// three.
MiscUISaveData* Misc() {
    GamePersistencySystem* persistency = GamePersistencySystem::Get();
    AllGameSaveData* data = persistency != nullptr ? persistency->GetData() : nullptr;
    return data != nullptr ? data->_gameSpecificData._miscUISaveData.get() : nullptr;
}

}  // namespace

bool UIGameOver::HasFinishedGame() {
    const MiscUISaveData* misc = Misc();
    return misc != nullptr && misc->_hasFinishedGame;
}

void UIGameOver::FinishGame() {
    MiscUISaveData* misc = Misc();
    if (misc == nullptr) return;
    misc->_hasFinishedGame = true;
    // Get needs no check here: Misc has just returned a record, which it can only reach through
    // the system.
    GamePersistencySystem::Get()->Save();
}

void UIGameOver::Start() {
    // Only the animation's end event turns this on again, so the template's animation has to send
    // it.
    if (UIPopup* popup = GetParent()) popup->SetBackgroundClickEnabled(false);
    const DataMap* map = GetDataMapOrNull();
    const int32_t level = map != nullptr ? map->GetInt("preLevel") : 0;
    if (UIElementDynamic* element = _elementLeft.Get()) element->SetElementLevel(level);
    if (UIElementDynamic* element = _elementRight.Get()) element->SetElementLevel(level);
}

void UIGameOver::OnLevelUpAnimationFinished() {
    if (UIPopup* popup = GetParent()) popup->SetBackgroundClickEnabled(true);
}

void UIGameOver::OnAnimationEvent(const std::string& functionName) {
    if (functionName == ANIMATION_FINISHED_EVENT) OnLevelUpAnimationFinished();
}

}  // namespace bramblewick
