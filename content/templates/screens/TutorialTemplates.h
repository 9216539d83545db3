#pragma once
// The tutorial overlay "Prefabs/UI/Tutorial/UITutorial" (made by the HUD for a new player) and its
// developer skip button "Prefabs/UI/Tutorial/UITutorialSkipButton".
//
// The steps, in the order they are played, and what moves each one on ("GoToNextTutorialStep"
// is the broadcast; the tutorial's first step starts when the overlay first becomes active):
//   0 TutorialStep_Introduction     Tovra greets the player in two bubbles; the second bubble's
//                                   next button or a tap anywhere (once it is shown).
//   1 TutorialStep_Produce          buys the first egg (it hatches by itself), focuses the board;
//                                   the creature's first production ("OnTutorialElementProducing").
//   2 TutorialStep_Buy              focuses the store's left end; its own buy button buys a
//                                   level-0 egg and broadcasts (that egg hatches by itself too).
//   3 TutorialStep_Merge            focuses the board, the hand drags one creature onto its twin;
//                                   the merge's level-up broadcasts.
//   4 TutorialStep_LevelUp          nothing of its own: waits while the level-up screen is shown;
//                                   closing that screen broadcasts once more.
//   5 TutorialStep_SkillPoint       focuses the HUD's skill points; the next button.
//   6 TutorialStep_Congratulations  focuses the board; the next button or a tap anywhere. Then
//                                   the tutorial finishes.
// Seven advances in all after the start: 1 + 1 + 1 + 2 (level-up, then its screen closing) + 1 + 1.
//
// Names the tests and the autoplayer look for: "TutorialNextButton" (a bubble's next button),
// "TutorialInputBlocker" (a full-screen tap catcher), "TutorialBuyButton", "TutorialSkipButton",
// "TutorialHand", and each step "TutorialStep_<Kind>".
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

namespace tutorial_templates {
inline constexpr const char* SKIP_BUTTON_PREFAB_PATH = "Prefabs/UI/Tutorial/UITutorialSkipButton";
inline constexpr const char* STEP_PREFIX = "TutorialStep_";
inline constexpr const char* NEXT_BUTTON = "TutorialNextButton";
inline constexpr const char* INPUT_BLOCKER = "TutorialInputBlocker";
inline constexpr const char* BUY_BUTTON = "TutorialBuyButton";
inline constexpr const char* SKIP_BUTTON = "TutorialSkipButton";
inline constexpr const char* HAND = "TutorialHand";
}  // namespace tutorial_templates

void RegisterTutorialTemplates(TemplateRegistry& registry);

}  // namespace bramblewick
