// The whole game against the emulators, played by the built-in player: from the board it goes
// through the home button and the main menu's account button to the account screen, signs up (the
// guest's progress goes into the cloud), later signs out and signs in again, each time coming back
// to the board; the next start opens signed in with the same progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/AutoPlayer.h"
#include "core/GameCore.h"
#include "tests/game/GameFlowFixture.h"
#include "online/AuthenticatorManager.h"
#include "online/OnlineServices.h"
#include "tests/online/e2e/E2eSupport.h"
#include "persistence/GamePersistencySystem.h"
#include "base/Singleton.h"

namespace bramblewick::e2e {
namespace {

using Step = AutoPlayer::Options::AccountStep;

class GameAccountE2eTest : public test::GameFlowTest {
protected:
    void SetUp() override {
        _hosts = SharedEmulators();
        ASSERT_NE(_hosts, nullptr);
        _device = std::make_unique<SecondDevice>(*_hosts);
        _deployment = EmulatorDeployment(*_hosts);
    }
    // The game started again against the emulators, its player with these options at speed 10.
    void Launch(AutoPlayer::Options play) {
        play.speed = 10.0;
        _play = std::move(play);
        Restart();
    }

    static AuthenticatorManager& Accounts() { return OnlineServices::Get()->GetAuthenticatorManager(); }
    static int32_t HardCurrency() { return WeakSingleton<GameCore>::Get()->GetHardCurrencyController().GetAmount(); }

    const EmulatorHosts* _hosts = nullptr;
    std::unique_ptr<SecondDevice> _device;
};

TEST_F(GameAccountE2eTest, TheBuiltInPlayerSignsUpOutAndInThroughTheAccountScreenAndComesBackSignedIn) {
    const std::string email = UniqueEmail("autoplayer");
    AutoPlayer::Options play;
    play.accountEmail = email;
    play.accountPassword = PASSWORD;
    // Out of order on purpose: the player takes them by time. The first waits for the tutorial.
    play.accountSteps = {{Step::Kind::SignOut, 60.0}, {Step::Kind::SignIn, 30.0}, {Step::Kind::SignIn, 90.0}};
    Launch(play);
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    player().Play(120.0);

    EXPECT_TRUE(player().AccountProblems().empty()) << player().AccountProblems().front();
    const AutoPlayer::Counts& counts = player().GetCounts();
    EXPECT_EQ(counts.signUps, 1);
    EXPECT_EQ(counts.signOuts, 1);
    EXPECT_EQ(counts.signIns, 1);
    ASSERT_TRUE(Accounts().IsAuthenticated());
    EXPECT_EQ(Accounts().GetUserEmail(), email);
    EXPECT_GT(counts.merges, 0);  // it went on playing in between

    // The cloud holds a save of the player's (uploads are held back between saves, so it may be an
    // earlier one of this run); quitting saves, and the next start remembers the player and goes on
    // from the save of the quit.
    const int32_t gems = HardCurrency();
    Close();
    EXPECT_GE(_device->CloudMarker(email), 0);
    Launch({});
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    EXPECT_EQ(HardCurrency(), gems);
    player().Play(5.0);
    ASSERT_TRUE(Accounts().IsAuthenticated());
    EXPECT_EQ(Accounts().GetUserEmail(), email);
    EXPECT_EQ(GamePersistencySystem::Get()->GetSaveDataFilePath(), (_folder.Path() / (email + ".json")).string());
}

}  // namespace
}  // namespace bramblewick::e2e
