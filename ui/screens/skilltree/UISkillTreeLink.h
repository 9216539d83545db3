#pragma once
// A link of the skill tree screen drawn towards the perk it leads to. It takes the same three
// looks as that perk's node; the bought look has one picture per perk type.
#include <array>
#include <cstdint>
#include "core/Data.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class UISkillTreeLink : public Component {
public:
    void RefreshVisuals();

    int32_t GetSkillTreeNodeId() const { return _skillTreeNodeId; }
    const SkillPerk* GetSkillTreeNodeDB() const { return _skillTreeNodeDB; }

    // Set in the template.
    Ref<GameObject> _disabledGO;
    Ref<GameObject> _enabledGO;
    std::array<Ref<GameObject>, SkillPerk::MAX> _purchasedGO;  // by SkillPerk::SkillType
    int32_t _skillTreeNodeId = 0;

protected:
    void Start() override;
    void Update() override { RefreshVisuals(); }

private:
    const SkillPerk* _skillTreeNodeDB = nullptr;
};

}  // namespace bramblewick
