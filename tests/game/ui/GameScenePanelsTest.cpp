// The back key of the game scene (Escape on a desktop, a phone's Back)
// closes whichever panel is open, and on the main menu asks before the game
// quits; the in-game hint button shows what a hint costs; the settings show
// which of each on/off pair is chosen plainly, in the pixels.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameSceneSupport.h"

using namespace engine;

namespace {

// Screen points (1080 x 1920) of the scene's controls.
const Vector2 kSettingsButton{120, 1800}, kShopButton{540, 280}, kStay{400, 830}, kQuit{680, 830}, kPlay{540, 960};

bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// How far from the card's white a patch on the left of an icon's disc is
// drawn (image rows from the top): a lit icon stands out, a faded one barely.
int Ink(const OffscreenTarget& target, Vector2 iconCentre) {
    int ink = 0;
    const int cx = static_cast<int>(iconCentre.x) - 45, cy = target.height() - static_cast<int>(iconCentre.y);
    for (int y = cy - 8; y <= cy + 8; y += 4)
        for (int x = cx - 6; x <= cx + 6; x += 3) {
            const Color32 c = target.PixelAt(x, y);
            ink += (255 - c.r) + (255 - c.g) + (255 - c.b);
        }
    return ink;
}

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

TEST(GameScenePanels, EachSettingShowsWhichOfItsPairIsChosen) {
    game_test::GameScene scene(1080, 1920);
    const Vector2 soundOn{430, 1040}, soundOff{650, 1040}, soundOffMark{685, 1085};
    scene.Click(kSettingsButton);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        if (!on) scene.Click(soundOffMark);
        ASSERT_EQ(GameManager::Sounds.Get(), on ? 1 : 0);
        OffscreenTarget target(1080, 1920);
        target.Render(scene.rt);
        const int chosen = Ink(target, on ? soundOn : soundOff), other = Ink(target, on ? soundOff : soundOn);
        EXPECT_GT(chosen, other * 2) << "the chosen icon lit, the other faded";
    }
}
