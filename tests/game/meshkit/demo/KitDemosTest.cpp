// The demo menu and the ways back: every menu button opens its demo where it
// is drawn on screen, the demo's Back button and the back key return to the
// menu; and the spinning showcase played from a drawn shape to a fresh start.

#include <filesystem>

#include "engine/core/Instantiate.h"
#include "src/meshkit/common/VoxquillController.h"
#include "tests/game/meshkit/demo/DemoScene.h"

namespace meshkit_test {
namespace {

const std::string kMenu = "scenes/kit-demos.json";

// Finds inactive objects too, below an active root.
engine::GameObject& Child(const std::string& root, const std::string& path) {
    engine::Transform* t = engine::GameObject::Find(root)->transform().Find(path);
    EXPECT_TRUE(t) << root << "/" << path;
    return t->gameObject();
}

bool SceneFileExists(const std::string& scene) {
    return std::filesystem::exists(std::string(LD_SOURCE_ROOT) + "/assets/" + scene);
}

TEST_F(DemoScene, EveryMenuButtonOpensItsDemoAndTheBackKeyReturns) {
    const struct {
        const char* button;
        std::string scene;
    } demos[] = {
        {"Character creator", "scenes/character-creator.json"},
        {"Tower builder", "scenes/tower.json"},
        {"Glide level", "scenes/glide.json"},
        {"Spinning showcase", "scenes/spinning.json"},
        {"Drawing kit", "scenes/meshkit.json"},
    };
    for (const auto& demo : demos) {
        SCOPED_TRACE(demo.button);
        Load(kMenu);
        Click(std::string("Menu/") + demo.button);
        if (!SceneFileExists(demo.scene)) {
            // A demo still missing from this checkout: the menu stays and
            // says which file it looked for.
            EXPECT_EQ(scene(), kMenu);
            EXPECT_TRUE(log.ContainsSubstring(demo.scene));
            continue;
        }
        EXPECT_EQ(scene(), demo.scene);
        Press(engine::KeyCode::Escape);
        EXPECT_EQ(scene(), kMenu);
    }
}

TEST_F(DemoScene, TheBackButtonOfADemoReturnsToTheMenu) {
    for (const std::string demo :
         {"scenes/tower.json", "scenes/spinning.json", "scenes/glide.json", "scenes/meshkit.json"}) {
        SCOPED_TRACE(demo);
        Load(demo);
        Click("Demo Back/Back");
        EXPECT_EQ(scene(), kMenu);
        EXPECT_TRUE(engine::GameObject::Find("Menu/Tower builder"));
    }
}

TEST_F(DemoScene, SpinningShowcaseSpinsCopiesOfTheDrawingThenStartsOver) {
    Load("scenes/spinning.json");
    auto* controller = engine::FindObjectOfType<Voxquill::VoxquillController>();
    ASSERT_TRUE(controller);
    const Vector3 corner = controller->transform().position();
    Drag(*controller->GetRenderCamera(), Line(corner + Vector3{1.5f, 3, 0}, corner + Vector3{4.5f, 1, 0}));

    const struct {
        const char* spinner;
        Vector3 axis;
    } spinners[] = {{"Turntable", {0, 1, 0}}, {"Wheel", {0, 0, 1}}, {"Tumbler", {1, 1, 0}}};
    std::vector<engine::Quaternion> start;
    for (const auto& s : spinners) {
        engine::GameObject* holder = engine::GameObject::Find(std::string(s.spinner) + "/Holder");
        ASSERT_TRUE(holder);
        ASSERT_EQ(holder->transform().childCount(), 1) << s.spinner << " carries a copy of the drawing";
        EXPECT_EQ(holder->transform().GetChild(0)->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
        start.push_back(engine::GameObject::Find(s.spinner)->transform().rotation());
    }
    EXPECT_FALSE(controller->isInitialized()) << "one drawing, then the canvas goes away";
    EXPECT_FALSE(Child("Spinning UI", "Hint").activeSelf());
    EXPECT_TRUE(Child("Spinning UI", "Draw Again").activeSelf());

    Frames(30);
    for (size_t i = 0; i < std::size(spinners); ++i) {
        SCOPED_TRACE(spinners[i].spinner);
        // The turn since the drawing, as an axis in the spinner's own frame.
        const engine::Quaternion turn =
            glm::inverse(start[i]) * engine::GameObject::Find(spinners[i].spinner)->transform().rotation();
        const Vector3 axis = glm::normalize(Vector3{turn.x, turn.y, turn.z});
        const Vector3 want = glm::normalize(spinners[i].axis);
        EXPECT_GT(std::abs(glm::dot(axis, want)), 0.95f) << "spins about its own axis";
    }

    Click("Spinning UI/Draw Again");
    EXPECT_EQ(scene(), "scenes/spinning.json");
    EXPECT_EQ(engine::GameObject::Find("Turntable/Holder")->transform().childCount(), 0);
    EXPECT_TRUE(Child("Spinning UI", "Hint").activeSelf());
    EXPECT_FALSE(Child("Spinning UI", "Draw Again").activeSelf());
}

}  // namespace
}  // namespace meshkit_test
