// Scene switching from scene data: a button's binding loads the scene it
// names at the end of the frame, the back key loads the switcher's scene,
// and a scene that cannot be loaded leaves the running one untouched.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "tests/engine/ui/UIProbe.h"

using namespace engine;

namespace {

// The root is this suite's own fixture folder, so names such as "first.json" in scene data and in
// LoadSceneNow resolve there, and no project file is read.
RuntimeOptions SwitchOptions() {
    RuntimeOptions o = ui_test::Options();
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/tests/engine/ui/fixtures/switch";
    o.loadProjectFile = false;
    return o;
}

class SceneSwitching : public ::testing::Test {
protected:
    void SetUp() override {
        // The failing loads log errors on purpose; they are kept off the test output while the
        // sink still records them.
        Debug::SetStderrEnabled(false);
        Screen::SetSize(600, 400);
        rt.LoadSceneNow("first.json");
        rt.Step(1.0f / 60.0f);
        // Drops whatever the start logged, so that an empty log later speaks for the scene
        // switches alone.
        log.Clear();
    }
    // Declared before the runtime, so it is built first and destroyed last and outlives whatever
    // the runtime logs.
    CaptureSink log;
    Runtime rt{SwitchOptions()};
};

TEST_F(SceneSwitching, ButtonsLoadTheSceneTheyNameAndTheBackKeyReturns) {
    ui_test::Click(rt, {50, 50});
    EXPECT_EQ(rt.activeScene().path, "second.json");
    EXPECT_TRUE(GameObject::Find("Back"));
    EXPECT_FALSE(GameObject::Find("Canvas")) << "the first scene's objects are gone";

    auto& input = rt.GetSubsystem<InputSystem>();
    input.Inject(InputEvent::KeyDown(KeyCode::Escape));
    rt.Step(1.0f / 60.0f);
    EXPECT_EQ(rt.activeScene().path, "first.json");
    EXPECT_TRUE(GameObject::Find("Canvas/To Second"));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SceneSwitching, ASceneThatCannotBeLoadedKeepsTheRunningOneAndSaysWhy) {
    const struct {
        Vector2 at;
        const char* error;
    } cases[] = {
        {{250, 50}, "missing.json"},
        {{450, 50}, "SceneSwitcher on Switcher: no scene to load"},
    };
    // Both failures run in one runtime, so the second click also shows that the scene still
    // responds after the first failed load.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        // The address is kept for comparison: a reload of the same scene would pass the path check
        // but create a new object.
        GameObject* canvas = GameObject::Find("Canvas");
        ui_test::Click(rt, c.at);
        // One more frame after the click, so that a load put off to the end of a frame would have
        // taken effect.
        rt.Step(1.0f / 60.0f);
        EXPECT_EQ(rt.activeScene().path, "first.json");
        EXPECT_EQ(GameObject::Find("Canvas"), canvas) << "nothing was rebuilt";
        EXPECT_TRUE(log.ContainsSubstring(c.error));
    }
}

}  // namespace
