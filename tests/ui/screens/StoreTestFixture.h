#pragma once
// The popup fixture plus what the store screens stand on: the shipped databases, a gameplay core
// made from them (as the game makes it), a current save tree, the store templates, a stand-in gem
// shop and a sound manager that records nothing but plays silently.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestScope.h"
#include "content/templates/screens/StoreTemplates.h"
#include "core/GameCore.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "data/databases/DataBase.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundCatalog.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/screens/stores/UICurrencyStore.h"
#include "tests/ui/popups/UiFixture.h"

namespace bramblewick::testing {

class StoreFixture : public UiFixture {
protected:
    StoreFixture() {
        Singleton<DataBase>::CreateInstance();
        Singleton<DataBase>::Get()->Load();
        StartCore(Singleton<DataBase>::Get()->_mergeElementsDescriptorsDB._data);
        GamePersistencySystem::CreateInstance();
        GamePersistencySystem::Get()->SetData(AllGameSaveData{});
        RegisterStoreTemplates(engine.GetTemplates());
        // The gem shop belongs to the purchases layer; the stores only need to open it.
        engine.GetTemplates().Register(currency_store::IAP_SHOP_PREFAB_PATH, [](GameObject& root) {
            root.AddComponent<RectTransform>().SetStretch();
            root.AddComponent<IUiPopupContainer>();
        });
        UiServices::Get().allowUpload = [this] { ++uploadsAllowed; };
        GameObject& soundObject = engine.CreateObject("SoundManager");
        soundManager = &AddSoundManager(soundObject, SoundCatalog(), 2);
        soundManager->_audioClips = {
            AudioClip::FromSamples(currency_store::PURCHASE_SOUND, std::vector<float>(8000 * 5, 0.1f), 1, 8000)};
        ComponentSingleton<SoundManager>::InitInstance(soundManager);
    }

    ~StoreFixture() override {
        core.reset();
        testing_support::TestScope::End();
    }

    // A new game's core from descriptor data (the shipped data unless a test changes it).
    void StartCore(const Data& data) {
        core.reset();
        core = std::make_unique<GameCore>();
        core->Init(data, Singleton<DataBase>::Get()->_skillTree._skillTreeDB);
        core->SetSaveDelegate([this] { ++saves; }, [] {});
        saves = 0;
    }

    MiscUISaveData& Misc() { return *GamePersistencySystem::Get()->GetData()->_gameSpecificData._miscUISaveData; }

    // The effect sources playing the purchase sound.
    int PurchaseSoundsPlaying() const {
        int count = 0;
        for (AudioSource* source : soundManager->GetEffectSources()) {
            if (source->IsPlaying() && source->GetClip() &&
                source->GetClip()->GetName() == currency_store::PURCHASE_SOUND)
                ++count;
        }
        return count;
    }

    // Opens a store popup and lets its opening transition end.
    template <class T>
    T& OpenStore(const std::string& path) {
        UIPopup& popup = Manager().DisplayUIPopup(path);
        Settle();
        T* store = popup.GetGameObject().GetComponentInChildren<T>();
        EXPECT_NE(store, nullptr);
        return *store;
    }

    UIPopup* TopPopup() { return Manager().GetTopPopup(); }
    std::string TopContent() {
        UIPopup* popup = TopPopup();
        return popup != nullptr ? popup->GetPrefabContentName() : std::string();
    }
    static std::string TextOf(const GameObject& object) {
        const Text* text = object.GetComponent<Text>();
        return text != nullptr ? text->GetText() : std::string();
    }

    std::unique_ptr<GameCore> core;
    SoundManager* soundManager = nullptr;
    int saves = 0;
    int uploadsAllowed = 0;
};

}  // namespace bramblewick::testing
