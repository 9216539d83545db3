#pragma once
// The creature of every element level ("Prefabs/Monsters/Monster_NN", NN from 00 to 59) and the
// two booster looks ("Prefabs/Gameplay/PointArenaElement", "Prefabs/Gameplay/SpeedArenaElement"),
// built from the generated pictures under Images/Monsters and Images/Gameplay.
//
// A creature stands on its origin (its ground point):
//   Monster_NN   Animator, MonsterAnimatorController
//     Body       SpriteRenderer (the body)
//       Eyes     MonsterEyesController; the eyes' centre, squashed by the blink
//         Open_L, Open_R, Closed_L, Closed_R, Happy_L, Happy_R   SpriteRenderers
#include <string>

#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

class GameObject;

namespace creature_templates {
inline constexpr int LEVEL_COUNT = 60;
// World units per picture pixel are 1 / PIXELS_PER_UNIT.
inline constexpr float PIXELS_PER_UNIT = 100.0f;
// The animator's states.
inline constexpr const char* IDLE_STATE = "Idle";
inline constexpr const char* PRODUCING_STATE = "Producing";
inline constexpr const char* JUMP_STATE = "JumpPoints";
inline constexpr const char* POINTS_BOOSTER_PATH = "Prefabs/Gameplay/PointArenaElement";
inline constexpr const char* SPEED_BOOSTER_PATH = "Prefabs/Gameplay/SpeedArenaElement";

// "Prefabs/Monsters/Monster_07" for level 7.
std::string CreaturePath(int level);
}  // namespace creature_templates

void RegisterCreatureTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
