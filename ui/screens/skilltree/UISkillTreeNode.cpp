/*
 * Shows the state of one perk, and gives the skill tree's nodes, links and store screen a common
 * way to the perk data and the core's skill points. The static lookups check that a singleton
 * exists before they use it, so they can be called without a core or a database. Start finds the
 * perk once, while RefreshVisuals reads the bought state anew, so a purchase shows up without any
 * notification.
 */
#include "ui/screens/skilltree/UISkillTreeNode.h"

#include "core/GameCore.h"
#include "core/SkillTreeRules.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

SkillPointsController* UISkillTreeNode::GetSkillPointsController() {
    GameCore* core = WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr;
    return core != nullptr ? &core->GetSkillPointsController() : nullptr;
}

bool UISkillTreeNode::HasUnlockedDependencies(const SkillPerk& skillTreeNodeDB) {
    const SkillPointsController* skillPoints = GetSkillPointsController();
    return skillPoints != nullptr && SkillTreeRules::HasUnlockedDependencies(skillTreeNodeDB, *skillPoints);
}

const SkillTree* UISkillTreeNode::GetSkillTree() {
    if (Singleton<DataBase>::IsValid()) return &Singleton<DataBase>::Get()->_skillTree._skillTreeDB;
    const SkillPointsController* skillPoints = GetSkillPointsController();
    return skillPoints != nullptr ? &skillPoints->GetSkillTree() : nullptr;
}

const SkillPerk* UISkillTreeNode::GetSkillTreeById(int32_t id) {
    if (Singleton<DataBase>::IsValid()) return Singleton<DataBase>::Get()->_skillTree.GetSkillTreeById(id);
    const SkillTree* tree = GetSkillTree();
    return tree != nullptr ? tree->GetSkillById(id) : nullptr;
}

void UISkillTreeNode::Start() {
    _skillTreeNodeDB = GetSkillTreeById(_skillTreeNodeId);
    RefreshVisuals();
}

void UISkillTreeNode::RefreshVisuals() {
    const SkillPointsController* skillPoints = GetSkillPointsController();
    const bool purchased = skillPoints != nullptr && skillPoints->IsSkillTreeNodeUnlocked(_skillTreeNodeId);
    // Bought excludes available, and the disabled look takes what remains, so the three conditions
    // never hold together. A perk that was not found and is not unlocked ends up disabled.
    const bool available = !purchased && _skillTreeNodeDB != nullptr && HasUnlockedDependencies(*_skillTreeNodeDB);
    SetActive(_purchasedGO, purchased);
    SetActive(_enabledGO, available);
    SetActive(_disabledGO, !purchased && !available);
}

void UISkillTreeNode::OnSkillPress() {
    // The node takes no action of its own: until UISkillTreeStore::Start has installed a callback,
    // a press does nothing.
    if (_onSkillPress) _onSkillPress(*this);
}

void UISkillTreeNode::OnPurchaseNotEnoughPointsButtonClick() {
    UIManager::Instance().DisplayUIPopup(SKILL_POINTS_STORE_PATH, nullptr);
}

}  // namespace bramblewick
