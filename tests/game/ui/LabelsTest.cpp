// The labels the screens refresh every frame: three-digit coin labels, the
// plain balance on the coin panel, the pending reward and the level number.

#include <gtest/gtest.h>

#include <climits>

#include "src/game/LevelManager.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace engine;
using ui_test::Screens;

// Checks the coin, reward and level texts, first the digit padding on its own and then the labels
// of a started scene. The scene tests change the store or the pending reward, let a start or a
// single frame refresh the labels, and compare the text that results.
TEST(ThreeDigits, PadsToThreeDigitsAfterTheSign) {
    // Padding counts digits without the sign and cuts nothing: 42 gains one zero, -5 becomes -005
    // and 1234 stays. INT_MIN is listed because its positive counterpart does not fit an int.
    const std::pair<int, const char*> cases[] = {
        {0, "000"}, {7, "007"}, {42, "042"}, {999, "999"}, {1234, "1234"}, {-5, "-005"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(UIManager::ThreeDigits(value), text) << value;
}

TEST_F(Screens, CoinLabelsFollowTheStoreEveryFrame) {
    world.store().SetInt("Coins", 7);
    Start();
    EXPECT_EQ(TextOf(ui().MainMenuCoinsText), "007");
    EXPECT_EQ(TextOf(ui().coinPanelTmpText), "007");
    EXPECT_EQ(TextOf(ui().ShopCoinPanelTmpText), "007");
    EXPECT_EQ(TextOf(ui().coinPanelText), "") << "the plain label only follows while its panel shows";

    ui().CoinPanel->SetActive(true);
    world.store().SetInt("Coins", 1234);
    world.Frames(1);
    EXPECT_EQ(TextOf(ui().MainMenuCoinsText), "1234");
    EXPECT_EQ(TextOf(ui().coinPanelText), "1234");
    // Removed after the start, so the label meets a store with no balance at all.
    world.store().DeleteKey("Coins");
    world.Frames(1);
    EXPECT_EQ(TextOf(ui().MainMenuCoinsText), "000") << "the labels read a missing balance as 0";
}

TEST_F(Screens, TheRewardLabelShowsThePendingReward) {
    Start();
    EXPECT_EQ(TextOf(ui().rewardedCoinsText), "+25");
    game()._2XReward();
    world.Frames(1);
    EXPECT_EQ(TextOf(ui().rewardedCoinsText), "+50");
}

TEST_F(Screens, TheLevelLabelCountsFromOne) {
    // The stored index counts from 0, so 9 is the tenth level. It must be stored before the start.
    for (const auto& [stored, label] : {std::pair{0, "Level 1"}, std::pair{9, "Level 10"}}) {
        world.store().SetInt("levelIndex", stored);
        Start();
        EXPECT_EQ(TextOf(ui().LevelNum), label);
    }
}
