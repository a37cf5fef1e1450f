// The shop view: the camera moves and zooms to the level's shop marker with
// the car and the viewport fitter at rest, the shop panel shows after the
// zoom, and closing returns the camera to the level's own size.

#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "src/camera/ViewportHandler.h"
#include "src/game/PlayerAutoMove.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace engine;
using ui_test::Screens;

TEST_F(Screens, TheShopViewGoesToTheLevelsMarkerAndBackToTheLevelsSize) {
    world.store().SetInt("levelIndex", 3);
    Start();
    Camera& camera = *game().playerCamera;
    Rigidbody2D& car = *game().playerMove->GetComponent<Rigidbody2D>();
    const ViewportHandler& fitter = *camera.GetComponent<ViewportHandler>();
    ASSERT_EQ(camera.orthographicSize, 9.0f) << "level 4's size";

    Press("MainMenu", "ShopButton");
    EXPECT_TRUE(world.log.Contains("Shop"));
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_EQ(car.bodyType(), RigidbodyType2D::Static);
    EXPECT_FALSE(fitter.enabled()) << "the viewport fitter rests while the shop is open";
    world.Seconds(0.46875f);
    EXPECT_FALSE(Shown("Shop")) << "the panel waits for the zoom";
    world.Frames(1);
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2.0f);
    EXPECT_EQ(camera.transform().position(), ui().CamShopPos->transform().position());

    game().playerModel->SetActive(false);
    game().playerLines->SetActive(true);
    Press("Shop", "Close");
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_TRUE(game().playerModel->activeSelf());
    EXPECT_FALSE(game().playerLines->activeSelf());
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9.0f) << "the level's size, taken after the level was applied";
    EXPECT_EQ(camera.transform().position(), ui().CamStartPos->transform().position());
    EXPECT_EQ(car.bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(fitter.enabled());
}
