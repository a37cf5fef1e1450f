/*
 * Runs an engine runtime for the camera tests and gives them access to the scene at two stages.
 * Load parses a scene file and lets the caller edit the JSON, usually through Fields, before any
 * object is built from it. After that the tests look at live objects through Find. The screen size
 * is global state, so ScreenRun sets it before the runtime exists and restores it once the runtime
 * is gone.
 */
#include "tests/game/camera/CameraTestSupport.h"

#include <cmath>
#include <fstream>

#include "engine/render/Screen.h"

namespace camera_test {

namespace {

// Depth first, each parent before its children, so the first match in file order wins. The pointer
// leads into the tree itself and lasts only while the arrays around it keep their size.
nlohmann::json* FindObject(nlohmann::json& objects, const std::string& name) {
    for (auto& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (nlohmann::json* found = FindObject(o["children"], name)) return found;
    }
    return nullptr;
}

}  // namespace

ScreenRun::ScreenRun(int width, int height) {
    engine::Debug::SetStderrEnabled(false);
    engine::Screen::SetSize(width, height);
    engine::RuntimeOptions options;
    options.seed = 3;
    runtime = std::make_unique<engine::Runtime>(std::move(options));
}

ScreenRun::~ScreenRun() {
    // The objects are torn down while the screen still has the test's size; the default comes back
    // only after them.
    runtime.reset();
    engine::Screen::SetSize(1080, 1920);
    engine::Debug::SetStderrEnabled(true);
}

void ScreenRun::Resize(int width, int height) { engine::Screen::SetSize(width, height); }

void ScreenRun::Load(const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
    // rfind from position 0 is a starts-with test, so "zoom.json" resolves to the fixtures folder
    // and "assets/..." to the source root.
    const std::string path =
        std::string(LD_SOURCE_ROOT) + (name.rfind("assets/", 0) == 0 ? "/" : "/tests/game/camera/fixtures/") + name;
    std::ifstream in(path);
    // A fatal assertion leaves only Load; the calling test carries on without a scene.
    ASSERT_TRUE(in) << path;
    nlohmann::json scene = nlohmann::json::parse(in);
    if (edit) edit(scene);
    runtime->LoadSceneFromJson(scene, name);
}

nlohmann::json& Fields(nlohmann::json& scene, const std::string& object, const std::string& type) {
    // Gives a failed lookup something to refer to, so the caller's edit lands here and the test
    // fails without crashing.
    static nlohmann::json none = nlohmann::json::object();
    nlohmann::json* o = FindObject(scene["objects"], object);
    if (!o) {
        ADD_FAILURE() << "no object " << object;
        return none;
    }
    for (auto& c : (*o)["components"])
        if (c["type"] == type) {
            // Components saved with no fields get an empty object, so callers can assign keys
            // straight away.
            if (!c.contains("fields")) c["fields"] = nlohmann::json::object();
            return c["fields"];
        }
    ADD_FAILURE() << object << " has no " << type;
    return none;
}

engine::GameObject* Find(engine::Runtime& runtime, const std::string& name) {
    for (engine::GameObject* go : runtime.Objects(true))
        if (go->name == name) return go;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
}

::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& e, float eps) {
    // Each axis is compared alone, and a NaN fails because its comparison is false.
    if (std::abs(a.x - e.x) <= eps && std::abs(a.y - e.y) <= eps && std::abs(a.z - e.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") expected (" << e.x << ", "
                                         << e.y << ", " << e.z << ") within " << eps;
}

}  // namespace camera_test
