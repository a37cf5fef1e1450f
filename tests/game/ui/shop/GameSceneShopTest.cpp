// The shop as the game scene wires it: opened from the main menu, a random
// car skin bought with the starting coins and shown on the car, the line
// offer refused for want of coins, closed back to the menu; and the coin
// panel sliding in from above.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/CoinPanelActivateTween.h"
#include "src/ui/LineIndex.h"
#include "src/ui/ShopIndex.h"
#include "src/ui/ShopManager.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;

namespace {

// Screen points (1080 x 1920) of the game scene's controls.
const Vector2 kShopButton{540, 280}, kCarOffer{540, 530}, kLineOffer{540, 160}, kClose{930, 930},
    kNotEnoughOk{540, 760};
// 1/32 is a power of two, so a float holds it exactly and adding up frames brings no rounding
// error. One second is 32 frames.
constexpr float kDt = 1.0f / 32.0f;

// Boots the real game scene afresh for each test, on a store in a scratch directory, so coins and
// owned skins never carry over from one test to the next.
class GameSceneShop : public ::testing::Test {
protected:
    // The store is installed before the scene loads, so preferences read while the scene starts
    // come from the scratch directory. The closing step runs a first frame before the tests reach
    // for the managers' instances.
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        Debug::SetStderrEnabled(false);
        PlayerPrefs::SetStore(store.get());
        rt.GetSubsystem<InputSystem>();
        rt.GetSubsystem<AudioSystem>().UseNullBackend();
        rt.LoadSceneNow("scenes/game.json");
        rt.Step(kDt);
    }
    // The scene is swapped for an empty one while the store is still installed, so objects being
    // torn down can still reach it. Only then is the pointer withdrawn, because the store itself
    // dies with the fixture.
    void TearDown() override {
        rt.LoadSceneFromJson(nlohmann::json::object({{"objects", nlohmann::json::array()}}), "empty");
        PlayerPrefs::SetStore(nullptr);
        Debug::SetStderrEnabled(true);
    }
    // The fixed seed makes the random skin draw the same on each run. The test still reads the
    // result from SelectedCar and does not count on a particular skin.
    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.assetsRoot = std::filesystem::path(LD_SOURCE_ROOT) / "assets";
        o.seed = 9;
        return o;
    }
    // Press and release are queued together and handled by the single step that follows, so a
    // click costs exactly one frame.
    void Click(Vector2 at) {
        auto& input = rt.GetSubsystem<InputSystem>();
        input.Inject(InputEvent::PointerDown(0, at.x, at.y));
        input.Inject(InputEvent::PointerUp(0, at.x, at.y));
        rt.Step(kDt);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, where a bare cast would cut 31.99
    // down to 31. 2 s gives 64 frames.
    void Seconds(float s) { rt.Run(static_cast<int>(s / kDt + 0.5f), kDt); }

    // The order of these members matters: the store is opened inside dir, so dir is built before
    // it and removed after it.
    game_test::ScratchDir dir;
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(dir.Path());
    Runtime rt{Options()};
    CaptureSink log;
};

}  // namespace

TEST_F(GameSceneShop, ARandomSkinBoughtInTheShopShowsOnTheCarAndClosingReturnsToTheMenu) {
    UIManager& ui = *UIManager::instance;
    GameManager& game = *GameManager::instance;
    ASSERT_EQ(game.CarsObjs.size(), 6u);
    ASSERT_EQ(game.lineColors.size(), 6u);
    Click(kShopButton);
    Seconds(1.0f);  // the camera's zoom, then the goods' slide
    ASSERT_TRUE(ui.ShopPanel->activeInHierarchy());
    ShopManager& shop = *ShopManager::instance;
    ASSERT_EQ(shop.carList.size(), 6u);
    ASSERT_EQ(shop.lineList.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(shop.carList[static_cast<size_t>(k)]->index, k);
        EXPECT_EQ(shop.lineList[static_cast<size_t>(k)]->index, k);
    }
    EXPECT_EQ(shop.carPrices.size(), 6u) << "a price for every owned count below six";
    EXPECT_EQ(shop.linePrices.size(), 6u);
    EXPECT_EQ(shop.transform().position(), shop.EndPoint->transform().position());
    EXPECT_EQ(shop.carPrice->text, "100");
    // The starting coins match the first price exactly, so this one purchase brings the balance to
    // 0 and sets up the refusal below.
    EXPECT_EQ(GameManager::Coins, 100);

    Click(kCarOffer);
    EXPECT_TRUE(ui.shopBlockUI->activeSelf());
    Seconds(2.0f);
    EXPECT_FALSE(ui.shopBlockUI->activeSelf());
    EXPECT_EQ(ShopManager::CarsOwned, 2);
    EXPECT_EQ(GameManager::Coins, 0);
    const int skin = GameManager::SelectedCar;
    // Skin 0 is the one owned from the start, so a draw among the locked skins can never return
    // it.
    EXPECT_NE(skin, 0);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(game.CarsObjs[static_cast<size_t>(k)]->activeSelf(), k == skin) << "skin " << k;

    Click(kLineOffer);
    EXPECT_TRUE(ui.notEnoughPanel->activeSelf()) << "80 coins for a line colour, none left";
    EXPECT_FALSE(ui.shopBlockUI->activeSelf());
    Click(kNotEnoughOk);
    EXPECT_FALSE(ui.notEnoughPanel->activeSelf());

    Click(kClose);
    EXPECT_FALSE(ui.ShopPanel->activeSelf());
    EXPECT_TRUE(ui.MainMenuPanel->activeSelf());
}

TEST_F(GameSceneShop, TheCoinPanelSlidesInFromAboveEachTimeItShows) {
    GameObject& panel = *UIManager::instance->CoinPanel;
    const auto& slide = *panel.GetComponent<CoinPanelActivateTween>();
    // No frame runs between showing the panel and the next check, so the jump to the start marker
    // has to happen within SetActive itself.
    panel.SetActive(true);
    EXPECT_EQ(panel.transform().position(), slide.StartPoint->transform().position());
    EXPECT_GT(slide.StartPoint->transform().position().y, slide.EndPoint->transform().position().y);
    Seconds(slide.dur);
    EXPECT_EQ(panel.transform().position(), slide.EndPoint->transform().position());
}
