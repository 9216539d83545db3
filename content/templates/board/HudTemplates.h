#pragma once
// The HUD of the game scene and the templates it and the board's element views use.
//
// BuildHudLayout adds to the game canvas:
//   HUD            HudController; the top band, y 1700..1920
//     HudBar       the wooden bar (catches touches, so the board never gets them)
//     LevelBadge   HudLevel (HudElement), LevelLabel ("Level")
//     ButtonPoints       coin icon, HudPoints (HudElement), Plus, SCTargetPivot: the points store
//     HudPointsPerSecond (HudElement) "12.5K / sec"
//     ButtonHC           gem icon, HudHC (HudElement), Plus: the in-app shop
//     ButtonSkillPoints  skill point icon, HudSkillPoints (HudElement): the skill tree
//       ButtonAddSkillPoints   the skill-point store
//     ButtonOptions      home icon: save and back to the main menu
//     ButtonSkillTree    tree icon, SkillPointNotification: the skill tree
//   ArenaCapacity  UIArenaCapacity, SoundComponent ("OnCapacityReachedPlaySound"); y 1630..1690
//     CapacitySlot_00..15  ArenaCapacityElement (On, Off, Animator "CapacityReached")
//     CapacityValue        "3/5"
// and puts a UISCAnimationController on the canvas. It sets GameCanvas::_HUD and
// _scAnimationController, and moves the flying-star layer above the HUD so the stars land on
// top of the points counter.
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

class GameObject;
class HudController;

namespace hud_templates {
inline constexpr float HUD_HEIGHT = 220.0f;        // y 1700..1920
inline constexpr float CAPACITY_TOP = 1690.0f;     // the strip: y 1630..1690
inline constexpr float CAPACITY_HEIGHT = 60.0f;
// Screen centre of the skill-point button, for whoever points at it (the tutorial's pivot).
inline constexpr float SKILL_POINTS_BUTTON_X = 790.0f;
inline constexpr float SKILL_POINTS_BUTTON_Y = 1760.0f;
}  // namespace hud_templates

// The overlays and the flying star (OverlayTemplates.h).
void RegisterHudTemplates(TemplateRegistry& registry);

// The canvas must carry a GameCanvas; its _UIGameplay and _UISCIndicators layers are used when set.
HudController& BuildHudLayout(GameObject& canvas);

}  // namespace bramblewick
