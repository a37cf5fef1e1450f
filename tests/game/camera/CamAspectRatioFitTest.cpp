// CamAspectRatioFit: the main camera's size from the clamped screen aspect,
// on every interface pass; other cameras untouched; no main camera.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::ScreenRun;

TEST(CamAspectRatioFit, SizesTheMainCameraFromTheClampedAspect) {
    struct Case {
        int screenW, screenH;
        float size;
    };
    // Each size is 4 / a, where a is width / height held between 0.5 and 2. For 1920 x 1080, a =
    // 1.778 and the size is 2.25; at the limits, 4 / 0.5 = 8 and 4 / 2 = 2.
    const Case cases[] = {
        {1080, 1920, 4.0f / 0.5625f},  // 7.111: 8 units across
        {1080, 2400, 8},               // a = 0.45, clamped to 0.5
        {2400, 1000, 2},               // a = 2.4, clamped to 2
        {1920, 1080, 2.25f},           // 8 units across
        {1000, 1000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenW << " x " << c.screenH);
        // A new runtime for each row, so no size carries over from the row before.
        ScreenRun run(c.screenW, c.screenH);
        run.Load("aspect-fit.json");
        run.Frames(1);
        EXPECT_NEAR(Component<engine::Camera>(*run.runtime, "Main Camera")->orthographicSize, c.size, 1e-4f);
        EXPECT_EQ(Component<engine::Camera>(*run.runtime, "Other Camera")->orthographicSize, 3) << "main camera only";
    }
}

TEST(CamAspectRatioFit, FollowsAResizeOnTheNextPass) {
    ScreenRun run(1080, 1920);
    run.Load("aspect-fit.json");
    run.Frames(1);
    // The size is 7.111 before this, so the expected 2.25 can only come from a second pass.
    run.Resize(1920, 1080);
    run.Frames(1);
    EXPECT_NEAR(Component<engine::Camera>(*run.runtime, "Main Camera")->orthographicSize, 2.25f, 1e-4f);
}

TEST(CamAspectRatioFit, WithoutAMainCameraLogsOnceAndSizesNothing) {
    ScreenRun run(1080, 1920);
    // Relies on the main camera being the first object in the scene file. Without its tag the
    // camera still exists but is no longer the main one.
    run.Load("aspect-fit.json", [](nlohmann::json& scene) { scene["objects"][0]["tag"] = "Untagged"; });
    // Several frames, so a message repeated on each pass would raise the count above 1.
    run.Frames(3);
    EXPECT_EQ(run.log.Count("CamAspectRatioFit on Fitter finds no main camera; nothing is sized."), 1);
    EXPECT_EQ(Component<engine::Camera>(*run.runtime, "Main Camera")->orthographicSize, 5);
}
