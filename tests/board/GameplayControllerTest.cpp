// Merges through the board that raise the player level or end the game: the rewards given, the
// screens opened with their data, the tutorial step, and the music when the board opens.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"
#include "base/MessageNames.h"
#include "core/Reward.h"
#include "ui/screens/rewards/RewardListJson.h"

namespace bramblewick::board_test {
namespace {

// Plays merges on the real board by dropping one creature on another of the same level, then
// checks the player level, the rewards, the popup on top with its data map, and the messages sent
// meanwhile. The counting helper listens to one message only while the given action runs, and
// removes its listener if the messenger still has an entry for that name. Tests add creatures and
// set the save's flags before opening the board, then drop. The last test makes no merge and
// checks the music instead.
int CountMessages(const std::string& name, const std::function<void()>& action) {
    int count = 0;
    const Callback<> handler([&count] { ++count; });
    Messenger::AddListener(name, handler);
    action();
    if (Messenger::HasEntry(name)) Messenger::RemoveListener(name, handler);
    return count;
}

// Keeps the order of the list, so comparing the result also checks the order in which rewards are
// given.
std::vector<Reward::RewardType> TypesOf(const RewardList& list) {
    std::vector<Reward::RewardType> types;
    for (const Reward& reward : list._rewards) types.push_back(reward._rewardType);
    return types;
}

TEST_F(BoardTest, ALevelUpGivesItsRewardsAndOpensTheLevelUpScreen) {
    struct Case {
        int level;
        std::vector<Reward::RewardType> rewards;
    };
    const std::vector<Case> cases = {
        {2, {Reward::SkillPoints, Reward::Points}},
        {19, {Reward::SkillPoints, Reward::Element, Reward::HC, Reward::Points}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Warehouse().SetCapacity(8, false);
        // Clears the player level that the previous case left behind.
        Warehouse()._playerLevel = -1;
        Add(3, c.level);
        Add(4, c.level);
        OpenBoard();
        // Read just before the drop, because the second case starts with the point earned in the
        // first; only the difference of one counts.
        const int skillPoints = core->GetSkillPointsController().GetAmount();
        const int tutorialSteps = CountMessages(Messages::GO_TO_NEXT_TUTORIAL_STEP, [&] { Drop(At(3), At(4)); });
        EXPECT_EQ(tutorialSteps, 0);
        EXPECT_EQ(Warehouse().GetPlayerLevel(), c.level + 1);
        EXPECT_EQ(core->GetSkillPointsController().GetAmount(), skillPoints + 1);
        UIPopup* popup = TopPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetPrefabContentName(), "Prefabs/UI/UILevelUp");
        const auto& data = *popup->GetDataMap();
        EXPECT_EQ(data.GetInt("preLevel"), c.level);
        EXPECT_EQ(data.GetInt("postLevel"), c.level + 1);
        // The popup receives its rewards as a JSON string, so they are parsed back before being
        // compared.
        const RewardList rewards = reward_list_json::FromJson(data.GetString("rewardList"));
        EXPECT_EQ(TypesOf(rewards), c.rewards);
        if (c.level == 19) {
            // Index 1 is the Element entry of the second case: merging two creatures of level 19
            // reaches level 20 and gives one of level 10.
            EXPECT_EQ(rewards._rewards[1]._elementOfLevel, 10);
            // The creature of the reward appears on the board, on the first free tile.
            Settle();
            // The merge took place on tiles 3 and 4, which leaves tile 0 free for the reward.
            ASSERT_NE(View(0), nullptr);
            EXPECT_EQ(View(0)->GetTutorialElementLevel(), 10);
        }
        // Closes the level-up popup and lets a frame pass, so that TopPopup() in the next case
        // finds that case's own.
        UIManager::Instance().HideAll();
        Frames(1);
    }
}

TEST_F(BoardTest, ALevelUpDuringTheTutorialAdvancesIt) {
    Misc()._hasFinishedTutorial = false;
    Add(0, 2);
    Add(1, 2);
    OpenBoard();
    EXPECT_EQ(CountMessages(Messages::GO_TO_NEXT_TUTORIAL_STEP, [&] { Drop(At(0), At(1)); }), 1);
}

TEST_F(BoardTest, MergingTheTwoHighestCreaturesEndsTheGameOnce) {
    // Two pairs: the first merge ends the game, the second shows that it does not end again.
    Add(0, 59);
    Add(1, 59);
    Add(2, 59);
    Add(3, 59);
    OpenBoard();
    Drop(At(0), At(1));
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->GetPrefabContentName(), "Prefabs/UI/UIGameOver");
    EXPECT_EQ(TopPopup()->GetDataMap()->GetInt("preLevel"), 59);
    EXPECT_TRUE(Misc()._hasFinishedGame);
    // Saved at once.
    EXPECT_TRUE(std::filesystem::exists(GamePersistencySystem::Get()->GetSaveDataFilePath()));
    UIManager::Instance().HideAll();
    Frames(1);

    Drop(At(2), At(3));
    // Each merge turns two creatures into one, the one that ended the game included: 4, then 3,
    // then 2.
    EXPECT_EQ(Warehouse().GetElementsCount(), 2);
    EXPECT_FALSE(UIManager::Instance().IsAnyPopupDisplayed());
}

TEST_F(BoardTest, TheBoardStopsTheMenuMusicAndPlaysThePlaylistOnlyAfterTheTutorial) {
    SoundManager& sound = *ComponentSingleton<SoundManager>::Get();
    // The tutorial brings its own music; the playlist does not run under it.
    sound.SetPlaylistEnabled(false);
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        Misc()._hasFinishedTutorial = finished;
        // Started anew in each pass, so silence after OpenBoard() means that opening the board
        // stopped it.
        sound.GetMusicController().PlayMainMenuMusic();
        ASSERT_TRUE(sound.IsPlayingMusic());
        OpenBoard();
        EXPECT_EQ(sound.IsPlayingMusic(), finished);
        if (finished) {
            const AudioClipPtr& clip = sound.GetMusicSource()->GetClip();
            ASSERT_NE(clip, nullptr);
            // The playlist holds every track, the menu's own included.
            bool fromPlaylist = false;
            // Clips are matched by name, and one match among the tracks is enough.
            for (const MusicData& track : sound.GetAllMusicClips()) fromPlaylist |= track.GetClipName() == clip->GetName();
            EXPECT_TRUE(fromPlaylist) << clip->GetName();
        }
    }
}

}  // namespace
}  // namespace bramblewick::board_test
