// The character creator scene played headless from the README's input
// script: four parts drawn and finished with Done end up on the walking
// character's bones (the arm and the leg twice), which is shown at the
// origin and spins while its bones carry the parts along.

#include <algorithm>
#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "src/meshkit/demo/CharacterCreatorController.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

// A drawn part with a mesh somewhere under the socket.
bool HoldsADrawnPart(const engine::Transform& socket) {
    if (socket.childCount() != 1) return false;
    for (engine::Transform* t = socket.GetChild(0); t; t = t->childCount() ? t->GetChild(0) : nullptr)
        if (auto* f = t->gameObject().GetComponent<engine::MeshFilter>();
            f && f->mesh() && !f->mesh()->vertices.empty())
            return true;
    return false;
}

TEST(CharacterSceneTest, FourDrawnPartsWalkAndSpinOnTheCharacter) {
    engine::CaptureSink log;
    engine::Runtime runtime(Options());
    engine::Screen::SetSize(1080, 1920);
    runtime.LoadSceneNow("scenes/character-creator.json");
    ASSERT_EQ(runtime.sceneLoadErrors(), 0);
    runtime.GetSubsystem<engine::InputSystem>().SetSource(
        std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::FromFile(
            std::string(LD_SOURCE_ROOT) + "/docs/screenshots/character-creator-input.json")));
    auto* creator = engine::FindObjectOfType<Voxquill::CharacterCreatorController>();
    ASSERT_TRUE(creator);

    runtime.Run(550, 1.0f / 60);
    EXPECT_EQ(creator->currentStepIndex(), 2) << "head and body done, the arm on the canvas";
    EXPECT_TRUE(creator->_steps[2]->activeSelf());
    EXPECT_FALSE(creator->_steps[1]->activeSelf());

    runtime.Run(350, 1.0f / 60);
    EXPECT_EQ(creator->currentStepIndex(), 4);
    engine::Animator* animator = creator->_animatedCharacter.get();
    ASSERT_TRUE(animator->enabled()) << "shown a second after the last Done";
    engine::Transform& character = animator->transform();
    EXPECT_EQ(character.position(), (Vector3{0, 0, 0}));
    for (const char* socket :
         {"Hips/Spine/Neck/Head Socket", "Hips/Spine/Chest Socket", "Hips/Spine/ShoulderL/Arm Socket",
          "Hips/Spine/ShoulderR/Arm Socket", "Hips/HipL/Leg Socket", "Hips/HipR/Leg Socket"})
        EXPECT_TRUE(HoldsADrawnPart(*character.Find(socket))) << socket;
    for (const auto& step : creator->_steps) EXPECT_FALSE(step->activeSelf());

    // Over a walk cycle the arm swings to and fro with its shoulder, and the
    // character turns about its own y axis.
    engine::Transform& arm = *character.Find("Hips/Spine/ShoulderL/Arm Socket")->GetChild(0);
    const auto turn = [&] {
        const Vector3 f = character.forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    };
    const float turnBefore = turn();
    const Vector3 armBefore = character.InverseTransformPoint(arm.position());
    float farthest = 0;
    for (int i = 0; i < 72; ++i) {
        runtime.Step(1.0f / 60);
        farthest = std::max(farthest, glm::length(character.InverseTransformPoint(arm.position()) - armBefore));
    }
    EXPECT_GT(farthest, 2.0f) << "the part moves with its bone";
    EXPECT_GT(std::abs(turn() - turnBefore), 40) << "spinning";
    for (const auto& e : log.entries) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

}  // namespace
}  // namespace meshkit_test
