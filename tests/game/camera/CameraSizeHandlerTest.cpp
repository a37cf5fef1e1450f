// CameraSizeHandler: the width fitted across two phone screens, the bottom
// edge kept (or not), once only; a missing camera.

#include <gtest/gtest.h>

#include "src/camera/CameraSizeHandler.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::Fields;
using camera_test::Near;
using camera_test::ScreenRun;
using engine::Vector3;

TEST(CameraSizeHandler, FitsTheWidthOnceAndKeepsTheBottomEdge) {
    struct Case {
        const char* name;
        int screenW, screenH;
        bool keepBottomPos;
        float size, posDiffx;
        Vector3 targetPos, position;
    };
    // The fit keeps 10 units across the width, and the size is half the resulting height: 10 /
    // 1080 * 2160 / 2 = 10 on the first screen and 11.111 on the taller one. Raising the camera by
    // the difference, 1.111, leaves the bottom edge at 1.111 - 11.111 = -10, where size 10 has it.
    // Without keepBottomPos, targetPos is still computed but not applied.
    const float tall = 10.0f / 1080.0f * 2400.0f * 0.5f;  // 11.111...
    // clang-format off
    const Case cases[] = {
        {"1080 x 2160: the designed height exactly", 1080, 2160, true, 10, 0, {0, 0, -10}, {0, 0, -10}},
        {"1080 x 2400: taller, moved up", 1080, 2400, true, tall, 10 - tall, {0, tall - 10, -10}, {0, tall - 10, -10}},
        {"1080 x 2400 without keepBottomPos: not moved", 1080, 2400, false, tall, 10 - tall, {0, tall - 10, -10},
         {0, 0, -10}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.screenW, c.screenH);
        run.Load("size-handler.json", [&](nlohmann::json& scene) {
            // Overrides the scene's value before loading, so one scene file serves all rows.
            Fields(scene, "Camera", "CameraSizeHandler")["keepBottomPos"] = c.keepBottomPos;
        });
        auto* handler = Component<CameraSizeHandler>(*run.runtime, "Camera");
        ASSERT_NE(handler, nullptr);
        // 5 is the size in the scene file, which none of the rows expects after the fit.
        EXPECT_EQ(handler->cam->orthographicSize, 5) << "nothing happens before the first frame";
        run.Frames(1);
        EXPECT_NEAR(handler->cam->orthographicSize, c.size, 1e-4f);
        EXPECT_NEAR(handler->posDiffx, c.posDiffx, 1e-4f);
        EXPECT_TRUE(Near(handler->targetPos, c.targetPos));
        EXPECT_TRUE(Near(handler->transform().position(), c.position));

        // A second fit on this screen would give 10 / 1080 * 1920 / 2 = 8.889, which matches no
        // row, so it could not go unnoticed.
        run.Resize(1080, 1920);
        run.Frames(2);
        EXPECT_NEAR(handler->cam->orthographicSize, c.size, 1e-4f) << "the fit is not redone on a resize";
        EXPECT_TRUE(Near(handler->transform().position(), c.position));
    }
    EXPECT_NEAR(tall - 10, 1.111f, 1e-3f);
}

TEST(CameraSizeHandler, WithoutACameraLogsAnErrorAndMovesNothing) {
    ScreenRun run(1080, 2400);
    // Clears only the reference to the camera, so the component still runs and has to cope with
    // null.
    run.Load("size-handler.json",
             [](nlohmann::json& scene) { Fields(scene, "Camera", "CameraSizeHandler")["cam"] = nullptr; });
    // Two frames, so an error logged on every frame would be counted twice.
    run.Frames(2);
    EXPECT_EQ(run.log.Count("CameraSizeHandler on Camera has no camera in 'cam'; the view is not sized."), 1);
    auto* handler = Component<CameraSizeHandler>(*run.runtime, "Camera");
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(Near(handler->transform().position(), {0, 0, -10}));
}
