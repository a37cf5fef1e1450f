/*
 * Builds the project settings in memory, starts a runtime on them and loads the fixture before the
 * constructor returns, so a test can call Get right away. Get throws instead of returning null.
 */
#include "PhysicsScene.h"

#include <stdexcept>

namespace physics2d_test {

PhysicsScene::PhysicsScene(const std::string& fixture, const nlohmann::json& physics) {
    nlohmann::json project = {{"layers", {{"8", "CantDrawOver"}, {"9", "Props"}, {"10", "Ghosts"}}}};
    // The default argument is a null json, which leaves the physics2d section out altogether.
    if (!physics.is_null()) project["physics2d"] = physics;
    engine::RuntimeOptions options;
    options.assetsRoot = std::string(LD_SOURCE_ROOT) + "/tests/engine/physics2d/fixtures";
    options.loadProjectFile = false;
    options.settings = engine::ProjectSettings::FromJson(project);
    options.seed = 1;
    runtime = std::make_unique<engine::Runtime>(options);
    runtime->LoadSceneNow(fixture);
}

engine::GameObject& PhysicsScene::Get(const std::string& name) const {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) throw std::runtime_error("no object " + name + " in the scene");
    return *go;
}

}  // namespace physics2d_test
