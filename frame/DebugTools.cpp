/*
 * Switches scenes for console commands and toggles a performance overlay. The overlay's key and
 * its message both end in SwitchVisibility, and the message listener lives from Start to
 * OnDestroy.
 */
#include "frame/DebugTools.h"
#include "base/MessageNames.h"

#include "platform/engine/Engine.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "frame/scenes/GameSceneManager.h"

namespace bramblewick {

// Does nothing while no scene manager exists.
void MobileCommands::GoToGameScene() {
    if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
        scenes->GoToState(GameSceneManager::Scene::Game);
    }
}

void MobileCommands::GoToMainScene() {
    if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
        scenes->GoToState(GameSceneManager::Scene::MainMenu);
    }
}

void MemoryDisplayer::Start() {
    Messenger::AddListener(Messages::SWITCH_PERFORMANCE_DISPLAY, Callback<>::Make<&MemoryDisplayer::SwitchVisibility>(this));
    _listening = true;
    if (GameObject* displayer = _displayer.Get()) displayer->SetActive(false);
}

void MemoryDisplayer::Update() {
    // A key code of 0 means that no key is assigned, leaving the message as the trigger.
    if (_toggleKeyCode != 0 && GetEngine().GetInput().GetKeyUp(_toggleKeyCode)) SwitchVisibility();
}

void MemoryDisplayer::OnDestroy() {
    // The flag pairs the removal with the registration in Start: a component destroyed before it
    // started, or already unregistered, removes nothing.
    if (!_listening) return;
    _listening = false;
    Messenger::RemoveListener(Messages::SWITCH_PERFORMANCE_DISPLAY, Callback<>::Make<&MemoryDisplayer::SwitchVisibility>(this));
}

void MemoryDisplayer::SwitchVisibility() {
    if (GameObject* displayer = _displayer.Get()) displayer->SetActive(!displayer->ActiveSelf());
}

}  // namespace bramblewick
