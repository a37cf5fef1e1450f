// The kit scene played headless: a scripted stroke over its canvas becomes a
// body that falls onto the floor, and the save key writes the drawing into
// the data folder.

#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics3d/Rigidbody.h"
#include "src/meshkit/common/VoxquillController.h"
#include "tests/game/meshkit/MeshkitTest.h"
#include "tests/support/TempDir.h"

namespace meshkit_test {
namespace {

TEST(KitSceneTest, AScriptedStrokeDropsABodyOntoTheFloorAndSaves) {
    engine::test::TempDir dir;
    engine::Runtime runtime(Options());
    engine::Application::SetPersistentDataPath(dir.Path());
    engine::Screen::SetSize(1080, 1920);
    runtime.LoadSceneNow("scenes/meshkit.json");
    ASSERT_EQ(runtime.sceneLoadErrors(), 0);
    engine::ScriptedInput script;
    // An L over the canvas (the camera maps one world unit to about 132
    // screen pixels around the canvas).
    script.AddStroke(5, {{277, 1421}, {277, 1224}, {277, 1026}, {540, 1026}, {803, 1026}}, 3);
    script.AddKeyDown(80, engine::KeyCode::S);
    runtime.GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(std::move(script)));
    runtime.Run(200, 1.0f / 60);

    auto* controller = engine::FindObjectOfType<Voxquill::VoxquillController>();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->spawnedMeshes().size(), 1u);
    engine::GameObject& result = *controller->spawnedMeshes()[0];
    EXPECT_TRUE(result.GetComponent<engine::Rigidbody>());
    EXPECT_GT(result.transform().childCount(), 1) << "one box per painted run";
    EXPECT_LT(result.transform().position().y, 0) << "it fell from the canvas";
    EXPECT_GT(result.transform().position().y, -4.5f) << "and rests on the floor";
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "MeshDatas" / "MyMeshName.dpd"));
}

}  // namespace
}  // namespace meshkit_test
