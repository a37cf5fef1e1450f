// The back key of the game scene (Escape on a desktop, a phone's Back)
// closes whichever panel is open, and on the main menu asks before the game
// quits; the in-game hint button shows what a hint costs.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"
#include "tests/game/GameSceneSupport.h"

using namespace engine;

namespace {

// Screen points (1080 x 1920) of the scene's controls.
const Vector2 kSettingsButton{120, 1800}, kShopButton{540, 280}, kStay{400, 830}, kQuit{680, 830}, kPlay{540, 960};

bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

TEST(GameScenePanels, TheBackKeyClosesTheOpenPanelAndAsksBeforeQuitting) {
    game_test::GameScene scene(1080, 1920);
    UIManager& ui = *UIManager::instance;

    scene.Key(KeyCode::Escape);
    ASSERT_TRUE(Shown(ui.quitPanel)) << "on the main menu it asks";
    scene.Key(KeyCode::Escape);
    EXPECT_FALSE(Shown(ui.quitPanel)) << "and the back key again takes the question back";
    scene.Key(KeyCode::Escape);
    scene.Click(kStay);
    EXPECT_FALSE(Shown(ui.quitPanel));
    EXPECT_FALSE(Application::quitRequested());

    scene.Click(kSettingsButton);
    ASSERT_TRUE(Shown(ui.SettingPanel));
    scene.Key(KeyCode::Escape);
    EXPECT_FALSE(Shown(ui.SettingPanel));
    EXPECT_FALSE(Shown(ui.quitPanel)) << "one press closes one thing";
    EXPECT_TRUE(Shown(ui.MainMenuPanel));

    scene.Click(kShopButton);
    scene.Seconds(1.0f);
    ASSERT_TRUE(Shown(ui.ShopPanel));
    scene.Key(KeyCode::Escape);
    EXPECT_FALSE(Shown(ui.ShopPanel));
    EXPECT_TRUE(Shown(ui.MainMenuPanel));
    scene.Seconds(1.0f);

    scene.Key(KeyCode::Escape);
    scene.Click(kQuit);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(GameScenePanels, TheHintButtonShowsItsPrice) {
    game_test::GameScene scene(1080, 1920);
    GameManager::instance->HintPrice = 35;
    scene.Click(kPlay);
    ASSERT_TRUE(Shown(UIManager::instance->HintButton));
    EXPECT_EQ(UIManager::instance->hintPriceText->text, "35");
}
