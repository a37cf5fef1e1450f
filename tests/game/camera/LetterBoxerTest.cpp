// LetterBoxer: the viewport rectangle for screens narrower, equal and wider
// than the target aspect, in both reference modes; following resizes; the
// matte camera and the report of cameras already at depth -100.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "src/camera/LetterBoxer.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::Fields;
using camera_test::Find;
using camera_test::ScreenRun;
using engine::Rect;

namespace {

::testing::AssertionResult RectNear(const Rect& a, const Rect& e) {
    // In fractions of the screen: on 1920 pixels this is about 0.02 of a pixel.
    const float eps = 1e-5f;
    if (std::abs(a.x - e.x) <= eps && std::abs(a.y - e.y) <= eps && std::abs(a.width - e.width) <= eps &&
        std::abs(a.height - e.height) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                         << ") expected (" << e.x << ", " << e.y << ", " << e.width << ", " << e.height
                                         << ")";
}

}  // namespace

TEST(LetterBoxer, ShrinksTheViewportToTheTargetAspect) {
    // The fields are laid over those in the fixture, so an empty object tests the fixture's own
    // 16:9.
    struct Case {
        const char* name;
        int screenW, screenH;
        nlohmann::json fields;
        Rect expected;
    };
    // Screen aspect over target aspect. Below 1 the width stays full and the height becomes s:
    // 0.5625 / 1.7778 = 0.316, which leaves (1 - 0.316) / 2 = 0.342 for each bar. Above 1 the
    // height stays full and the width becomes 1 / s: for 800 x 600, 1.7778 / 1.3333 = 1.333 gives
    // 0.75 and bars of 0.125.
    const float s = (1080.0f / 1920.0f) / (16.0f / 9.0f);  // 0.316...
    // clang-format off
    const Case cases[] = {
        {"16:9 on 1920 x 1080: s = 1, the whole screen", 1920, 1080, nlohmann::json::object(), {0, 0, 1, 1}},
        {"16:9 on 1080 x 1920: bars above and below", 1080, 1920, nlohmann::json::object(), {0, (1 - s) * 0.5f, 1, s}},
        {"16:9 on 2400 x 1080: s = 1.25, bars left and right", 2400, 1080, nlohmann::json::object(), {0.1f, 0, 0.8f, 1}},
        // x and y are ignored in this mode: 800 x 600 is 4:3.
        {"reference resolution 800 x 600 on 1920 x 1080", 1920, 1080,
         {{"referenceMode", "OrginalResolution"}, {"width", 800}, {"height", 600}}, {0.125f, 0, 0.75f, 1}},
        {"designed 1 : 2 on 1000 x 1000", 1000, 1000, {{"x", 1}, {"y", 2}}, {0.25f, 0, 0.5f, 1}},
    };
    // clang-format on
    EXPECT_NEAR((1 - s) * 0.5f, 0.342f, 1e-3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so no camera or log entry carries over from the one before.
        ScreenRun run(c.screenW, c.screenH);
        // update merges key by key; fields that a case does not name keep the fixture's values.
        run.Load("letterboxer.json",
                 [&](nlohmann::json& scene) { Fields(scene, "Main Camera", "LetterBoxer").update(c.fields); });
        auto* boxer = Component<LetterBoxer>(*run.runtime, "Main Camera");
        // Component reports a missing component without stopping the test, so the pointer is
        // checked before it is used.
        ASSERT_NE(boxer, nullptr);
        ASSERT_TRUE(boxer->cam);
        // No frame has run yet, so this fit can only come from loading. The same check after a
        // frame shows that updating does not shift or shrink it again.
        EXPECT_TRUE(RectNear(boxer->cam->rect, c.expected)) << "sized on waking";
        run.Frames(1);
        EXPECT_TRUE(RectNear(boxer->cam->rect, c.expected)) << "and every frame";
    }
}

TEST(LetterBoxer, FollowsResizesEveryFrameOnlyWithOnUpdate) {
    // One rectangle is expected straight after loading and one a frame after the resize, which
    // tells apart what each switch does.
    struct Case {
        bool onAwake, onUpdate;
        Rect afterLoad, afterResize;
    };
    // The fixture's 16:9 fills 1920 x 1080. On 2400 x 1080 the ratio is 2.222 / 1.778 = 1.25, so
    // the width is 0.8 and each bar 0.1.
    const Rect full{0, 0, 1, 1}, pillars{0.1f, 0, 0.8f, 1};
    const Case cases[] = {
        {true, true, full, pillars},
        {true, false, full, full},
        {false, true, {0.25f, 0.25f, 0.5f, 0.5f}, pillars},  // the scene's own rectangle until the first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "onAwake " << c.onAwake << ", onUpdate " << c.onUpdate);
        ScreenRun run(1920, 1080);
        run.Load("letterboxer.json", [&](nlohmann::json& scene) {
            auto& f = Fields(scene, "Main Camera", "LetterBoxer");
            f["onAwake"] = c.onAwake;
            f["onUpdate"] = c.onUpdate;
            // A rectangle that no fit would produce here. Had it been the full screen, a fit on
            // waking at 1920 x 1080 would look just like no fit at all.
            Fields(scene, "Main Camera", "Camera")["rect"] = {
                {"x", 0.25}, {"y", 0.25}, {"width", 0.5}, {"height", 0.5}};
        });
        auto* boxer = Component<LetterBoxer>(*run.runtime, "Main Camera");
        ASSERT_NE(boxer, nullptr);
        EXPECT_TRUE(RectNear(boxer->cam->rect, c.afterLoad));
        // Both switches on or only onUpdate must end at the same rectangle; with only onAwake the
        // one from loading stays, although it no longer suits the screen.
        run.Resize(2400, 1080);  // the window is dragged wider
        run.Frames(1);
        EXPECT_TRUE(RectNear(boxer->cam->rect, c.afterResize));
    }
}

TEST(LetterBoxer, AddsAMatteCameraThatDrawsFirstAndRendersNothing) {
    ScreenRun run(1080, 1920);
    run.Load("letterboxer.json");
    auto* boxer = Component<LetterBoxer>(*run.runtime, "Main Camera");
    ASSERT_NE(boxer, nullptr);
    ASSERT_TRUE(boxer->letterBoxerCamera);
    const engine::Camera& matte = *boxer->letterBoxerCamera;
    EXPECT_EQ(matte.gameObject().name, "Letter Boxer Camera");
    EXPECT_EQ(matte.backgroundColor, boxer->matteColor);
    // An empty mask draws no object, yet the solid colour clear still fills the screen. The main
    // camera then paints over its own viewport, and the matte colour is left in the bars.
    EXPECT_EQ(matte.cullingMask, engine::LayerMask::Nothing());
    EXPECT_EQ(matte.depth, -100);
    EXPECT_EQ(matte.farClipPlane, 1);
    EXPECT_EQ(matte.clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_FALSE(matte.useOcclusionCulling);
    EXPECT_FALSE(matte.allowHDR);
    EXPECT_FALSE(matte.allowMSAA);
    EXPECT_TRUE(RectNear(matte.rect, {0, 0, 1, 1})) << "the matte fills the whole screen";
    // The order of drawing matters: a matte cleared after the main camera would wipe out the
    // picture.
    EXPECT_EQ(engine::Camera::allCameras().front(), &matte) << "drawn before every other camera";
    EXPECT_TRUE(run.log.entries.empty()) << "no camera was at depth -100";

    run.Frames(3);
    int mattes = 0;
    // Each comparison adds 0 or 1, and inactive objects are counted too, so a hidden second matte
    // would be found.
    for (engine::GameObject* go : run.runtime->Objects(true)) mattes += go->name == "Letter Boxer Camera";
    EXPECT_EQ(mattes, 1) << "made once, on waking";
}

TEST(LetterBoxer, ReportsEachCameraAlreadyAtDepthMinus100AndAddsTheMatteAnyway) {
    ScreenRun run(1080, 1920);
    // Edited in the JSON because the depths are looked at during loading; a change afterwards
    // would come too late to be reported.
    run.Load("letterboxer.json", [](nlohmann::json& scene) { Fields(scene, "Backdrop", "Camera")["depth"] = -100; });
    EXPECT_EQ(run.log.Count(
                  "Found Backdrop with a depth of -100. Will cause letter boxing issues. Please increase it's depth."),
              1);
    // The report must be the first entry in the log, so nothing may be logged ahead of it while
    // loading.
    EXPECT_EQ(run.log.entries.at(0).level, engine::LogLevel::Error);
    auto* boxer = Component<LetterBoxer>(*run.runtime, "Main Camera");
    ASSERT_NE(boxer, nullptr);
    EXPECT_TRUE(boxer->letterBoxerCamera);
    // Looked up by object name, so this reads the added matte and not the backdrop, which has the
    // same depth.
    EXPECT_EQ(Find(*run.runtime, "Letter Boxer Camera")->GetComponent<engine::Camera>()->depth, -100);
}

TEST(LetterBoxer, AspectFieldsBelowOneAreRaisedToOneWithAWarning) {
    ScreenRun run(1000, 1000);
    run.Load("letterboxer.json", [](nlohmann::json& scene) {
        // A y of 0 would make the aspect a division by zero. Raised to 1 it gives 2 : 1, and on a
        // square screen s = 1 / 2: height 0.5 with a quarter of the screen above and below.
        auto& f = Fields(scene, "Main Camera", "LetterBoxer");
        f["x"] = 2;
        f["y"] = 0;
    });
    EXPECT_TRUE(run.log.Contains("LetterBoxer on Main Camera: y 0 is below 1; using 1."))
        << testing::PrintToString(run.log.Texts());
    auto* boxer = Component<LetterBoxer>(*run.runtime, "Main Camera");
    ASSERT_NE(boxer, nullptr);
    EXPECT_TRUE(RectNear(boxer->cam->rect, {0, 0.25f, 1, 0.5f})) << "2 : 1 on a square screen";
}
