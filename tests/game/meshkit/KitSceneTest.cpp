// The kit scene played headless: a scripted stroke over its canvas becomes a
// body that falls onto the floor, and the save key writes the drawing into
// the data folder.

#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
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
    // An L over the canvas (x -3..3, y 1..5 on the plane z = 0), where the
    // scene's tilted camera shows it.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    std::vector<engine::Vector2> stroke;
    for (engine::Vector3 p : {engine::Vector3{-2, 4.5f, 0}, {-2, 3, 0}, {-2, 1.5f, 0}, {0, 1.5f, 0}, {2, 1.5f, 0}}) {
        const engine::Vector3 s = camera->WorldToScreenPoint(p);
        stroke.push_back({s.x, s.y});
    }
    engine::ScriptedInput script;
    script.AddStroke(5, stroke, 3);
    script.AddKeyDown(80, engine::KeyCode::S);
    runtime.GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(std::move(script)));
    runtime.Run(300, 1.0f / 60);

    auto* controller = engine::FindObjectOfType<Voxquill::VoxquillController>();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->spawnedMeshes().size(), 1u);
    engine::GameObject& result = *controller->spawnedMeshes()[0];
    EXPECT_TRUE(result.GetComponent<engine::Rigidbody>());
    EXPECT_GT(result.transform().childCount(), 1) << "one box per painted run";
    EXPECT_LT(result.transform().position().y, 0) << "it fell from the canvas";
    EXPECT_GT(result.transform().position().y, -4.5f) << "and rests on the floor";
    const engine::Vector3 thickness = result.transform().rotation() * engine::Vector3{0, 0, 1};
    EXPECT_GT(std::abs(thickness.y), 0.95f) << "it fell over and lies on one of its faces";
    EXPECT_LT(glm::length(result.GetComponent<engine::Rigidbody>()->velocity()), 0.05f) << "at rest";
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "MeshDatas" / "MyMeshName.dpd"));
}

}  // namespace
}  // namespace meshkit_test
