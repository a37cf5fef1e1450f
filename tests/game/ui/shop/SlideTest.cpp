// The shop and the coin panel slide in from their start markers each time
// they are shown, and back on request; the shop opens from the main menu
// after the camera's zoom to the shop view.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "src/ui/CoinPanelActivateTween.h"
#include "tests/game/ui/shop/ShopFixture.h"

using namespace engine;
using namespace shop_test;

namespace {

Vector3 At(const Ref<GameObject>& marker) { return marker->transform().position(); }

}  // namespace

TEST_F(ShopScene, TheShopOpensAfterTheZoomAndSlidesFromItsStartToItsEnd) {
    Start();
    Click({540, 260});  // the main menu's shop button
    world.Seconds(0.5f);
    ASSERT_TRUE(ui().ShopPanel->activeSelf()) << "shown when the camera has zoomed in";
    EXPECT_FLOAT_EQ(game().playerCamera->orthographicSize, 2.0f);
    // The slide started from StartPoint and has run for this one frame.
    Transform& panel = shop().transform();
    const float start = At(shop().StartPoint).x, end = At(shop().EndPoint).x, step = (end - start) / 16.0f;
    EXPECT_FLOAT_EQ(panel.position().x, start + step) << "0.5 s are 16 frames";
    world.Frames(7);
    EXPECT_FLOAT_EQ(panel.position().x, start + 8.0f * step) << "eased linearly, as the scene asks";
    world.Frames(8);
    EXPECT_EQ(panel.position(), At(shop().EndPoint));

    shop().RevtoStart();
    world.Seconds(0.5f);
    EXPECT_EQ(panel.position(), At(shop().StartPoint));

    ui().ShopCloseButton();
    EXPECT_FALSE(ui().ShopPanel->activeSelf());
    EXPECT_TRUE(ui().MainMenuPanel->activeSelf());
}

TEST_F(ShopScene, TheCoinPanelSlidesInEachTimeItShowsAndStartsOverWhenShownMidway) {
    Start();
    GameObject& panel = *ui().CoinPanel;
    auto& slide = *panel.GetComponent<CoinPanelActivateTween>();
    panel.SetActive(true);
    EXPECT_EQ(panel.transform().position(), At(slide.StartPoint));
    world.Seconds(0.75f);
    EXPECT_EQ(panel.transform().position(), At(slide.EndPoint));

    slide.RevtoStart();
    world.Seconds(0.375f);
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(panel.transform().position(), At(slide.StartPoint));
    world.Seconds(0.75f);
    EXPECT_EQ(panel.transform().position(), At(slide.EndPoint)) << "the new slide alone moves it";
}
