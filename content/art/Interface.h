#pragma once
// Screens and popups: buttons, carved-wood and parchment panels, bars, cards, badges, bubbles,
// the skill tree's frames and links, the guide and the pointing hand.
#include "content/art/Image.h"

namespace bramblewick::art {

enum class ButtonColor { Green, Red, Grey, Gold, Blue };
// 9-slice friendly: corners of slice pixels, flat-stretching middle.
Image DrawButton(ButtonColor color, int width, int height);
Image DrawRoundButton(ButtonColor color, int size);
Image DrawPanel(int width, int height);
Image DrawRibbon(int width, int height);
Image DrawBarFrame(int width, int height);
Image DrawBarFill(int width, int height);
Image DrawStoreCard(bool enabled, int width, int height);
Image DrawLevelBadge(int size);
Image DrawRays(int size);
Image DrawRewardStar(bool lit, int size);
Image DrawSpeechBubble(int width, int height);
Image DrawSpeechTail(int size);
Image DrawNotificationMark(int size);
Image DrawHudBar(int width, int height);
Image DrawHudPill(int width, int height);
Image DrawPointingHand(int size);
// The tutorial's guide, a bespectacled owl: pose 0 waves, pose 1 points to the side.
Image DrawGuide(int pose, int size);

enum class NodeState { Locked, Available, Bought };
Image DrawSkillNode(NodeState state, int size);
// A vine joining two nodes; bought links take the colour of their perk type (0..6).
Image DrawSkillLink(NodeState state, int perkType, int width, int height);

}  // namespace bramblewick::art
