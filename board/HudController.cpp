#include "board/HudController.h"
#include "base/MessageNames.h"

#include <iostream>
#include <string>

#include "board/HudElement.h"
#include "board/UIArenaCapacity.h"
#include "core/GameCore.h"
#include "services/LoadingController.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "base/Callback.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "services/utils/Utils.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {

namespace {
constexpr const char* CLICK_SOUND = "button_click";

void RemoveListenerIfPresent(const std::string& message, const Callback<>& handler) {
    // The bus may have been cleared since (a scene reset); there is nothing left to remove then.
    if (!Messenger::HasEntry(message)) return;
    try {
        Messenger::RemoveListener(message, handler);
    } catch (const Messenger::ListenerException&) {
    }
}
}  // namespace

MiscUISaveData* HudController::GetSaveData() const {
    GamePersistencySystem* persistency = GamePersistencySystem::Get();
    AllGameSaveData* data = persistency != nullptr ? persistency->GetData() : nullptr;
    return data != nullptr ? data->_gameSpecificData._miscUISaveData.get() : nullptr;
}

void HudController::Start() {
    // Not UIElement's first step: the HUD is not registered with the popup manager and does not
    // slide in.
    Messenger::AddListener(Messages::ON_SKILL_POINT_ADDED, Callback<>::Make<&HudController::OnSkillPointAdded>(this));
    Show();
    RefreshNotificaionIconVisuals();
    Messenger::AddListener(Messages::ON_LOAD_COMPLETE,
                           Callback<>::Make<&HudController::OnLoadingCompleted>(this));
    _subscribed = true;
    RefreshValues();
    const LoadingController* loading = LoadingController::Get();
    if (loading != nullptr && loading->IsLoaded()) OnLoadingCompleted();
}

void HudController::OnDestroy() {
    if (!_subscribed) return;
    RemoveListenerIfPresent(Messages::ON_SKILL_POINT_ADDED, Callback<>::Make<&HudController::OnSkillPointAdded>(this));
    RemoveListenerIfPresent(Messages::ON_LOAD_COMPLETE,
                            Callback<>::Make<&HudController::OnLoadingCompleted>(this));
    _subscribed = false;
}

void HudController::Update() { RefreshValues(); }

void HudController::RefreshValues() {
    if (!WeakSingleton<GameCore>::IsValid()) return;
    const GameCore& core = *WeakSingleton<GameCore>::Get();
    const MergeElementsController& elements = core.GetElementsController();
    // Levels count from 0 inside and from 1 on screen.
    if (HudElement* level = _levelGO.Get()) level->SetValue(std::to_string(elements.GetPlayerLevel() + 1));
    if (HudElement* points = _SCGO.Get()) {
        points->SetValue(core.GetSoftCurrencyController().GetAmount().GetStringValue(true, false));
    }
    if (HudElement* perSecond = _SCFrequencyGO.Get()) {
        perSecond->SetValue(elements.GetProductionPerSecond().GetStringValue(false, true) + PER_SECOND_SUFFIX);
    }
    if (HudElement* skillPoints = _skillPointsGO.Get()) {
        skillPoints->SetValue(std::to_string(core.GetSkillPointsController().GetAmount()));
    }
    if (HudElement* gems = _HCGO.Get()) gems->SetValue(std::to_string(core.GetHardCurrencyController().GetAmount()));
}

bool HudController::OpenPopup(const std::string& prefabName) {
    // The popup this HUD opened counts as open until the manager has removed (destroyed) it.
    if (_openedPopup) return false;
    PlayClick();
    _openedPopup = &UIManager::Instance().DisplayOnTop(prefabName);
    return true;
}

void HudController::PlayClick() {
    if (SoundManager* sound = ComponentSingleton<SoundManager>::Get()) sound->PlayFX(CLICK_SOUND, false);
}

void HudController::OnPointsClick() { OpenPopup(POINTS_STORE_PATH); }

void HudController::OnAddSkillPointsClick() { OpenPopup(SKILL_POINTS_STORE_PATH); }

void HudController::OnHCClick() { OpenPopup(IAP_SHOP_PATH); }

void HudController::OnSkillPointsClick() {
    if (!OpenPopup(SKILL_TREE_PATH)) return;
    if (MiscUISaveData* misc = GetSaveData()) {
        misc->_hasPendingSkillPointCheckOut = false;
        GamePersistencySystem::Get()->SaveScheduled();
    }
    RefreshNotificaionIconVisuals();
}

void HudController::OnOptionsButtonPressed() {
    PlayClick();
    if (GamePersistencySystem* persistency = GamePersistencySystem::Get()) persistency->Save();
    if (const auto& goToMainMenu = UiServices::Get().goToMainMenu) goToMainMenu();
}

void HudController::OnSkillPointAdded() {
    if (MiscUISaveData* misc = GetSaveData()) {
        misc->_hasPendingSkillPointCheckOut = true;
        GamePersistencySystem::Get()->Save();
    }
    RefreshNotificaionIconVisuals();
}

void HudController::OnLoadingCompleted() {
    const MiscUISaveData* misc = GetSaveData();
    // Without a save there is nowhere to remember a finished tutorial, so none is started.
    if (misc != nullptr && !misc->_hasFinishedTutorial) StartTutorial();
}

void HudController::StartTutorial() {
    // One overlay at a time: the load message and the HUD's own start may both ask.
    if (_tutorial) return;
    // A build without the tutorial's screens plays on without it rather than stopping the frame.
    if (!Engine::Current().GetTemplates().Has(TUTORIAL_PATH)) {
        std::cerr << "bramblewick: no template at resource path '" << TUTORIAL_PATH << "'; no tutorial\n";
        return;
    }
    _tutorial = &Utils::SpawnInCanvas(TUTORIAL_PATH);
}

void HudController::RefreshNotificaionIconVisuals() {
    GameObject* mark = _skillPointNotificationIcon.Get();
    if (mark == nullptr) return;
    const MiscUISaveData* misc = GetSaveData();
    mark->SetActive(misc != nullptr && misc->_hasPendingSkillPointCheckOut);
}

void HudController::PlayCapacityReachedAnimation() {
    if (UIArenaCapacity* capacity = _arenaCapacity.Get()) capacity->PlayCapacityReachedAnimation();
}

}  // namespace bramblewick
