// ViewportHandler: the fit under both constraints and its nine points, the
// class-wide instance, and that nothing is recomputed after the fit.

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "src/camera/ViewportHandler.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::Fields;
using camera_test::Near;
using camera_test::ScreenRun;
using engine::Vector3;

namespace {

// The constraint is JSON because a case may give a name or a bare number. The size is half the
// height, and the three points together cover both horizontal edges, both vertical edges and the
// middle row.
struct FitCase {
    const char* name;
    nlohmann::json constraint;
    int screenW, screenH;
    Vector3 cameraPosition;
    float size, height, width;
    Vector3 bottomLeft, middleRight, topRight;
};

}  // namespace

// Portrait fixes the height: 10 units give size 5, and the width is 10 x aspect, 5 at 1 : 2 and 20
// at 2 : 1. Landscape fixes the width, so at 1 : 2 the height is 10 / 0.5 = 20. Off centre at (3,
// -2), the left edge is 3 - 10 = -7 and the bottom -2 - 5 = -7.
TEST(ViewportHandler, FitsTheConstrainedDimensionAndPlacesThePointsAtZeroZ) {
    // clang-format off
    const FitCase cases[] = {
        {"portrait: 10 units of height", "Portrait", 1000, 2000, {0, 0, -10}, 5, 10, 5, {-2.5f, -5, 0}, {2.5f, 0, 0},
         {2.5f, 5, 0}},
        {"landscape: 10 units of width", "Landscape", 1000, 2000, {0, 0, 0}, 10, 20, 10, {-5, -10, 0}, {5, 0, 0},
         {5, 10, 0}},
        // The points follow the camera's x and y but never its z.
        {"portrait off centre, wide screen", "Portrait", 2000, 1000, {3, -2, -10}, 5, 10, 20, {-7, -7, 0}, {13, -2, 0},
         {13, 3, 0}},
        {"a value other than Landscape fixes the height", 7, 1000, 2000, {0, 0, -10}, 5, 10, 5, {-2.5f, -5, 0},
         {2.5f, 0, 0}, {2.5f, 5, 0}},
    };
    // clang-format on
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRun run(c.screenW, c.screenH);
        // Scene files may only name the two constraints; other values come from code.
        run.Load("viewport.json", [&](nlohmann::json& scene) {
            // A numeric case loads as Landscape, whose size here is 10, so the expected 5 can only
            // come from the value set afterwards.
            Fields(scene, "Main Camera", "ViewportHandler")["constraint"] =
                c.constraint.is_string() ? c.constraint : nlohmann::json("Landscape");
            // Set by index: the camera's object has to stay first in the fixture.
            scene["objects"][0]["position"] = {c.cameraPosition.x, c.cameraPosition.y, c.cameraPosition.z};
        });
        auto* handler = Component<ViewportHandler>(*run.runtime, "Main Camera");
        ASSERT_NE(handler, nullptr);
        if (c.constraint.is_number()) {
            handler->constraint = static_cast<ViewportHandler::Constraint>(c.constraint.get<int>());
            // Assigning the constraint does not fit anything by itself; the fit has to be asked
            // for again.
            handler->ComputeResolution();
        }
        EXPECT_EQ(ViewportHandler::Instance.get(), handler);
        EXPECT_EQ(handler->camera.get(), handler->GetComponent<engine::Camera>());
        EXPECT_NEAR(handler->camera->orthographicSize, c.size, 1e-4f);
        EXPECT_NEAR(handler->Height(), c.height, 1e-4f);
        EXPECT_NEAR(handler->Width(), c.width, 1e-4f);
        EXPECT_TRUE(Near(handler->BottomLeft(), c.bottomLeft));
        EXPECT_TRUE(Near(handler->MiddleRight(), c.middleRight));
        EXPECT_TRUE(Near(handler->TopRight(), c.topRight));
    }
}

TEST(ViewportHandler, KeepsCameraAndPointsThroughCameraChangesAndDisabling) {
    ScreenRun run(1000, 2000);
    run.Load("viewport.json");
    auto* handler = Component<ViewportHandler>(*run.runtime, "Main Camera");
    ASSERT_NE(handler, nullptr);
    // Lets start-up finish first, so a fit still due in the first frame cannot be mistaken for one
    // caused by the changes below.
    run.Frames(1);

    // A level's own camera size, or the shop zoom, after the fit.
    handler->camera->orthographicSize = 9;
    // A new fit would now put the size back to 5 and move the points around (4, 4); points read
    // live from the camera would give a height of 18.
    handler->camera->transform().SetPosition({4, 4, -10});
    // Switching off and on, with frames after each, would reveal a fit hooked to enabling or to
    // updates.
    handler->SetEnabled(false);
    run.Frames(2);
    handler->SetEnabled(true);
    run.Frames(2);

    EXPECT_EQ(handler->camera->orthographicSize, 9) << "the handler never writes the camera again";
    EXPECT_NEAR(handler->Height(), 10, 1e-4f);
    EXPECT_TRUE(Near(handler->TopCenter(), {0, 5, 0})) << "points stay those of the fit";
    EXPECT_TRUE(Near(handler->BottomLeft(), {-2.5f, -5, 0}));
}

TEST(ViewportHandler, InstanceIsTheLastCreatedAndGoesMissingWithIt) {
    ScreenRun run(1000, 2000);
    run.Load("viewport.json");
    auto* first = Component<ViewportHandler>(*run.runtime, "Main Camera");
    ASSERT_NE(first, nullptr);
    // No frame runs before the check below, so the copy has to take over the instance while it is
    // being created.
    engine::GameObject* copy = engine::Instantiate(first->gameObject());
    auto* second = copy->GetComponent<ViewportHandler>();
    EXPECT_EQ(ViewportHandler::Instance.get(), second) << "no duplicate test: the newest handler wins";
    EXPECT_EQ(second->camera.get(), copy->GetComponent<engine::Camera>()) << "each handler fits its own camera";

    // Immediate, so the instance can be checked on the next line. It does not fall back to the
    // first handler, although that one still exists.
    engine::DestroyImmediate(copy);
    EXPECT_FALSE(ViewportHandler::Instance) << "a destroyed handler is missing, not dangling";
}

TEST(ViewportHandler, WithoutACameraLogsAnErrorAndFitsNothing) {
    ScreenRun run(1000, 2000);
    run.Load("viewport.json", [](nlohmann::json& scene) {
        auto& components = scene["objects"][0]["components"];
        // Removes the camera by position: it has to stay the first component of the first object
        // in the fixture.
        components.erase(components.begin());
    });
    run.Frames(1);
    EXPECT_TRUE(
        run.log.Contains("ViewportHandler on Main Camera has no camera on its object; the view is not fitted."));
    auto* handler = Component<ViewportHandler>(*run.runtime, "Main Camera");
    ASSERT_NE(handler, nullptr);
    // With nothing fitted the height keeps its initial 0, so code that divides by it must allow
    // for that.
    EXPECT_EQ(handler->Height(), 0);
}
