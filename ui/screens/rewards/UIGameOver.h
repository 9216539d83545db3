#pragma once
// The screen after the merge at the highest level. It cannot be closed by a tap beside it until
// its opening animation has ended. Whether the game was finished is kept in the save data.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/popups/IUiPopupContainer.h"

namespace bramblewick {

class UIElementDynamic;

class UIGameOver : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIGameOver";
    static constexpr const char* ANIMATION_FINISHED_EVENT = "OnLevelUpAnimationFinished";

    // False without a current save.
    static bool HasFinishedGame();
    // Marks the game finished and saves at once; nothing without a current save.
    static void FinishGame();

    void OnLevelUpAnimationFinished();

    // Set in the template.
    Ref<UIElementDynamic> _elementLeft;
    Ref<UIElementDynamic> _elementRight;
    Ref<GameObject> _title;

protected:
    void Start() override;
    void OnAnimationEvent(const std::string& functionName) override;
};

}  // namespace bramblewick
