// cameraZoomController: the start-up width kept, or the size left alone, and
// the edge held by each adaptPosition when the screen changes shape; the z
// written from the start-up z.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "src/camera/cameraZoomController.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::Fields;
using camera_test::Near;
using camera_test::ScreenRun;
using engine::Vector3;

// Keeping the width means half of it, 5 x 0.5625 = 2.8125, is divided by the new aspect: 2.8125 /
// 0.45 = 6.25. The top edge was at 5, so holding it puts the centre at 5 - 6.25 = -1.25. Keeping
// the size shrinks the half width to 2.25, and holding the right edge moves x by 0.5625.
TEST(cameraZoomController, HoldsTheChosenEdgeWhenTheScreenNarrows) {
    struct Case {
        const char* name;
        // Also picks the axis that adaptPosition works on: y when the width is kept, x when the
        // size is.
        bool maintainWidth;
        int adaptPosition;
        float size;
        Vector3 position;
    };
    // Start-up: size 5 at aspect 0.5625 (1080 x 1920), camera at (0, 0, -10);
    // then the screen becomes 1080 x 2400 (aspect 0.45).
    const float dx = (0.5625f - 0.45f) * 5;  // 0.5625
    const Case cases[] = {
        {"width kept, top edge held", true, 1, 6.25f, {0, -1.25f, -20}},
        {"width kept, bottom edge held", true, -1, 6.25f, {0, 1.25f, -20}},
        {"width kept, centred", true, 0, 6.25f, {0, 0, -20}},
        {"size kept, right edge held", false, 1, 5, {dx, 0, -20}},
        {"size kept, left edge held", false, -1, 5, {-dx, 0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRun run(1080, 1920);
        run.Load("zoom.json", [&](nlohmann::json& scene) {
            auto& f = Fields(scene, "Zoom", "cameraZoomController");
            f["maintainWidth"] = c.maintainWidth;
            f["adaptPosition"] = c.adaptPosition;
        });
        // The start-up values are recorded at the old shape, so a frame has to pass before the
        // resize.
        run.Frames(1);
        auto* zoom = Component<cameraZoomController>(*run.runtime, "Zoom");
        auto* cam = Component<engine::Camera>(*run.runtime, "Main Camera");
        ASSERT_TRUE(zoom && cam);
        EXPECT_NEAR(zoom->defaultHeight, 5, 1e-5f);
        EXPECT_NEAR(zoom->defaultAspectRatio, 0.5625f, 1e-5f);
        // Half the visible width, as the size is half the height.
        EXPECT_NEAR(zoom->defaultWidth, 2.8125f, 1e-5f);
        EXPECT_TRUE(Near(zoom->cameraPos, {0, 0, -10}));
        EXPECT_NEAR(cam->orthographicSize, 5, 1e-5f) << "same shape as at start-up";
        EXPECT_TRUE(Near(cam->transform().position(), {0, 0, -20}));

        run.Resize(1080, 2400);
        // Several frames on purpose: subtracting 10 from the current z each time would have
        // reached -50 by now.
        run.Frames(3);
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4f);
        EXPECT_TRUE(Near(cam->transform().position(), c.position)) << "z is start-up z - 10, not accumulated";
    }
}

TEST(cameraZoomController, WithoutAMainCameraLogsOnceAndLeavesTheViewAlone) {
    ScreenRun run(1080, 1920);
    // Only the tag goes. The camera stays in the scene, so its position can still be checked at
    // the end.
    run.Load("zoom.json", [](nlohmann::json& scene) { scene["objects"][0]["tag"] = "Untagged"; });
    run.Frames(3);
    EXPECT_EQ(run.log.Count("cameraZoomController on Zoom finds no main camera; the view is left alone."), 1);
    // A z still at -10 shows that not even the depth was written.
    EXPECT_TRUE(Near(Component<engine::Camera>(*run.runtime, "Main Camera")->transform().position(), {0, 0, -10}));
}
