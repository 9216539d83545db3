#pragma once
// A headless engine with the popup frame, the gem shop and the English texts; a game as the
// application builds it around its purchases: a gameplay core whose saves go through the
// persistency system into a temporary folder, the online services on the scripted cloud, and the
// purchase controller with the test store keeping its ledger beside the saves. The delayed calls
// run on a wall clock the test moves. Restart() ends the game as a crash would (nothing saved on the
// way out) and starts it again on the same folder, the same cloud and the same store ledger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/templates/online/IapTemplates.h"
#include "content/templates/ui/UiTemplates.h"
#include "core/GameCore.h"
#include "core/OfflineEarningsController.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "online/AuthenticatorSteps.h"
#include "online/OnlineServices.h"
#include "online/iap/IAPController.h"
#include "online/iap/IAPStore.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/store/TestStore.h"
#include "platform/tween/TweenSystem.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "services/LoadingController.h"
#include "tests/online/FakeCloud.h"
#include "tests/online/OnlineHarness.h"
#include "tests/support/TestScope.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick::testing {

class IapFixture : public testing_support::ScopedTest, public IGameSystems {
protected:
    static constexpr float STEP = 1.0f / 60.0f;
    static constexpr const char* POUCH = "bramblewick.gems.pouch";
    static constexpr const char* PLAYER = "ann@example.com";
    static constexpr const char* PASSWORD = "secret1";

    IapFixture() : engine(Config()), tweens(engine) {
        GameTime::SetWallClockOverride([this] { return nowMs; });
        canvas = &engine.CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        RegisterUiTemplates(engine.GetTemplates());
        RegisterIapTemplates(engine.GetTemplates());
        UiServices::Get().getGameCanvas = [this] { return canvas; };
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        Singleton<DelayedCallbackController>::CreateInstance();
        Singleton<LoadingController>::CreateInstance();
        platform._firebase = cloud;
        platform._googleSignIn = std::make_shared<test::FakeGoogleSignIn>();
        platform._reachability = net;
        OnlineServices::SetPlatformProvider([this] { return platform; });
        catalog = StoreCatalog::LoadFile(std::string(BRAMBLEWICK_ASSETS_DIR) + "/Data/IAPCatalog.json");
        StartGame();
    }

    ~IapFixture() override {
        EndGame();
        engine.Shutdown();
        OnlineServices::SetPlatformProvider(nullptr);
        testing_support::TestScope::End();
        GameTime::SetWallClockOverride(nullptr);
    }

    static EngineConfig Config() {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.fixedTimeStep = STEP;
        config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
        return config;
    }

    // ---- the game around the purchases ----

    GameCore& GetCoreGameplay() override { return *core; }
    OfflineEarningsController& GetOfflineEarningsController() override { return offlineEarnings; }
    void ResetToFreshCore() override {
        core.reset();
        core = std::make_unique<GameCore>();
        core->Init(Data{}, skillTree);
        core->SetSaveDelegate(Callback<>([this] {
                                  ++saves;
                                  persistency->Save();
                              }),
                              Callback<>([] {}));
    }

    // As the application starts: the core, the online services with their start-up flow, the
    // player's save, then the purchase controller with a store that reads its ledger.
    void StartGame() {
        LoadingController& loading = *Singleton<LoadingController>::Get();
        loading.Reset();
        loading.AddLoadingStep();
        loading.AddLoadingStep();
        loading.NotifyLoadingStepCompleted();
        ResetToFreshCore();
        persistency = std::make_unique<GamePersistencySystem>();
        persistency->SetSaveFolder(folder.Path());
        persistency->SetGameSystems(this);
        OnlineServices::CreateInstance();
        Online().ConnectPersistence(*persistency);
        persistency->InitialLoad();
        store = std::make_shared<TestStore>(catalog, LedgerFile());
        systems = &engine.CreateObject("GameSystems");
        iap = &systems->AddComponent<IAPController>();
        iap->SetStore(store);
        ComponentSingleton<IAPController>::InitInstance(iap);
        Frames(5);
    }
    void EndGame() {
        ComponentSingleton<IAPController>::UninitInstance();
        if (systems != nullptr) engine.DestroyImmediate(*systems);
        systems = nullptr;
        iap = nullptr;
        store.reset();
        OnlineServices::DestroyInstance();
        persistency.reset();
    }
    // The game ends without a word (no save on the way out) and starts again.
    void Restart() {
        EndGame();
        cloud->_queue.Clear();
        cloud->_auth.ForgetCurrent();
        UIManager::Instance().OnSceneLoaded();
        for (const auto& root : engine.GetWorld().GetAllRoots()) {
            if (root->GetName() == TestStore::DIALOG_NAME) engine.DestroyImmediate(*root);
        }
        StartGame();
    }
    std::filesystem::path LedgerFile() const { return folder.Path() / "store" / "test_store.json"; }

