/*
 * Switches a link's pictures to follow the state of the perk it leads to. Start looks the perk up
 * once by id; RefreshVisuals then asks the core on each call, through the static helpers of
 * UISkillTreeNode, whether that perk is bought or within reach.
 */
#include "ui/screens/skilltree/UISkillTreeLink.h"

#include <cstddef>
#include "core/SkillPointsController.h"
#include "ui/screens/skilltree/UISkillTreeNode.h"

namespace bramblewick {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void UISkillTreeLink::Start() {
    _skillTreeNodeDB = UISkillTreeNode::GetSkillTreeById(_skillTreeNodeId);
    for (const auto& look : _purchasedGO) SetActive(look, false);
    RefreshVisuals();
}

void UISkillTreeLink::RefreshVisuals() {
    const SkillPointsController* skillPoints = UISkillTreeNode::GetSkillPointsController();
    const bool purchased = skillPoints != nullptr && skillPoints->IsSkillTreeNodeUnlocked(_skillTreeNodeId);
    const bool available = !purchased && _skillTreeNodeDB != nullptr &&
                           UISkillTreeNode::HasUnlockedDependencies(*_skillTreeNodeDB);
    // One picture at most is lit: a bought perk whose _type is 1 lights _purchasedGO[1] alone. If
    // the id is unlocked but no perk was found for it, all the looks stay off.
    for (std::size_t type = 0; type < _purchasedGO.size(); ++type) {
        SetActive(_purchasedGO[type], purchased && _skillTreeNodeDB != nullptr &&
                                          static_cast<std::size_t>(_skillTreeNodeDB->_type) == type);
    }
    SetActive(_enabledGO, available);
    SetActive(_disabledGO, !purchased && !available);
}

}  // namespace bramblewick
