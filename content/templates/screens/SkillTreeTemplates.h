#pragma once
// The skill tree popup: the perks of the skill-tree database laid out as a tree growing upwards
// from its roots, the player's skill points and the information panel of the pressed perk.
#include <cstdint>
#include <vector>
#include "core/Data.h"
#include "platform/engine/TemplateRegistry.h"

namespace bramblewick {

// Registers "Prefabs/UI/SkillTree/UISkillTreeStore": nodes "SkillNode_<id>", links
// "SkillLink_<from>_<to>", buttons "ButtonLearn", "ButtonNotEnoughPoints", "ButtonUnreachable",
// "ButtonGetSkillPoints" and the text "SkillPointsAmount".
void RegisterSkillTreeTemplates(TemplateRegistry& registry);

// Where a perk sits in the tree: its row (0 for perks without prerequisites; every perk one row
// above its highest prerequisite) and its horizontal centre.
struct SkillTreePlacement {
    int32_t _id = 0;
    int32_t _row = 0;
    float _x = 0.0f;
};

// Places every perk of the tree (the first of duplicate ids only) so that a perk sits above and
// near its prerequisites, rows are ordered to keep links from crossing, neighbours in a row are at
// least `spacing` apart (less when a row would not fit otherwise) and every centre lies within
// [-width / 2, width / 2]. Prerequisite ids that name no perk are ignored.
std::vector<SkillTreePlacement> LayoutSkillTree(const SkillTree& tree, float spacing, float width);

}  // namespace bramblewick
