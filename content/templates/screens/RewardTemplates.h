#pragma once
// The screens that hand out or celebrate something: level-up, game over and offline earnings.
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

// Registers "Prefabs/UI/UILevelUp" (button "ButtonContinue"), "Prefabs/UI/UIGameOver" (button
// "ButtonContinue") and "Prefabs/UI/UIOfflineEarnings" (button "ButtonAccept"). Their reward
// slots are "Reward0".."Reward3".
void RegisterRewardTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
