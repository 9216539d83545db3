#pragma once
// The popup fixture plus what the reward screens stand on: the shipped databases (creature
// pictures), a current save tree with a save folder of its own, the reward templates, delayed
// calls on a wall clock the test moves, and a sound manager whose effects last long enough to be
// seen playing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestScope.h"
#include "content/templates/screens/RewardTemplates.h"
#include "core/RewardList.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Text.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "data/databases/DataBase.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"
#include "ui/screens/rewards/RewardListJson.h"
#include "tests/ui/popups/UiFixture.h"

namespace bramblewick::testing {

class RewardFixture : public UiFixture {
protected:
    RewardFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-rewards-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        saveFolder = pattern;
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();
        GamePersistencySystem::CreateInstance();
        GamePersistencySystem::Get()->SetSaveFolder(saveFolder);
        GamePersistencySystem::Get()->SetData(AllGameSaveData{});
        Singleton<DelayedCallbackController>::CreateInstance();
        GameTime::SetWallClockOverride([this] { return wallClockMs; });

        GameObject& soundObject = engine.CreateObject("SoundManager");
        soundManager = &AddSoundManager(soundObject, SoundCatalog(), 8);
        for (const char* name : {"level_up", "game_over", "reward_collect", "reward_star"}) {
            // Two seconds: still playing when a test looks.
            soundManager->_audioClips.push_back(AudioClip::FromSamples(name, std::vector<float>(16000, 0.1f), 1, 8000));
        }
        ComponentSingleton<SoundManager>::InitInstance(soundManager);
        // After the sound manager: the templates take their clips from it.
        RegisterRewardTemplates(engine.GetTemplates());
    }

    ~RewardFixture() override {
        engine.Shutdown();
        testing_support::TestScope::End();
        GameTime::SetWallClockOverride(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(saveFolder, ec);
    }

    MiscUISaveData& Misc() { return *GamePersistencySystem::Get()->GetData()->_gameSpecificData._miscUISaveData; }

    // Moves the wall clock and fires the delayed calls that became due.
    void AdvanceClock(double milliseconds) {
        wallClockMs += milliseconds;
        Singleton<DelayedCallbackController>::Get()->Update();
    }

    int SoundsPlaying(const std::string& name) const {
        int count = 0;
        for (AudioSource* source : soundManager->GetEffectSources()) {
            if (source->IsPlaying() && source->GetClip() && source->GetClip()->GetName() == name) ++count;
        }
        return count;
    }

    static std::shared_ptr<DataMap> RewardMap(const std::vector<Reward>& rewards) {
        RewardList list;
        list._rewards = rewards;
        auto map = std::make_shared<DataMap>();
        map->Set("rewardList", reward_list_json::ToJson(list));
        return map;
    }

    // Shown in this frame: active itself and all the way up.
    static bool Shown(const GameObject& object) { return object.ActiveInHierarchy(); }
    static std::string TextOf(const GameObject& object) {
        const Text* text = object.GetComponent<Text>();
        return text != nullptr ? text->GetText() : std::string();
    }

    // Beside every panel of the reward screens.
    static constexpr Vector2 BESIDE{40.0f, 40.0f};

    std::filesystem::path saveFolder;
    SoundManager* soundManager = nullptr;
    double wallClockMs = 1.0e12;
};

}  // namespace bramblewick::testing