    OnlineServices& Online() { return *OnlineServices::Get(); }
    AuthenticatorManager& Accounts() { return Online().GetAuthenticatorManager(); }
    DataStorageStateMachine& Sync() { return Online().GetDataStorageStateMachine(); }

    // One frame of the game loop: the online services, the engine (the purchase controller among
    // its components), then the delayed calls, as the frame's Game does.
    void Frames(int count, bool draw = false) {
        for (int i = 0; i < count; ++i) {
            Online().Update();
            engine.StepFrame(STEP, draw);
            Singleton<DelayedCallbackController>::Get()->Update();
        }
    }
    void Settle() { Frames(40); }
    void Wait(double seconds) {
        nowMs += seconds * 1000.0;
        Frames(1);
    }

    // The player signs in with e-mail and password (the account is made the first time).
    void SignIn() {
        if (!cloud->_auth.HasAccount(PLAYER)) cloud->_auth.AddAccount(PLAYER, PASSWORD);
        Accounts().SetCallbacks(Callback<>([] {}), AuthenticatorManager::OnFailed([](const ResponseResult&) {}));
        Accounts().AddState<AthenticatorStepSignIn>(PLAYER, PASSWORD);
        Accounts().Start();
        for (int i = 0; i < 60 && (Accounts().IsSyncing() || Sync().IsUploading() || Sync().IsDownloading()); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Accounts().IsAuthenticated());
    }
    // The hard currency of the player's cloud save; -1 when there is none.
    int32_t CloudGems() const {
        const auto it = cloud->_storage._objects.find(std::string("UserData/") + PLAYER + ".json");
        if (it == cloud->_storage._objects.end()) return -1;
        return persistency->GetDataFromBuffer(it->second)._gameSpecificData._hardCurrency._currentAmount;
    }
    // The current player's save as it is on the disk; none when there is no such file.
    std::optional<AllGameSaveData> SavedTree() const {
        const std::string bytes = test::ReadFile(persistency->GetSaveDataFilePath());
        if (bytes.empty()) return std::nullopt;
        return persistency->GetDataFromBuffer(bytes);
    }
    int32_t SavedGems() const {
        const std::optional<AllGameSaveData> tree = SavedTree();
        return tree ? tree->_gameSpecificData._hardCurrency._currentAmount : -1;
    }
    int32_t Gems() { return core->GetHardCurrencyController().GetAmount(); }

    TestStore& Store() { return *store; }
    GameObject* Dialog() { return Store().GetDialog(); }
    GameObject& DialogPart(std::string_view name) {
        GameObject* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        GameObject* part = dialog != nullptr ? dialog->FindDescendant(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
    void Tap(const GameObject& object) {
        const Vector3 p = object.GetPosition();
        engine.GetInput().InjectMouseDown({p.x, p.y});
        engine.GetInput().InjectMouseUp({p.x, p.y});
        Frames(1);
    }
    // Buys in the store's dialog and lets the answer arrive.
    void Buy(const std::string& product, StoreAnswer answer = StoreAnswer::Buy) {
        iap->InitiatePurchase(product);
        Frames(1);
        ASSERT_NE(Dialog(), nullptr);
        Store().Answer(answer);
        Frames(2);
    }

    std::size_t Popups() const { return UIManager::Instance().GetDisplayedCount(); }
    // The message of the alert on top, or "" when the top is no alert.
    std::string TopAlertText() {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        if (top == nullptr || top->GetPrefabContentName() != UIAlert::PREFAB_PATH) return {};
        auto* alert = dynamic_cast<UIAlert*>(top->GetContent());
        return alert != nullptr && alert->_message ? alert->_message->GetText() : std::string();
    }
    void CloseTopPopup() {
        UIManager::Instance().GetTopPopup()->OnCloseButtonClick();
        Settle();
    }
    static std::string Localized(const std::string& key) { return Singleton<LocalizationDB>::Get()->GetLocalization(key); }

    // Screenshots for looking at the screens by eye, only when a folder is given.
    void Screenshot(const std::string& name) {
        const char* dir = std::getenv("BW_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        Frames(1, true);
        engine.SaveFrame(std::filesystem::path(dir) / (name + ".png"));
    }

    double nowMs = 1.8e12;
    Engine engine;
    TweenSystem tweens;
    GameObject* canvas = nullptr;
    test::TempFolder folder;
    std::shared_ptr<test::FakeFirebasePlatform> cloud = std::make_shared<test::FakeFirebasePlatform>();
    std::shared_ptr<test::FakeReachability> net = std::make_shared<test::FakeReachability>();
    OnlinePlatform platform;
    StoreCatalog catalog;
    SkillTree skillTree;
    OfflineEarningsController offlineEarnings;
    std::unique_ptr<GameCore> core;
    std::unique_ptr<GamePersistencySystem> persistency;
    std::shared_ptr<TestStore> store;
    GameObject* systems = nullptr;
    IAPController* iap = nullptr;
    int saves = 0;
};

}  // namespace bramblewick::testing
