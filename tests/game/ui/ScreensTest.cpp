// Screen switching and the button operations: tap to play, the skip offer,
// the won and lost panels, hints, the rewarded flows while no advertisement
// exists, the privacy page, the click feedback and the quit reset.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"
#include "src/game/LevelManager.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/FakeAndroidBridge.h"

using namespace engine;
using ui_test::Screens;

TEST_F(Screens, TapToPlayShowsTheHudAndOffersTheSkipAfterThreeLosses) {
    // The two values sit on either side of the threshold: 2 losses give no offer, 3 do. The scene
    // is started anew for each, so the second pass begins on the main menu again.
    for (const auto& [losses, offered] : {std::pair{2, false}, std::pair{3, true}}) {
        SCOPED_TRACE(losses);
        world.store().SetInt("skipCount", losses);
        Start();
        Press("MainMenu", "Play");
        EXPECT_TRUE(game().isInGame);
        EXPECT_FALSE(Shown("MainMenu"));
        EXPECT_TRUE(Shown("InGame"));
        EXPECT_EQ(Shown("InGame/Skip"), offered);
        EXPECT_FALSE(game().LvlHint->activeSelf()) << "not a tutorial level";
    }
}

TEST_F(Screens, TheWonAndLostPanels) {
    world.store().SetInt("skipCount", 4);
    Start();
    Press("MainMenu", "Play");
    ui().UILevelComplete();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 0);
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_TRUE(Shown("LevelWon"));
    EXPECT_TRUE(Shown("CoinPanel"));
    ui().UILevelLost();
    EXPECT_FALSE(Shown("LevelWon"));
}

TEST_F(Screens, GiveHintShowsTheHintAndChargesItsPriceWithoutALowerBound) {
    world.store().SetInt("Coins", 10);
    Start();
    Press("MainMenu", "Play");
    // Called directly, because the Hint button asks for an advertisement first and would grant
    // nothing here.
    ui().GiveHint();
    world.Frames(1);
    EXPECT_TRUE(game().LvlHint->activeSelf());
    // 10 coins minus a price of 30 leaves -20: the balance may go into debt.
    EXPECT_EQ(world.store().GetInt("Coins", 0), -20);
    EXPECT_EQ(TextOf(ui().MainMenuCoinsText), "-020");
    EXPECT_FALSE(Shown("InGame/Hint"));
}

TEST_F(Screens, WithoutAnAdvertisementTheRewardedFlowsGrantNothing) {
    // Three losses make the Skip button show; without it the last press below would do nothing and
    // the log would hold two messages instead of three.
    world.store().SetInt("skipCount", 3);
    Start();
    Press("MainMenu", "Coins100");
    Press("MainMenu", "Play");
    Press("InGame", "Hint");
    Press("InGame", "Skip");
    // Leaves time for a delayed grant to show up before the balance and level are checked.
    world.Seconds(1.0f);
    EXPECT_EQ(world.log.Count("rewarded Video Not available"), 3);
    EXPECT_EQ(world.store().GetInt("Coins", 0), 100) << "no 100 coins, no hint price";
    EXPECT_FALSE(game().LvlHint->activeSelf());
    EXPECT_TRUE(Shown("InGame/Hint"));
    EXPECT_EQ(LevelManager::levelIndex.Get(), 0) << "no skip";
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 3);
}

TEST_F(Screens, TheDoubleRewardOfferNeedsTheNetwork) {
    Start();
    ui().UILevelComplete();
    Application::SetReachabilityProvider([] { return NetworkReachability::NotReachable; });
    // Cleared after the panel has opened, so the empty log below speaks for the offer alone.
    world.log.Clear();
    game().CheckX2Reward();
    EXPECT_TRUE(world.log.entries.empty()) << "offline the offer does nothing and says nothing";
    // With a network the same call gets as far as asking for an advertisement, which the log
    // shows.
    Application::SetReachabilityProvider([] { return NetworkReachability::ReachableViaCarrierDataNetwork; });
    game().CheckX2Reward();
    EXPECT_TRUE(world.log.Contains("rewarded Video Not available"));
    EXPECT_EQ(game().c, 25) << "no reward without an advertisement";
}

TEST_F(Screens, SkipResetsTheLossCounterAndTakesTheNextLevel) {
    world.store().SetInt("skipCount", 5);
    Start();
    ui().Skip();
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 0);
    EXPECT_EQ(LevelManager::levelIndex.Get(), 1);
}

TEST_F(Screens, ThePrivacyPolicyOpensTheConfiguredPage) {
    std::vector<std::string> opened;
    // Takes the place of the real opener and records each address; returning true reports it as
    // opened.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Start();
    Press("MainMenu", "Privacy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://linedrive.example/privacy"});
}

TEST_F(Screens, ListedButtonsGiveAPulseAndTheButtonSound) {
    auto fake = std::make_shared<android::FakeAndroidBridge>();
    // Installed before the start so that the whole scene runs against the fake.
    android::AndroidBridge::SetCurrent(fake);
    Start();
    Press("MainMenu", "SettingsButton");
    // One pulse of 15 ms; -1 is Android's value for the default amplitude.
    EXPECT_THAT(fake->VibratorCalls(), ::testing::ElementsAre("vibrate(createOneShot(15, -1))"));
    EXPECT_TRUE(AudioManager::instance->IsPlaying("Button"));
    Press("Settings", "Close");
    // The fake keeps its list of calls, so a size still at 1 means that Close added none.
    EXPECT_EQ(fake->VibratorCalls().size(), 1u) << "an unlisted button has only its own binding";
}

TEST_F(Screens, QuittingTheAppResetsTheLossCounter) {
    world.store().SetInt("skipCount", 2);
    Start();
    // Sends the quit message to the running scene without ending the test process.
    world.runtime().SendApplicationQuit();
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 0);
}
