#pragma once
// The element store strip at the bottom of the game screen, and the popups of the points and
// skill-point stores with the middle blocks of their purchase confirmations.
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

// One card of the store strip, as the strip makes its cells.
inline constexpr const char* STORE_CARD_PREFAB_PATH = "Prefabs/UI/Store/StoreCard";

// Registers "Prefabs/UI/UIPointsStore", "Prefabs/UI/UISkillPointsStore", the two confirmation
// blocks under "Prefabs/UI/DynamicContent/" and the store card.
void RegisterStoreTemplates(TemplateRegistry& registry);

// The bottom band of the game canvas (y 0..420): "StoreStrip" with its recycling list of cards
// "StoreCard_<level>" (level from 0), each with "ButtonBuySC", "ButtonBuyHC", "ButtonNotEnough"
// and "ButtonLocked".
void BuildStoreStrip(GameObject& canvas);

}  // namespace bramblewick
