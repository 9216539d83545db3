#pragma once
// The per-element overlays and the flying star of the game scene:
//   "Prefabs/UI/UIPointsProgressBar"  UIPointsProgressBar, SoundComponent (points_gained)
//     Ring         UIProgressBar; a badge at the bottom right of the creature's tile
//       RingBack, Coin, RingFill, RingFillRed (radial fills), RingEdge, RingEdgeRed
//     PointsPopup  UIOverlayPopup, TweenComponent ("Show")
//       PointsText, PointsRedText   bubble + Text
//   "Prefabs/UI/UIBoosterIndicator"   UIBoosterIndicator, SoundComponent (booster_applied)
//     BoosterPopup UIOverlayPopup, TweenComponent ("Show")
//       BoosterBubble, BoosterPointsIcon, BoosterSpeedIcon, BoosterText
//   "Prefabs/UI/Gameplay/SCReward"    Image (sc_star), TweenComponent ("GoToSCTarget")
// Overlays never catch touches: the board beneath them must still get its taps and drags.
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

namespace overlay_templates {
inline constexpr const char* PROGRESS_BAR_PATH = "Prefabs/UI/UIPointsProgressBar";
inline constexpr const char* BOOSTER_INDICATOR_PATH = "Prefabs/UI/UIBoosterIndicator";
inline constexpr const char* SC_REWARD_PATH = "Prefabs/UI/Gameplay/SCReward";
// Seconds of a star's flight to the HUD.
inline constexpr float STAR_FLIGHT_TIME = 0.75f;
// The ring badge's size on the canvas.
inline constexpr float RING_SIZE = 72.0f;

// The effect of that name from the sound manager's clips; none without a manager (tests, tools).
AudioClipPtr FindEffectClip(const std::string& name);
}  // namespace overlay_templates

void RegisterOverlayTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
