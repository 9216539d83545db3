/*
 * Carries out the board's merges and removals through the gameplay core, then plays the sound and
 * opens the screens that follow from the result. MergeElements reads the MergeResult to choose
 * between the level-up path, which goes on to GiveLevelUpRewardList, and the end of the game. The
 * core is fetched anew by each method that needs it; without one, such a method returns an empty
 * or zero result or does nothing.
 */
#include "board/GameplayController.h"
#include "base/MessageNames.h"

#include <memory>

#include "board/ArenaTile.h"
#include "board/BoardServices.h"
#include "core/GameCore.h"
#include "core/LevelUpRewards.h"
#include "core/MergeElementRuntimePool.h"
#include "platform/engine/GameObject.h"
#include "data/DataMap.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundComponent.h"
#include "services/sound/SoundManager.h"
#include "ui/screens/rewards/RewardListJson.h"

namespace bramblewick {

void GameplayController::Start() {
    SoundManager* sound = ComponentSingleton<SoundManager>::Get();
    if (sound == nullptr) return;
    sound->StopMusic();
    // During the tutorial the tutorial starts its own music.
    if (board_services::HasFinishedTutorial()) sound->GetMusicController().PlayNextPlaylistTrack();
}

void GameplayController::PlaySound(const AudioClipPtr& clip) {
    if (SoundComponent* sound = GetGameObject().GetComponent<SoundComponent>()) sound->PlaySoundAudioClip(clip);
}

// A missing or uninitialized tile is no candidate. That check has to come first, because the
// element pools are read below without a further test.
bool GameplayController::IsMergeCandidate(const ArenaTile* sourceTile, const ArenaTile* targetTile) const {
    if (sourceTile == nullptr || targetTile == nullptr || !sourceTile->IsInitialized() || !targetTile->IsInitialized()) {
        return false;
    }
    return MergeElementsController::IsMergeCandidate(sourceTile->GetElementPool()->_element.get(),
                                                     targetTile->GetElementPool()->_element.get());
}

MergeResult GameplayController::MergeElements(MergeElementRuntimePool& elementPoolSource,
                                              MergeElementRuntimePool& elementPoolTarget) {
    GameCore* core = board_services::Core();
    if (core == nullptr || elementPoolSource.IsEmpty() || elementPoolTarget.IsEmpty()) return MergeResult{};
    // Read before Merge, so the end-of-game test uses the level the source went in with. Levels
    // count from 0: with 30 levels, say, the highest is 29, and 29 + 1 equals MAX_LEVELS.
    const int32_t sourceLevel = elementPoolSource._element->GetDescriptor()->_level;
    MergeResult mergeResult = core->GetElementsController().Merge(elementPoolSource._element, elementPoolTarget._element);
    // A refused merge leaves here, before any sound, upload or screen.
    if (!mergeResult.IsSuccessMerge()) return mergeResult;
    PlaySound(_soundMerge);
    if (mergeResult.IsLevelUp()) {
        board_services::AllowUpload();
        GiveLevelUpRewardList(mergeResult);
        if (!board_services::HasFinishedTutorial()) Messenger::Broadcast(Messages::GO_TO_NEXT_TUTORIAL_STEP);
    } else if (sourceLevel + 1 == CoreConstants::MAX_LEVELS && !board_services::HasFinishedGame()) {
        // Reached only when the merge brought no player level-up. Once the game counts as
        // finished, further merges of this level open no game-over screen.
        board_services::AllowUpload();
        board_services::FinishGame();
        auto dataMap = std::make_shared<DataMap>();
        dataMap->Set("preLevel", mergeResult._preLevel);
        board_services::DisplayOnTop(GAME_OVER_PREFAB, dataMap);
    }
    return mergeResult;
}

void GameplayController::RemoveElement(MergeElementRuntimePool& elementPoolSource) {
    GameCore* core = board_services::Core();
    if (core == nullptr || elementPoolSource.IsEmpty()) return;
    core->GetElementsController().RemoveGameElement(elementPoolSource._element.get());
    PlaySound(_soundDeleteElement);
}

int32_t GameplayController::GetSkillLevel() const {
    const GameCore* core = board_services::Core();
    return core != nullptr ? LevelUpRewards::GetSkillLevel(*core) : 0;
}

void GameplayController::GiveLevelUpRewardList(const MergeResult& mergeResult) {
    GameCore* core = board_services::Core();
    const DataBase* database = Singleton<DataBase>::Get();
    if (core == nullptr || database == nullptr) return;
    // The screen shows the very list this call returns, passed on as JSON with the levels before
    // and after the merge.
    const RewardList rewardList =
        LevelUpRewards::GiveLevelUpRewardList(*core, mergeResult, database->_levelsDB._levelUpRewardDB);
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("rewardList", reward_list_json::ToJson(rewardList));
    dataMap->Set("preLevel", mergeResult._preLevel);
    dataMap->Set("postLevel", mergeResult._postLevel);
    board_services::DisplayOnTop(LEVEL_UP_PREFAB, dataMap);
}

}  // namespace bramblewick
