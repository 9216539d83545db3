#pragma once
// The board's bridge to the gameplay core: asks whether two tiles' elements may merge, performs
// merges and removals with their sounds, turns a player level-up into its rewards and the
// level-up screen, and ends the game once when the two highest creatures merge.
#include <cstdint>

#include "core/MergeResult.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"

namespace bramblewick {

class ArenaTile;
struct MergeElementRuntimePool;

class GameplayController : public Component {
public:
    static constexpr const char* LEVEL_UP_PREFAB = "Prefabs/UI/UILevelUp";
    static constexpr const char* GAME_OVER_PREFAB = "Prefabs/UI/UIGameOver";

    bool IsMergeCandidate(const ArenaTile* sourceTile, const ArenaTile* targetTile) const;
    MergeResult MergeElements(MergeElementRuntimePool& elementPoolSource, MergeElementRuntimePool& elementPoolTarget);
    void RemoveElement(MergeElementRuntimePool& elementPoolSource);
    int32_t GetSkillLevel() const;
    void GiveLevelUpRewardList(const MergeResult& mergeResult);

    // Layout, set by the board's layout.
    AudioClipPtr _soundMerge;
    AudioClipPtr _soundDeleteElement;

protected:
    void Start() override;

private:
    void PlaySound(const AudioClipPtr& clip);
};

}  // namespace bramblewick
