#pragma once
// One perk of the skill tree screen. It shows one of three looks, refreshed every frame: bought,
// available (every prerequisite bought) or not yet available; a press hands the node to the
// screen, which opens the perk's information panel.
#include <cstdint>
#include <functional>
#include "core/Data.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class SkillPointsController;

class UISkillTreeNode : public Component {
public:
    static constexpr const char* SKILL_POINTS_STORE_PATH = "Prefabs/UI/UISkillPointsStore";

    // True when every prerequisite of the perk is unlocked in the core (always for a perk without
    // any); false while there is no core.
    static bool HasUnlockedDependencies(const SkillPerk& skillTreeNodeDB);
    // The perks of the skill-tree database; the core's tree when no database is loaded; nullptr
    // when there is neither.
    static const SkillTree* GetSkillTree();
    // The perk with that id in that tree; nullptr when there is none.
    static const SkillPerk* GetSkillTreeById(int32_t id);
    // The core's skill points, or nullptr while there is no core.
    static SkillPointsController* GetSkillPointsController();

    void RefreshVisuals();
    void SetOnSkillPressCallback(std::function<void(UISkillTreeNode&)> callback) {
        _onSkillPress = std::move(callback);
    }
    // Bound to the node's button.
    void OnSkillPress();
    void OnPurchaseNotEnoughPointsButtonClick();

    int32_t GetSkillTreeNodeId() const { return _skillTreeNodeId; }
    const SkillPerk* GetSkillTreeNodeDB() const { return _skillTreeNodeDB; }

    // Set in the template.
    Ref<GameObject> _disabledGO;
    Ref<GameObject> _enabledGO;
    Ref<GameObject> _purchasedGO;
    int32_t _skillTreeNodeId = 0;

protected:
    void Start() override;
    void Update() override { RefreshVisuals(); }

private:
    const SkillPerk* _skillTreeNodeDB = nullptr;
    std::function<void(UISkillTreeNode&)> _onSkillPress;
};

}  // namespace bramblewick
