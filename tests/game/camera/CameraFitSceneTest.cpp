// The camera-fit scene: keys 1-5 show each view with its component at work
// (its screenshots from the executable are in tests/apps/linedrive).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "src/camera/CameraFitDemo.h"
#include "tests/game/camera/CameraTestSupport.h"

using camera_test::Component;
using camera_test::Find;
using camera_test::Near;
using camera_test::ScreenRun;
using engine::KeyCode;

namespace {

const std::string kSceneFile = "scenes/camera-fit.json";  // under assets/
// Built from the constant above, so it has to stay below it: constants in one file are initialized
// in order of definition.
const std::string kScene = "assets/" + kSceneFile;

// Searches inactive objects too, so a hidden view's camera is found; an unknown view gives null.
engine::Camera* CameraOf(engine::Runtime& runtime, const std::string& view) {
    engine::GameObject* root = Find(runtime, view);
    return root ? root->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

}  // namespace

TEST(CameraFitScene, KeysShowEachViewWithItsComponentAtWork) {
    ScreenRun run(1080, 1920);
    run.Load(kScene);
    // The raw pointer serves only to fill in the script; ownership passes to the input system at
    // SetSource, and it is not used afterwards.
    auto* script = new engine::ScriptedInput();
    const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha2};
    // Presses fall on frames 2, 6, 10, 14 and 18, each released one frame later. Key 2 comes last,
    // so the run ends by returning to the view it began with.
    for (int i = 0; i < 5; ++i) {
        script->AddKeyDown(static_cast<uint64_t>(2 + 4 * i), keys[i]);
        script->AddKeyUp(static_cast<uint64_t>(3 + 4 * i), keys[i]);
    }
    run.runtime->GetSubsystem<engine::InputSystem>().SetSource(std::unique_ptr<engine::InputSource>(script));
    auto* demo = Component<CameraFitDemo>(*run.runtime, "Camera Fit Demo");
    ASSERT_NE(demo, nullptr);
    const char* views[] = {"CameraSizeHandler", "LetterBoxer", "CamAspectRatioFit", "cameraZoomController",
                           "ViewportHandler"};
    // Checks that exactly one view is active and that its camera is the main one. The ASSERT
    // leaves only this lambda, so the test goes on after a failure here.
    auto expectShown = [&](int index) {
        EXPECT_EQ(demo->shown(), index);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Find(*run.runtime, views[i])->activeSelf(), i == index) << views[i];
        ASSERT_EQ(engine::Camera::main(), CameraOf(*run.runtime, views[index])) << "the shown view's camera is main";
    };

    run.Frames(1);
    expectShown(1);  // the letterbox view first
    // The screen's aspect 0.5625 over the target 16 / 9 gives a height of about 0.316 of the
    // screen.
    EXPECT_NEAR(CameraOf(*run.runtime, "LetterBoxer")->rect.height, (1080.0f / 1920) / (16.0f / 9), 1e-5f);

    // Brings the total to 4 frames, past the press on frame 2 and before the one on frame 6. The
    // steps of 4 that follow keep this distance to every later press.
    run.Frames(3);  // key 1
    expectShown(0);
    // 10 units across 1080 pixels make 17.78 units over 1920, and half of that is the size, 8.889.
    EXPECT_NEAR(CameraOf(*run.runtime, "CameraSizeHandler")->orthographicSize, 10.0f / 1080 * 1920 * 0.5f, 1e-4f);

    run.Frames(4);  // key 3
    expectShown(2);
    EXPECT_NEAR(CameraOf(*run.runtime, "CamAspectRatioFit")->orthographicSize, 4.0f / 0.5625f, 1e-4f);

    run.Frames(4);  // key 4
    expectShown(3);
    EXPECT_NEAR(CameraOf(*run.runtime, "cameraZoomController")->transform().position().z, -20, 1e-5f);

    run.Frames(4);  // key 5: markers pinned inside the corners of the 6.75 x 12 view at x 100
    expectShown(4);
    // Half of the view is 3.375 x 6 and the inset is 0.6, so this corner's marker stands at
    // (102.775, 5.4).
    EXPECT_TRUE(Near(Find(*run.runtime, "TopRight")->transform().position(), {100 + 3.375f - 0.6f, 6 - 0.6f, 0}));
    EXPECT_TRUE(Near(Find(*run.runtime, "BottomLeft")->transform().position(), {100 - 3.375f + 0.6f, -6 + 0.6f, 0}));

    run.Frames(4);  // key 2: back to the letterbox, one matte camera still
    expectShown(1);
    int mattes = 0;
    // Inactive objects are counted as well, so a second matte camera made on the return to this
    // view would show up even if hidden.
    for (engine::GameObject* go : run.runtime->Objects(true)) mattes += go->name == "Letter Boxer Camera";
    EXPECT_EQ(mattes, 1);
    EXPECT_TRUE(run.log.entries.empty()) << testing::PrintToString(run.log.Texts());
}
